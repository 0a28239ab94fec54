/*
 * Takes penalty time off the level clock and draws the clock. StartPenalty only sets a target, and
 * PenaltyStep then walks the shared LevelClock down to it second by second. DrawClock updates the
 * colour itself, so the blink advances with the drawing.
 */
#include "play/LevelClock.h"

#include "shell/Form1.h"

namespace tortivane {

void StartPenalty(TForm1& form) {
    form.Sound.PlaySound("penalty");
    form.LevelClock.wrongClicks = 0;
    TPenalty& penalty = form.Penalty;
    penalty.accumulator = 0;
    const TLevelClock& clock = form.LevelClock;
    // Below 30 seconds a minute is borrowed: 5:10 aims at 4:40, while 5:45 aims at 5:15. From 0:20
    // the target minute is -1, which the clock never reaches, so the check for 0:00 in PenaltyStep
    // ends the run.
    if (clock.seconds < 30) {
        penalty.targetSeconds = clock.seconds + 30;
        penalty.targetMinutes = clock.minutes - 1;
    } else {
        penalty.targetSeconds = clock.seconds - 30;
        penalty.targetMinutes = clock.minutes;
    }
    penalty.running = true;
}

void PenaltyStep(TForm1& form, double delta) {
    TPenalty& penalty = form.Penalty;
    TLevelClock& clock = form.LevelClock;
    penalty.accumulator += 50 * delta;
    // The frame time is a float: two 10 ms frames must make a whole step, not 0.99999998.
    if (penalty.accumulator < 1 - 1e-6) return;
    // Any surplus is dropped, so a long frame still takes off one second at most and the countdown
    // cannot jump over 2:00, which is tested by equality below.
    penalty.accumulator = 0;
    if (penalty.targetMinutes < clock.minutes || penalty.targetSeconds < clock.seconds) {
        if (clock.seconds > 0) {
            --clock.seconds;
        } else if (clock.minutes > 0) {
            --clock.minutes;
            clock.seconds = 59;
        }
    } else {
        penalty.running = false;
    }
    if (clock.minutes == 0 && clock.seconds == 0) penalty.running = false;
    if (clock.minutes == 2 && clock.seconds == 0) form.ShowClockHint(TForm1::TwoMinutesHintKind(form.ScreenState));
    if (clock.minutes == 0 && clock.seconds == 0) form.ShowClockHint(TForm1::TimeUpHintKind(form.ScreenState));
}

std::string ClockText(int minutes, int seconds) {
    return std::to_string(minutes) + (seconds < 10 ? ":0" : ":") + std::to_string(seconds);
}

void UpdateClockColour(TForm1& form, double delta) {
    const TLevelClock& clock = form.LevelClock;
    if (clock.minutes == 0 && clock.seconds == 0) {
        form.ClockColour = ClockColourWarning;
    } else if (clock.minutes > 0 || clock.seconds > 9) {
        form.ClockColour = ClockColourNormal;
    } else {
        form.BlinkTimer -= delta;
        if (form.BlinkTimer <= 0) {
            form.ClockColour = form.ClockColour == ClockColourNormal ? ClockColourWarning : ClockColourNormal;
            form.BlinkTimer = 0.2;
        }
    }
}

void DrawClock(TForm1& form) {
    UpdateClockColour(form, form.Delta);
    const TLevelClock& clock = form.LevelClock;
    TAsphyreCanvas& canvas = form.Device.Canvas();
    // A stopped clock that stands at 0:00 shows the time, not the pause word.
    if (!form.GameTimer.Enabled() && (clock.minutes != 0 || clock.seconds != 0)) {
        if (TAsphyreFont* font = form.Fonts.Item(10)) {
            const std::string& word = form.VersionParams.PauseText;
            font->TextOut(canvas, word, float(725 - font->TextWidth(word) / 2.0), 9, form.ClockColour);
        }
        return;
    }
    TAsphyreFont* font = form.Fonts.Item(3);
    if (font == nullptr) return;
    // The left edge follows the digits shown: 12:05 starts at 694, 9:30 at 700 and 9:07 at 702.
    const float left = clock.minutes >= 10 ? 694 : clock.seconds >= 10 ? 700 : 702;
    font->TextOut(canvas, ClockText(clock.minutes, clock.seconds), left, 5, form.ClockColour);
}

}  // namespace tortivane
