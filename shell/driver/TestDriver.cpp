/*
 * Parses a text script into commands and plays them against a TForm1, turning each one into the
 * mouse, key and timer calls the form gets from a window. ParseScript checks the verbs and
 * argument counts up front, so the runner indexes args without testing their size again.
 * TScriptRunner then takes the commands in order, and time moves on only where a command runs
 * frames on the virtual clock. A command that cannot go on leaves its text in message_ and a
 * TScriptResult: srFailed when the game is not as the script expects, srError when the script or
 * an output is at fault.
 */
#include "shell/driver/TestDriver.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/JsonReader.h"
#include "shell/driver/StateDump.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

// Waits are counted in whole frames, so one that is not a multiple of this runs over: 0.025 s sets
// an end 25 ms ahead and takes three frames, to 30 ms.
constexpr uint64_t FrameMs = 10;
// Beyond these a number is a mistake in the script, not a long run: a saturated count
// would run for ever. 100 000 virtual seconds are ten million frames.
constexpr long long MaxFrames = 10'000'000;
constexpr double MaxSeconds = 100'000;
// Coordinates are parsed as long long and tested against this before they are narrowed to int.
constexpr long long MaxCoordinate = 100'000;
// The state name that `until` and `expect` use for the game's window having closed.
const std::string EndName = "end";

// Both bounds are inclusive and count the words after the verb.
struct TVerbRule {
    size_t minArgs, maxArgs;
};

// A new verb needs an entry here and a branch in RunCommand: without the entry ParseScript rejects
// it, and without the branch it falls through the whole chain and counts as passed.
const std::map<std::string, TVerbRule>& VerbRules() {
    static const std::map<std::string, TVerbRule> rules{
        {"frames", {1, 1}},   {"wait", {1, 1}},     {"until", {1, 2}},       {"move", {2, 2}},
        {"down", {2, 3}},     {"up", {2, 3}},       {"click", {2, 3}},       {"dblclick", {2, 2}},
        {"click-control", {1, 1}}, {"key", {1, 1}}, {"keydown", {1, 1}},     {"keyup", {1, 1}},
        {"type", {0, 1000}},  {"screenshot", {1, 1}}, {"dump", {1, 1}},      {"expect", {1, 1}},
        {"quit", {0, 0}},     {"until-field", {2, 3}}, {"expect-field", {2, 2}}, {"hook", {1, 1000}},
        {"click-sprite", {1, 1000}}, {"swap", {4, 4}}, {"drag", {4, 5}}, {"place-tile", {1, 3}},
    };
    return rules;
}

// The whole text must be a number, so "12x" is refused. The empty text is turned away first
// because strtoll would stop at its terminating zero and look successful. A number too large for
// the type saturates and still returns true, which is why the callers test the range themselves.
bool ParseInt(const std::string& text, long long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

bool ParseSeconds(const std::string& text, double& value) {
    if (text.empty()) return false;
    std::istringstream in(text);
    // With the classic locale the decimal separator is a point, whatever the global locale says.
    in.imbue(std::locale::classic());
    in >> value;
    // The eof test demands that the number use up the whole text: "1.5" passes, "1.5s" does not.
    return !in.fail() && in.eof() && value >= 0 && value <= MaxSeconds;
}

// No text means the left button; an unknown name leaves `button` as it was.
bool ParseButton(const std::string& text, TMouseButton& button) {
    if (text.empty() || text == "left") button = TMouseButton::Left;
    else if (text == "right") button = TMouseButton::Right;
    else if (text == "middle") button = TMouseButton::Middle;
    else return false;
    return true;
}

// The field commands' words: a word in double quotes is one word (a JSON string, so it
// may hold blanks and "#"); "#" outside quotes starts a comment.
bool SplitQuotedWords(const std::string& text, std::vector<std::string>& words) {
    // The quotes stay in the word, because the expected value is compared as JSON later. From Name
    // "a b" # note come two words, Name and "a b" with its quotes.
    size_t at = 0;
    while (true) {
        at = text.find_first_not_of(" \t", at);
        if (at == std::string::npos || text[at] == '#') return true;
        size_t end = at;
        if (text[at] == '"') {
            // The scan starts after the opening quote, and a backslash takes the next character
            // with it, so an escaped quote does not close the word.
            for (++end; end < text.size() && text[end] != '"'; ++end)
                if (text[end] == '\\') ++end;
            // A backslash at the very end of the line pushes `end` past the size, hence the
            // comparison with >= and not ==.
            if (end >= text.size()) return false;
            ++end;
        } else {
            // An unquoted word ends at a blank alone, so the "#" in a#b belongs to the word; it
            // starts a comment only where a word would begin.
            end = text.find_first_of(" \t", at);
            if (end == std::string::npos) end = text.size();
        }
        words.push_back(text.substr(at, end - at));
        at = end;
    }
}

bool IsFieldVerb(const std::string& verb) { return verb == "until-field" || verb == "expect-field"; }

// What a script may still hold once the game's window has closed.
bool RunsAfterTheEnd(const TScriptCommand& c) {
    // Reading args[0] relies on ParseScript, which demands at least one argument for both verbs.
    return c.verb == "quit" || ((c.verb == "until" || c.verb == "expect") && c.args[0] == EndName);
}

std::string LineMessage(const TScriptCommand& c, const std::string& text) {
    return "script line " + std::to_string(c.line) + " (" + c.verb + "): " + text;
}

}  // namespace

void DeliverClick(TForm1& form, TMouseButton button, int x, int y) {
    const uint8_t held = button == TMouseButton::Left ? shLeft : button == TMouseButton::Right ? shRight : shMiddle;
    // The shift state names the button during the press alone: it is cleared for the move and
    // again before OnClick and OnMouseUp. No frame runs in between, so the whole click happens at
    // one moment of virtual time.
    form.shift = 0;
    form.OnMouseMove(x, y);
    form.shift = held;
    form.OnMouseDown(button, x, y);
    form.shift = 0;
    if (button == TMouseButton::Left) form.OnClick();
    form.OnMouseUp(button, x, y);
}

bool ParseScript(const std::string& text, std::vector<TScriptCommand>& commands, std::string& error,
                 int firstLine) {
    std::istringstream in(text);
    std::string line;
    // The counter goes up before its first use, so the first line gets `firstLine` itself. Blank
    // and comment lines are counted too, which keeps the numbers in messages equal to those in the
    // script.
    int number = firstLine - 1;
    while (std::getline(in, line)) {
        ++number;
        // getline leaves the carriage return of a CR LF line ending, which would otherwise become
        // part of the last word or of the typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        TScriptCommand command;
        command.line = number;
        const size_t start = line.find_first_not_of(" \t");
        if (start == std::string::npos || line[start] == '#') continue;
        const size_t verbEnd = line.find_first_of(" \t", start);
        command.verb = line.substr(start, verbEnd == std::string::npos ? std::string::npos : verbEnd - start);
        // Just one separator is dropped, so further blanks stay in `rest`; "type" sends them as
        // text.
        if (verbEnd != std::string::npos) command.rest = line.substr(verbEnd + 1);
        const auto rule = VerbRules().find(command.verb);
        if (rule == VerbRules().end()) {
            error = "script line " + std::to_string(number) + ": unknown command \"" + command.verb + "\"";
            return false;
        }
        // The field verbs have their own splitter, since the plain branch below would cut a quoted
        // value at its blanks and at any "#".
        if (IsFieldVerb(command.verb)) {
            if (!SplitQuotedWords(command.rest, command.args)) {
                error = "script line " + std::to_string(number) + ": a quoted value is not closed";
                return false;
            }
            if (command.args.size() < rule->second.minArgs || command.args.size() > rule->second.maxArgs) {
                error = "script line " + std::to_string(number) + ": wrong number of arguments for " + command.verb;
                return false;
            }
        } else if (command.verb != "type") {
            std::string body = command.rest;
            // Here "#" cuts the line even in the middle of a word: a#b leaves a. "type" skips this
            // branch and keeps its "#", and its args stay empty.
            if (const size_t hash = body.find('#'); hash != std::string::npos) body.resize(hash);
            std::istringstream words(body);
            std::string word;
            while (words >> word) command.args.push_back(word);
            if (command.args.size() < rule->second.minArgs || command.args.size() > rule->second.maxArgs) {
                error = "script line " + std::to_string(number) + ": wrong number of arguments for " + command.verb;
                return false;
            }
        }
        // Commands are appended as they are parsed, so after an error the vector still holds those
        // from the lines before it.
        commands.push_back(std::move(command));
    }
    return true;
}

TScriptRunner::TScriptRunner(TForm1& form, TVirtualClock& clock, std::string startDir)
    : form_(form), clock_(clock), startDir_(std::move(startDir)) {}

std::string TScriptRunner::PathFromStart(const std::string& path) const {
    if (!path.empty() && path[0] == '/') return path;
    return startDir_ + "/" + path;
}

void TScriptRunner::RunFrame() {
    // The clock moves first, so the timers are processed at the new time.
    clock_.Advance(FrameMs);
    form_.ProcessTimers(true);
}

TScriptResult TScriptRunner::Run(const std::vector<TScriptCommand>& commands) {
    for (const TScriptCommand& command : commands) {
        // A window that closed early must not pass a script whose checks never ran.
        if (form_.Terminated() && !RunsAfterTheEnd(command)) {
            message_ = LineMessage(command, "the game ended before this line");
            return srFailed;
        }
        TScriptResult result = srPassed;
        // False means stop, not failure: "quit" also returns false, with srPassed in `result`, and
        // the commands after it are not run.
        if (!RunCommand(command, result)) return result;
    }
    return srPassed;
}

TScriptResult TScriptRunner::RunFrom(std::istream& in) {
    std::string line;
    // Terminated is tested before getline, so once the game has ended no further line is waited
    // for and the run counts as passed.
    for (int number = 1; !form_.Terminated() && std::getline(in, line); ++number) {
        std::vector<TScriptCommand> commands;
        if (!ParseScript(line, commands, message_, number)) return srError;
        const TScriptResult result = Run(commands);
        // Run gives srPassed both for "quit" and for any other line that went well, so the verb
        // itself has to be looked at. A blank or comment line yields no command and the loop goes
        // on.
        if (result != srPassed || (!commands.empty() && commands[0].verb == "quit")) return result;
    }
    // An end signal interrupts the wait for the next line: it is acted on, not taken for
    // the end of the input.
    form_.HandleEndSignal();
    return srPassed;
}

// until-field PATH VALUE [S] and expect-field PATH VALUE, on the dump as it would be
// written now (the sounds played stay for the next dump).
bool TScriptRunner::RunFieldCommand(const TScriptCommand& c, TScriptResult& result) {
    const std::string& path = c.args[0];
    const std::string& expected = c.args[1];
    // The default for until-field without a third argument. expect-field takes two arguments at
    // most and never enters the loop below, so the time has no effect on it.
    double seconds = 30;
    if (c.args.size() > 2 && !ParseSeconds(c.args[2], seconds)) {
        result = srError;
        message_ = LineMessage(c, "until-field needs seconds");
        return false;
    }
    // The field as it reads now; empty when the dump has no such field.
    const auto read = [&](bool& matches) {
        TJsonValue dump;
        // A dump that does not parse leaves `matches` alone. It is still false then, because the
        // field is read again only while nothing has matched.
        if (!ParseJson(DumpState(form_, false), dump)) return std::string("(no dump)");
        const TJsonValue* field = FindJsonPath(dump, path);
        matches = field != nullptr && JsonValueMatches(*field, expected);
        // This text serves the failure message; whether the field matched has already been settled
        // in `matches`.
        return field ? field->raw : std::string("(no such field)");
    };
    const uint64_t end = clock_.NowMs() + uint64_t(std::llround(seconds * 1000));
    bool matches = false;
    std::string seen = read(matches);
    // The field is read before any frame runs, so one that already matches costs no time, and a
    // limit of 0 makes a single check. The match is tested before the deadline, so a value that
    // appears in the last frame still counts.
    while (!matches && c.verb == "until-field") {
        if (form_.Terminated() || clock_.NowMs() >= end) break;
        RunFrame();
        seen = read(matches);
    }
    if (matches) return true;
    result = srFailed;
    std::string text = path + " is " + seen + ", expected " + expected;
    if (c.verb == "until-field")
        text += form_.Terminated() ? " before the game ended" : " after " + std::to_string(std::lround(seconds)) + " s";
    message_ = LineMessage(c, text);
    return false;
}

// hook NAME ARGS...: a command that skips play, named in the dump from then on.
bool TScriptRunner::RunHook(const TScriptCommand& c, TScriptResult& result) {
    const auto fail = [&](const std::string& text) {
        result = srError;
        message_ = LineMessage(c, text);
        return false;
    };
    const auto& hooks = form_.Composition.testHooks;
    const auto found = std::find_if(hooks.begin(), hooks.end(), [&](const TTestHook* h) { return c.args[0] == h->name; });
    if (found == hooks.end()) return fail("no test hook named " + c.args[0]);
    const TTestHook& hook = **found;
    // The hook's own name is taken off, so its minArgs and maxArgs count only what follows the
    // name.
    const std::vector<std::string> args(c.args.begin() + 1, c.args.end());
    if (args.size() < hook.minArgs || args.size() > hook.maxArgs)
        return fail(std::string("usage: hook ") + hook.name + " " + hook.usage);
    std::vector<std::string>& used = form_.TestHooksUsed;
    // The name is noted once, and before the hook runs, so a hook that then reports an error is
    // listed as well.
    if (std::find(used.begin(), used.end(), hook.name) == used.end()) used.push_back(hook.name);
    std::string error;
    if (!hook.run(form_, args, error)) return fail(error);
    return true;
}

// A left press at one point, the pointer carried to another over some frames, and the
// release there: drag (window pixels) or place-tile (the press, turns and release that put
// a renovation tile in its place, found by the puzzle).
bool TScriptRunner::RunDrag(const TScriptCommand& c, TScriptResult& result) {
    const auto fail = [&](TScriptResult r, const std::string& text) {
        result = r;
        message_ = LineMessage(c, text);
        return false;
    };
    int fromX = 0, fromY = 0, toX = 0, toY = 0, turns = 0;
    // "drag" may replace this with its fifth argument; "place-tile" keeps the ten frames.
    long long frames = 10;
    if (c.verb == "drag") {
        long long v[4] = {};
        for (size_t i = 0; i < 4; ++i)
            if (!ParseInt(c.args[i], v[i]) || std::llabs(v[i]) > MaxCoordinate)
                return fail(srError, "drag needs X1 Y1 X2 Y2 within 100000");
        if (c.args.size() > 4 && (!ParseInt(c.args[4], frames) || frames < 1 || frames > 10000))
            return fail(srError, "drag needs a frame count from 1 to 10000");
        // Both ends are converted before the pointer moves, so the path is divided evenly in the
        // game's space and not in window pixels.
        const TLetterbox box = form_.Device.WindowLetterbox();
        const TLogicalPoint from = box.ToLogical(int(v[0]), int(v[1])), to = box.ToLogical(int(v[2]), int(v[3]));
        fromX = from.x;
        fromY = from.y;
        toX = to.x;
        toY = to.y;
    } else {
        // "dealt" is the first tile of the deal still waiting; DX DY let it go that far off.
        long long index = -1, offset[2] = {0, 0};
        if (c.args[0] != "dealt" && (!ParseInt(c.args[0], index) || index < 0 || index > 100000))
            return fail(srError, "place-tile needs a tile index or \"dealt\"");
        // Two words would be a tile and DX without DY.
        if (c.args.size() == 2) return fail(srError, "place-tile takes both offsets DX DY or none");
        // The offsets follow the tile in args, so args[1] and args[2] go to offset[0] and
        // offset[1].
        for (size_t i = 1; i < c.args.size(); ++i)
            if (!ParseInt(c.args[i], offset[i - 1]) || std::llabs(offset[i - 1]) > 1000)
                return fail(srError, "place-tile offsets are pixels up to 1000");
        std::string error = "no renovation puzzle here";
        const auto plan = form_.Composition.tilePlacement;
        // The plan gets -1 for "dealt" and fills in both points and the number of turns. The
        // offsets are added to its target afterwards, so they shift the release and leave the
        // press where the plan put it.
        if (plan == nullptr || !plan(form_, int(index), fromX, fromY, turns, toX, toY, error)) return fail(srFailed, error);
        toX += int(offset[0]);
        toY += int(offset[1]);
    }
    // Kind 0 moves, 1 moves and presses, 2 moves and releases. Unlike DeliverClick this sends no
    // OnClick, and it lets the press and the release lie frames apart.
    const auto event = [&](int kind, TMouseButton button, int x, int y) {
        const uint8_t held = button == TMouseButton::Left ? shLeft : shRight;
        form_.shift = 0;
        form_.OnMouseMove(x, y);
        form_.shift = held;
        if (kind == 1) form_.OnMouseDown(button, x, y);
        form_.shift = 0;
        if (kind == 2) form_.OnMouseUp(button, x, y);
    };
    event(0, TMouseButton::Left, fromX, fromY);
    RunFrame();
    event(1, TMouseButton::Left, fromX, fromY);
    RunFrame();
    // Each turn is a right press and release at the starting point, made after the left press and
    // before the pointer is carried off. "drag" has no turns.
    for (int turn = 0; turn < turns; ++turn) {
        event(1, TMouseButton::Right, fromX, fromY);
        event(2, TMouseButton::Right, fromX, fromY);
        RunFrame();
    }
    for (long long step = 1; step <= frames && !form_.Terminated(); ++step) {
        const double t = double(step) / double(frames);
        // Each position is computed from the two ends, so rounding does not add up: from 100 to
        // 200 in ten frames, step 3 gives 130. The last step has t equal to 1 and lands exactly on
        // the target.
        event(0, TMouseButton::Left, int(std::lround(fromX + (toX - fromX) * t)), int(std::lround(fromY + (toY - fromY) * t)));
        RunFrame();
    }
    // The tile has followed the pointer in the last frame; the release drops it there.
    if (!form_.Terminated()) event(2, TMouseButton::Left, toX, toY);
    // A game that ended on the way is no failure of this command; Run judges that by the line that
    // comes next.
    return true;
}

// False stops the script with `result`; a finished window ends it as passed.
bool TScriptRunner::RunCommand(const TScriptCommand& c, TScriptResult& result) {
    const auto fail = [&](TScriptResult r, const std::string& text) {
        result = r;
        message_ = LineMessage(c, text);
        return false;
    };
    // Window pixels, converted into the game's 800 x 600 space as the platform does.
    const auto point = [&](int& x, int& y) {
        long long vx = 0, vy = 0;
        if (!ParseInt(c.args[0], vx) || !ParseInt(c.args[1], vy)) return false;
        if (std::llabs(vx) > MaxCoordinate || std::llabs(vy) > MaxCoordinate) return false;
        const TLogicalPoint logical = form_.Device.WindowLetterbox().ToLogical(int(vx), int(vy));
        x = logical.x;
        y = logical.y;
        return true;
    };
    const auto key = [&](int& code) {
        code = VirtualKeyFromName(c.args[0]);
        return code >= 0;
    };

    if (c.verb == "frames") {
        long long n = 0;
        if (!ParseInt(c.args[0], n) || n < 0 || n > MaxFrames)
            return fail(srError, "frames needs a count up to " + std::to_string(MaxFrames));
        // If the game ends early the remaining frames are dropped and the command still passes;
        // "wait" does the same.
        for (long long i = 0; i < n && !form_.Terminated(); ++i) RunFrame();
    } else if (c.verb == "wait") {
        double seconds = 0;
        if (!ParseSeconds(c.args[0], seconds)) return fail(srError, "wait needs seconds up to 100000");
        const uint64_t end = clock_.NowMs() + uint64_t(std::llround(seconds * 1000));
        while (clock_.NowMs() < end && !form_.Terminated()) RunFrame();
    } else if (c.verb == "until") {
        const bool untilEnd = c.args[0] == EndName;
        // "end" is not a screen state, so it gets -1 and the loop below watches Terminated
        // instead.
        const int state = untilEnd ? -1 : ScreenStateFromName(c.args[0]);
        double seconds = 30;
        if (state < 0 && !untilEnd) return fail(srError, "unknown state " + c.args[0]);
        if (c.args.size() > 1 && !ParseSeconds(c.args[1], seconds))
            return fail(srError, "until needs seconds up to 100000");
        const uint64_t end = clock_.NowMs() + uint64_t(std::llround(seconds * 1000));
        // The condition is tested before the deadline. With a limit of 1 s up to 100 frames run,
        // and a state reached in the hundredth still passes. A state that already holds runs no
        // frame.
        while (untilEnd ? !form_.Terminated() : form_.ScreenState != state) {
            if (form_.Terminated()) return fail(srFailed, "the game ended before " + c.args[0]);
            if (clock_.NowMs() >= end)
                return fail(srFailed, "still " + ScreenStateName(form_.ScreenState) + " after " +
                                          std::to_string(std::lround(seconds)) + " s, expected " + c.args[0]);
            RunFrame();
        }
    } else if (c.verb == "move" || c.verb == "down" || c.verb == "up" || c.verb == "click" || c.verb == "dblclick") {
        int x = 0, y = 0;
        TMouseButton button = TMouseButton::Left;
        if (!point(x, y)) return fail(srError, "needs X Y within 100000");
        if (c.args.size() > 2 && !ParseButton(c.args[2], button)) return fail(srError, "unknown button " + c.args[2]);
        // The shift state as the window gives it: the button held, the double-click bit.
        const uint8_t held = button == TMouseButton::Left ? shLeft : button == TMouseButton::Right ? shRight : shMiddle;
        form_.shift = 0;
        form_.OnMouseMove(x, y);
        form_.shift = held;
        if (c.verb == "down") form_.OnMouseDown(button, x, y);
        // Cleared even after "down", so no held button is carried over into the commands that
        // follow.
        form_.shift = 0;
        if (c.verb == "up") form_.OnMouseUp(button, x, y);
        if (c.verb == "click" || c.verb == "dblclick") DeliverClick(form_, button, x, y);
        // The full first click has been delivered by now. The second one has OnDblClick in place
        // of OnClick, and its press carries the double-click bit.
        if (c.verb == "dblclick") {
            form_.shift = held | shDouble;
            form_.OnDblClick();
            form_.OnMouseDown(button, x, y);
            form_.shift = 0;
            form_.OnMouseUp(button, x, y);
        }
    } else if (c.verb == "drag" || c.verb == "place-tile") {
        return RunDrag(c, result);
    } else if (c.verb == "click-control") {
        const TGuiControl* control = form_.GuiBase.FindControl(c.args[0]);
        if (control == nullptr) return fail(srFailed, "no control named " + c.args[0]);
        if (!control->VisibleInTree()) return fail(srFailed, "the control " + c.args[0] + " is hidden");
        const TGuiRect r = control->AbsoluteRect();
        // The middle of the control goes to the form as it is, without the letterbox conversion
        // that script coordinates need. Integer division drops the half: edges 100 and 141 give
        // 120.
        DeliverClick(form_, TMouseButton::Left, (r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    } else if (c.verb == "click-sprite") {
        // A target may hold blanks (element names do).
        std::string target = c.args[0];
        // The words are joined with one blank each, so a run of blanks in the script becomes a
        // single one.
        for (size_t i = 1; i < c.args.size(); ++i) target += " " + c.args[i];
        const auto resolve = form_.Composition.spriteTarget;
        int x = 0, y = 0;
        std::string error = "no sprite can be clicked by name here";
        if (resolve == nullptr || !resolve(form_, target, x, y, error)) return fail(srFailed, error);
        DeliverClick(form_, TMouseButton::Left, x, y);
    } else if (c.verb == "swap") {
        // Two presses, on a piece and on its neighbour, each where the mode's own hit test
        // finds it ("cell:C,R" targets).
        const auto resolve = form_.Composition.spriteTarget;
        // The second cell is looked up after the first press has been delivered, so it is found in
        // the state which that press left. If the lookup fails, the first press stays done. "swap
        // 2 3 3 3" presses cell:2,3 and then cell:3,3.
        for (size_t i = 0; i < 4; i += 2) {
            int x = 0, y = 0;
            std::string error = "no sprite can be clicked by name here";
            const std::string target = "cell:" + c.args[i] + "," + c.args[i + 1];
            if (resolve == nullptr || !resolve(form_, target, x, y, error)) return fail(srFailed, error);
            DeliverClick(form_, TMouseButton::Left, x, y);
        }
    } else if (c.verb == "key" || c.verb == "keydown" || c.verb == "keyup") {
        int code = 0;
        if (!key(code)) return fail(srError, "unknown key " + c.args[0]);
        if (c.verb != "keyup") {
            form_.OnKeyDown(uint8_t(code));
            // For these four keys the character code equals the key code, so one value serves both
            // events. The characters of other keys are left to "type".
            if (code == VK_RETURN || code == VK_ESCAPE || code == VK_BACK || code == VK_TAB) form_.OnKeyPress(uint8_t(code));
        }
        if (c.verb != "keydown") form_.OnKeyUp(uint8_t(code));
    } else if (c.verb == "type") {
        // One byte is one key press in CP1251. The cast matters because char may be signed and the
        // Cyrillic letters lie above 127.
        for (const char ch : Utf8ToCp1251(c.rest)) form_.OnKeyPress(uint8_t(ch));
    } else if (c.verb == "screenshot") {
        if (!form_.Device.SaveScreenshot(PathFromStart(c.args[0]))) return fail(srError, "cannot write " + c.args[0]);
    } else if (c.verb == "dump" && c.args[0] == "-") {
        // std::endl flushes, so a program that drives the game through a pipe gets the dump before
        // it sends its next line.
        std::cout << DumpState(form_) << std::endl;
    } else if (c.verb == "dump") {
        std::ofstream out(PathFromStart(c.args[0]), std::ios::binary);
        out << DumpState(form_) << '\n';
        // Tested after the write, so it also catches a file that could not be opened.
        if (!out) return fail(srError, "cannot write " + c.args[0]);
    } else if (IsFieldVerb(c.verb)) {
        return RunFieldCommand(c, result);
    } else if (c.verb == "hook") {
        return RunHook(c, result);
    } else if (c.verb == "expect") {
        if (c.args[0] == EndName) {
            if (!form_.Terminated()) return fail(srFailed, "the game is still running");
            return true;
        }
        const int state = ScreenStateFromName(c.args[0]);
        if (state < 0) return fail(srError, "unknown state " + c.args[0]);
        if (form_.Terminated()) return fail(srFailed, "the game has ended, expected " + c.args[0]);
        // Looks at the state as it is now and runs no frame; "until" is the verb that waits.
        if (form_.ScreenState != state)
            return fail(srFailed, "state is " + ScreenStateName(form_.ScreenState) + ", expected " + c.args[0]);
    } else if (c.verb == "quit") {
        // Stops the run as passed; the false tells Run to go no further.
        result = srPassed;
        return false;
    }
    return true;
}

}  // namespace tortivane
