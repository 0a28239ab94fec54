// The test driver's script parser, and the readers the runner applies to what it parsed
// (key names, state names, typed text, dump paths and expected values). A script read
// whole and the same script fed one line at a time (`--script -`) must agree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "shell/util/Cp1251.h"
#include "shell/driver/JsonReader.h"
#include "shell/ScreenState.h"
#include "shell/driver/TestDriver.h"
#include "shell/input/VirtualKeys.h"

namespace {

using namespace tortivane;

bool SameCommands(const std::vector<TScriptCommand>& a, const std::vector<TScriptCommand>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i].line != b[i].line || a[i].verb != b[i].verb || a[i].args != b[i].args || a[i].rest != b[i].rest)
            return false;
    }
    return true;
}

// A dump of the shape the game writes, for the field commands to look paths up in.
const TJsonValue& SampleDump() {
    static const TJsonValue dump = [] {
        TJsonValue value;
        const bool parsed = ParseJson(
            R"({"state":"ssMainMenu","fade":{"in":false,"out":true,"timer":0.25},"players":[{"name":"Mia",)"
            R"("score":120},{"name":"\u0412\u0430\u043d\u044f","score":-3}],"sprites":[],"music":null})",
            value);
        if (!parsed) std::abort();
        return value;
    }();
    return dump;
}

void ApplyValueReaders(const TScriptCommand& c) {
    if (c.verb == "key" || c.verb == "keydown" || c.verb == "keyup") {
        const int code = VirtualKeyFromName(c.args.at(0));
        if (code < -1 || code > 255) std::abort();
    } else if (c.verb == "until" || c.verb == "expect") {
        const int state = ScreenStateFromName(c.args.at(0));
        if (state >= 0 && ScreenStateFromName(ScreenStateName(state)) != state) std::abort();
    } else if (c.verb == "type") {
        Utf8ToCp1251(c.rest);
    } else if (c.verb == "until-field" || c.verb == "expect-field") {
        if (const TJsonValue* field = FindJsonPath(SampleDump(), c.args.at(0))) JsonValueMatches(*field, c.args.at(1));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<TScriptCommand> whole;
    std::string wholeError;
    const bool wholeParsed = ParseScript(text, whole, wholeError);

    // One line at a time, as a driving program sends them.
    std::vector<TScriptCommand> byLine;
    std::string lineError;
    bool linesParsed = true;
    size_t start = 0;
    for (int number = 1; start < text.size() && linesParsed; ++number) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        linesParsed = ParseScript(text.substr(start, end - start), byLine, lineError, number);
        start = end + 1;
    }
    if (wholeParsed != linesParsed || wholeError != lineError || !SameCommands(whole, byLine)) std::abort();
    if (!wholeParsed) {
        if (wholeError.find("script line ") != 0) std::abort();
        return 0;
    }

    int previousLine = 0;
    for (const TScriptCommand& c : whole) {
        if (c.line <= previousLine || c.verb.empty() || c.verb.find_first_of(" \t#") != std::string::npos) std::abort();
        previousLine = c.line;
        ApplyValueReaders(c);
    }
    return 0;
}
