/*
 * Runs the console overlay: entering puts the panel above the screen, each update slides it
 * further down, and Return hands the typed line to RunConsoleCommand. A command changes a counter,
 * reports a value, closes the game or just records a jump in ConsolePendingAction. The update then
 * puts line and reply into the history, shows it, and carries out the jump last, so the
 * bookkeeping is done before the state changes. What lasts between frames is kept in TForm1.
 */
#include "shell/states/Console.h"

#include <algorithm>
#include <cctype>

#include "gui/GuiEdit.h"
#include "gui/GuiLabel.h"
#include "shell/Form1.h"
#include "shell/ScreenState.h"
#include "shell/formats/TextEncoding.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

// The panel starts 160 pixels up and falls at 50 a second, so it is down after 3.2 seconds, just
// when the timer, running at 10 a second, reaches 32.
constexpr double PanelTop = -160;
constexpr double SlideEnd = 32;       // the slide timer's value when the panel is down
constexpr double SlideSpeed = 50;     // pixels per second
constexpr double SlideTimerRate = 10;  // per second

// Null when the control is missing or is no TGuiEdit, so callers test it.
TGuiEdit* ConsoleEdit(TForm1& form) { return dynamic_cast<TGuiEdit*>(form.GuiBase.FindControl("con_edit")); }

void ShowHistory(TForm1& form) {
    for (size_t i = 0; i < form.ConsoleHistory.size(); ++i)
        if (auto* label = dynamic_cast<TGuiLabel*>(form.GuiBase.FindControl("con_label" + std::to_string(i + 1))))
            label->SetText(form.ConsoleHistory[i]);
}

void ClearEdit(TForm1& form, bool focus) {
    if (TGuiEdit* edit = ConsoleEdit(form)) {
        edit->SetText("");
        if (focus) edit->SetFocus();
    }
}

void SetPanelTop(TForm1& form, double top) {
    // The fraction is kept here, since the control takes whole pixels: a frame of 0.01 seconds
    // moves the panel by half a pixel, which would be lost if the top were read back from the
    // control.
    form.ConsolePanelTop = top;
    if (TGuiControl* panel = form.GuiBase.FindControl("scr_console")) panel->SetBound(1, int32_t(top));
}

void ConsoleEnter(TForm1& form) {
    form.ScreenState = ssConsole;
    SetPanelTop(form, PanelTop);
    form.ConsoleSlide = 0;
    if (TGuiControl* panel = form.GuiBase.FindControl("scr_console")) {
        panel->SetVisible(true);
        panel->BringToFront();
    }
    ShowHistory(form);
    ClearEdit(form, true);
}

void ConsoleLeave(TForm1& form) {
    if (TGuiControl* panel = form.GuiBase.FindControl("scr_console")) {
        panel->SetVisible(false);
        panel->SendToBack();
    }
}

// Game over from the console ends the level for good: its clock stops and it is left, so
// nothing of it (the clock's "timesup", its menu button) lives on under the end screens.
void EndLevelForGameOver(TForm1& form) {
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    form.LeaveState(ssConsole);
    form.LeaveState(ssLevel);
    form.EnterState(ssGameOver);
}

void ActOnPending(TForm1& form) {
    const int action = form.ConsolePendingAction;
    // Cleared before acting, so the jump is carried out once.
    form.ConsolePendingAction = caNone;
    switch (action) {
    case caStageComplete:
        form.LeaveState(ssConsole);
        form.EnterState(ssStageComplete);
        break;
    case caGameOver: EndLevelForGameOver(form); break;
    case caClose: form.LeaveState(ssConsole); break;
    case caHowToPlay:
        form.LeaveState(ssConsole);
        form.EnterState(ssHowToPlay);
        break;
    default: break;
    }
}

void ConsoleUpdate(TForm1& form) {
    if (form.ConsoleSlide >= 0 && form.ConsoleSlide < SlideEnd) {
        form.ConsoleSlide += SlideTimerRate * form.Delta;
        // A long frame could carry the panel past its resting place; min stops it at 0.
        SetPanelTop(form, std::min(0.0, form.ConsolePanelTop + SlideSpeed * form.Delta));
    }
    // Closing comes before Return is looked at, so a half-typed line is dropped, not run.
    if (form.KeyReleased[VK_ESCAPE] || form.KeyReleased[VK_OEM_3]) {
        ClearEdit(form, false);
        form.LeaveState(ssConsole);
        form.ScreenState = ssLevel;
        form.StateFrame();
        return;
    }
    form.StateFrame();
    if (!form.KeyReleased[VK_RETURN]) return;
    TGuiEdit* edit = ConsoleEdit(form);
    const std::string typed = edit ? edit->Text : std::string();
    const std::string reply = RunConsoleCommand(form, typed);
    // Once a command has ended the program, the history and the controls are left alone.
    if (form.Terminated()) return;
    // Turns the list by one place, which brings the oldest line to the front, where the new one
    // overwrites it: a b c d e becomes e a b c d, then new a b c d.
    std::rotate(form.ConsoleHistory.rbegin(), form.ConsoleHistory.rbegin() + 1, form.ConsoleHistory.rend());
    form.ConsoleHistory[0] = typed + reply;
    ClearEdit(form, true);
    ShowHistory(form);
    ActOnPending(form);
}

// Drops spaces in front and bytes up to 32 at the end, then raises ASCII letters only: " next
// level " gives NEXT LEVEL. Spaces between words stay as typed, so two of them match no command.
std::string Normalised(const std::string& typed) {
    size_t begin = typed.find_first_not_of(' ');
    if (begin == std::string::npos) return {};
    size_t end = typed.size();
    while (end > begin && uint8_t(typed[end - 1]) <= 32) --end;
    std::string text = typed.substr(begin, end - begin);
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
    return text;
}

using enum TRenderBlock;
constexpr TRenderStep ConsoleRecipe[] = {Draw, PUpdate, Particles, Gui};

}  // namespace

std::string RunConsoleCommand(TForm1& form, const std::string& typed) {
    const std::string command = Normalised(typed);
    if (command == "NEXT LEVEL") form.ConsolePendingAction = caStageComplete;
    else if (command == "GAME OVER") form.ConsolePendingAction = caGameOver;
    else if (command == "PAUSE") form.ConsolePendingAction = caClose;
    else if (command == "HOW TO PLAY") form.ConsolePendingAction = caHowToPlay;
    else if (command == "ADD LIVES") {
        // The counter is stored encoded, so the sum is made on the decoded value: 3 lives become
        // 8.
        form.LivesCounter = EncodeCounter(DecodeCounter(form.LivesCounter) + 5);
        return " - you have 5 lives more";
    } else if (command == "ADD SCORE") {
        form.ScoreCounter = EncodeCounter(DecodeCounter(form.ScoreCounter) + 1000);
        return " - you have 1000 points more!";
    } else if (command == "DIFFICULTY") return " - current difficulty is EASY";
    else if (command == "NAME") return " - your name is " + form.CurrentPlayer().name;
    else if (command == "SCORE") return " - your score is " + std::to_string(DecodeCounter(form.ScoreCounter));
    else if (command == "LIVES") return " - you have " + std::to_string(DecodeCounter(form.LivesCounter)) + " lives";
    else if (command == "LEVEL") return " - current level is " + std::to_string(form.LevelNumber);
    else if (command == "FPS") return " - current FPS is " + std::to_string(int(form.Timer.FrameRate()));
    else if (command == "EXIT") {
        // Leaving this way keeps what was played, as every other way out does.
        form.KeepEverything();
        form.ScreenState = ssExitPromo;
        form.SkipExitPromo = true;
        form.Close();
        return {};
    } else return "- unknown command";
    return {};
}

constexpr TStateDescriptor ConsoleState{
    .state = ssConsole,
    .enter = ConsoleEnter,
    .update = ConsoleUpdate,
    .leave = ConsoleLeave,
    .render = ConsoleRecipe,
};

}  // namespace tortivane
