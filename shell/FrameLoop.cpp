// The frame tick, the four timers and the loader's outcome on the main thread.
#include "shell/Form1.h"

#include <algorithm>
#include <iostream>

#include "shell/platform/Platform.h"

namespace tortivane {

bool TForm1::HandleEndSignal() {
    const int signal = TakeEndSignal();
    if (signal == 0 || terminated_) return false;
    LeaveOnSignal(signal);
    return true;
}

void TForm1::ProcessTimers(bool ignoreFrameCap) {
    if (HandleEndSignal()) return;
    const uint64_t now = clock.NowMs();
    TotalTimer.Process(now);
    GameTimer.Process(now);
    Timer1.Process(now);
    if (!terminated_) Timer.Process(now, ignoreFrameCap);
}

void TForm1::TimerTimer() {
    HandleLoaderOutcome();
    if (terminated_) return;
    // The save error box is modal: while it is up it takes the frame's keys.
    if (Composition.beforeUpdate) Composition.beforeUpdate(*this);
    UpdateState(ScreenState);
    KeyReleased.fill(0);
}

// A loader failure is shown and acted on here, on the main thread.
void TForm1::HandleLoaderOutcome() {
    const TLoaderFailure failure = ImageLoader.TakeFailure();
    if (failure != TLoaderFailure::None) EndOnLoaderFailure(failure);
}

void TForm1::EndOnLoaderFailure(TLoaderFailure failure) {
    FatalEnding = true;
    if (failure == TLoaderFailure::Fatal) {
        ScreenState = ssExitPromo;
        ErrorBoxes.push_back("Fatal error in level loading!");
        ShowErrorBox(VersionParams.Caption, ErrorBoxes.back(), options.headless);
        Terminate();
        return;
    }
    LevelLoadFailed(ImageLoader.FailureText(failure));
}

void TForm1::LevelLoadFailed(const std::string& reason) {
    FatalEnding = true;
    std::cerr << "failed to load level: " << reason << '\n';
    // What the player did so far is kept before the game ends.
    KeepEverything();
    ErrorBoxes.push_back("Failed to load level!\r" + reason);
    ShowErrorBox(VersionParams.Caption, ErrorBoxes.back(), options.headless);
    ScreenState = ssExitPromo;
    Close();
    Terminate();
}

void TForm1::GameTimerTimer() {
    TLevelClock& c = LevelClock;
    // A running penalty takes the seconds off itself.
    if (!c.stopped && !Penalty.running) {
        if (c.seconds > 0) {
            --c.seconds;
        } else if (c.minutes > 0) {
            c.seconds = 59;
            --c.minutes;
        }
        if (c.minutes == 0 && c.seconds >= 1 && c.seconds <= 10) Sound.PlaySound("timeclick");
        if (c.minutes == 2 && c.seconds == 0) ShowClockHint(TwoMinutesHintKind(ScreenState));
        if (c.minutes == 0 && c.seconds == 0) {
            Sound.PlaySound("timesup");
            ShowClockHint(TimeUpHintKind(ScreenState));
        }
    }
    c.wrongClicks = 0;
}

int TForm1::TwoMinutesHintKind(uint8_t state) {
    switch (state) {
    case ssLevel: return 1;
    case ssMap: return 6;
    case ssExtraGame: return 9;
    case ssCookSchool: return 13;
    default: return NoHint;
    }
}

int TForm1::TimeUpHintKind(uint8_t state) {
    switch (state) {
    case ssLevel: return 11;
    case ssMap: return 10;
    case ssExtraGame: return 12;
    case ssCookSchool: return 14;
    default: return NoHint;
    }
}

void TForm1::ShowClockHint(int kind) {
    if (kind != NoHint) ShowHint(kind);
}

void TForm1::ShowHint(int kind) {
    HintsShown.push_back(kind);
    if (Composition.showHint) Composition.showHint(*this, kind);
}

// One second more of the current player's total play time.
void TForm1::TotalTimerTimer() {
    ++TotalTimerTicks;
    AddPlaySecond(CurrentPlayer());
}

}  // namespace tortivane
