/*
 * Animates the narrator as a set of independent parts moved by clocks, all in seconds. In each
 * frame the mouth, brows, eyes, bubble and eyelids step towards their present states, then the
 * motion decides whether the figure rises, talks, sinks or waits. On reaching its standing height
 * it starts the bubble's fade-in and lets the gesture script run; the script only sets states,
 * which the part movers then follow. FinishTalking starts the way out: the bubble fades, and its
 * end sets the figure sinking until it is off the screen and dead.
 */
#include "cookschool/Cooker.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "gui/GuiBase.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr float HeadX = 85, HeadY = 1;
constexpr float MouthX = 20, MouthY = 81;
constexpr float EyelidsX = 28, EyelidsY = 53;
constexpr float StandingTop = 380;

// One event of a gesture script. -1 leaves a value as it is.
struct TGestureEvent {
    // Counted from the moment the narrator stands and talks, since the gesture clock runs only in
    // that motion.
    double time;
    int left = -1, right = -1;  // brow states
    int eyes = -1;
    double mouthRate = -1;
    // Goes changes the values given and talking continues. Both other kinds close the mouth
    // movement on the frame in `mouth`; EndsTalk also sets the mouth rate to 0.1, while StopsTalk
    // leaves it.
    enum TStop { Goes, EndsTalk, StopsTalk } stop = Goes;
    int mouth = -1;
};

struct TGesture {
    int pose;
    int mouth;  // -1 unchanged
    // Range of the random wait added to the base of 1 before the gesture's first blink.
    int spread;
    std::vector<TGestureEvent> events;
};

using enum TGestureEvent::TStop;

// The row number is the gesture number, so the empty row 7 has to stay to keep 8 to 10 in place.
// Gesture 4, for example, takes pose 3 and mouth 4, changes the mouth to a new frame every 0.15 s
// from second 4 and every 0.2 s from second 5, and ends its talk at second 7.
const TGesture Gestures[] = {
    /* 0 */ {1, -1, 3, {{2, 2, 2}, {4, 4, 4}, {6, 5, 5}, {8, 1, 1, -1, -1, EndsTalk, 3}}},
    /* 1 */ {7, -1, 1, {{2, 4, 4}, {2.2, -1, -1, 2}, {4, 5, 5, 1}, {7, 5, 5, -1, -1, EndsTalk, 6}}},
    /* 2 */ {8, -1, 1, {{2, 3, 3}, {4, 1, 1}, {7, 5, 5, -1, -1, EndsTalk, 6}}},
    /* 3 */ {1, -1, 3, {{2, 3, 2}, {4, 4, 4}, {7, 1, 1, -1, -1, EndsTalk, 7}}},
    /* 4 */ {3, 4, 1, {{2, 2, 2}, {4, 3, 2, -1, 0.15}, {5, -1, -1, -1, 0.2}, {7, 3, 2, -1, -1, EndsTalk, 4}}},
    /* 5 */ {4, 0, 3, {{2, 2, 2}, {4, 5, 5}, {5, 1, 1}, {6, 1, 2}, {7, 5, 5, -1, -1, StopsTalk, 0}}},
    /* 6 */ {4, 2, 3, {{2, 3, 3}, {4, 2, 1}, {5, 1, 1}, {6, 1, 2}, {7, 5, 5, -1, -1, StopsTalk, 0}}},
    /* 7 */ {0, -1, 0, {}},
    /* 8 */ {8, 5, 3, {{2, 1, 1}, {5, 3, 3}, {7, 5, 5, -1, -1, StopsTalk, 5}}},
    /* 9 */ {0, 5, 3, {{2, 1, 1}, {5, 2, 2}, {8, 3, 3}, {10, 1, 1}, {14, 5, 5, -1, -1, StopsTalk, 7}}},
    /* 10 */ {1, 5, 3, {{2, 1, 1}, {4, 2, 2}, {6, 3, 3}, {8, 5, 5, -1, -1, StopsTalk, 3}}},
};

// What a brow state aims at: the brow's y offset and the left and right brows' angles.
struct TBrowTarget {
    double offset, leftAngle, rightAngle;
};
// Indexed by brow state. MoveBrows passes over state 0, so that row only keeps the numbering;
// state 4 lowers both brows to 51 and turns the left to -20 and the right to 15 degrees.
constexpr TBrowTarget BrowTargets[] = {{48, 0, 0}, {48, 0, 0}, {46, 0, 0}, {51, 0, 0}, {51, -20, 15}, {48, 20, -20}};

// Towards the target at `step` a frame, landing on it once within one step.
void Approach(double& value, double target, double step) {
    // Without this landing a value would step back and forth across its target for ever.
    if (std::abs(target - value) <= step) value = target;
    else value += target > value ? step : -step;
}

int RoundHalfEven(double value) { return int(std::nearbyint(value)); }

// The hint texts fade with the bubble (the story window's stronger bubble saturates them).
void LendAlphaToHintTexts(TForm1& form, double bubbleAlpha) {
    // The hint bubble's full 150 maps to 255, and 75 gives 127.5, rounded to 128. The story
    // window's 210 would give 357, so the clamp is needed before the value is shifted into the
    // colour's top byte.
    const uint32_t alpha = uint32_t(std::clamp(RoundHalfEven(bubbleAlpha * 255 / 150), 0, 255));
    const auto withAlpha = [alpha](uint32_t colour) { return (colour & 0x00FFFFFFu) | (alpha << 24); };
    for (const char* name : {"l_hintingame_title", "l_hintingame_1", "l_hintingame_2", "l_hintingame_3",
                             "l_hintingame_4", "l_hintingame_5"}) {
        // A missing control, or one of another class, gives null and is passed over.
        if (auto* label = dynamic_cast<TGuiLabel*>(form.GuiBase.FindControl(name))) {
            label->Font.Color1 = withAlpha(label->Font.Color1);
            label->Font.Color2 = withAlpha(label->Font.Color2);
        }
    }
    if (auto* button = dynamic_cast<TGuiButton*>(form.GuiBase.FindControl("b_hintingame_ok")))
        button->OverrideAlpha = int32_t(alpha);
}

}  // namespace

TCooker::TCooker(TForm1& form) : TSprite(*form.SpriteEngine), form_(form) { SetName("cooker"); }

void TCooker::SetPose(int value) {
    pose = value;
    if (value >= 0 && value <= 8) SetImageName("cooker_pos_" + std::to_string(value));
}

void TCooker::SetGesture(int number) {
    // Gesture 7 has no events and would leave the mouth talking without an end, so it is refused
    // along with numbers outside the table; the running gesture then continues.
    if (number < 0 || number >= int(std::size(Gestures)) || number == 7) return;
    const TGesture& g = Gestures[number];
    gesture = number;
    gestureClock = 0;
    talking = true;
    // Brow state 0 means no target: the brows stay where the last gesture left them until the
    // first event moves them.
    browStates = {0, 0};
    blinkEnabled = true;
    blinkBase = 1;
    mouthRate = 0.2;
    SetPose(g.pose);
    if (g.mouth >= 0) mouthFrame = g.mouth;
    nextBlink = blinkBase + form_.Random.Next(g.spread);
    // Gesture 9 swaps the hint bubble for the story window with a stronger maximum. Later gestures
    // don't swap it back.
    if (number == 9) {
        bubbleKind = bkStoryWindow;
        bubbleMaximum = 210;
    }
}

void TCooker::End(bool setRate, int mouth, int left, int right) {
    talking = false;
    mouthFrame = mouth;
    if (setRate) mouthRate = 0.1;
    browStates = {left, right};
}

void TCooker::MoveMouth(double delta) {
    // The delay is used up before the mouth first moves, even while the figure is still rising.
    if (startDelay > 0) {
        startDelay -= delta;
        return;
    }
    if (!talking) return;
    mouthClock += delta;
    // The clock restarts from 0, so a long frame changes the mouth once, not several times.
    if (mouthClock >= mouthRate) {
        mouthFrame = form_.Random.Next(8);
        mouthClock = 0;
    }
}

void TCooker::MoveBrows(double delta) {
    for (size_t b = 0; b < 2; ++b) {
        const int state = browStates[b];
        if (state <= 0 || state > 5) continue;
        const TBrowTarget& target = BrowTargets[state];
        // Brows slide 20 pixels and turn 25 degrees a second, so a turn from 0 to -20 degrees
        // takes 0.8 s. Multiplying by delta keeps this the same at any frame rate.
        Approach(browOffsets[b], target.offset, 20 * delta);
        Approach(browAngles[b], b == 0 ? target.leftAngle : target.rightAngle, 25 * delta);
    }
}

void TCooker::MoveEyes(double delta) {
    // State 1 is the normal gaze and 2 looks lower; any other state leaves the eyes where they
    // are.
    if (eyeState != 1 && eyeState != 2) return;
    const bool down = eyeState == 2;
    const double targetX[] = {down ? 42.0 : 40.0, down ? 55.0 : 53.0};
    const double targetY[] = {down ? 73.0 : 68.0, down ? 68.0 : 65.0};
    for (size_t e = 0; e < 2; ++e) {
        Approach(eyeX[e], targetX[e], 30 * delta);
        Approach(eyeY[e], targetY[e], 30 * delta);
    }
}

void TCooker::MoveBubble(double delta) {
    if (bubbleState == 1) {
        // At 200 a second the hint bubble is full after 0.75 s. The maximum is read in each frame,
        // so a gesture that raises it during the fade still takes effect.
        bubbleAlpha += 200 * delta;
        if (bubbleAlpha >= bubbleMaximum) {
            bubbleAlpha = bubbleMaximum;
            bubbleState = 0;
        }
    } else if (bubbleState == 2) {
        bubbleAlpha -= 200 * delta;
        if (bubbleAlpha <= 0) {
            bubbleAlpha = 0;
            bubbleState = 0;
            // Sinking starts only when the bubble has gone completely. NarratorGone is set at this
            // moment too, while the figure is still visible on its way down.
            motion = cmSinking;
            form_.Sound.PlaySound("cookerdown");
            form_.NarratorGone = true;
        }
    }
    LendAlphaToHintTexts(form_, bubbleAlpha);
}

void TCooker::MoveBlink(double delta) {
    if (!blinkEnabled) return;
    blinkClock += delta;
    if (!blinking && blinkClock >= nextBlink) {
        blinking = true;
        blinkOpening = false;
        blinkT = 0;
        // The next wait is drawn as the blink starts, and the clock restarts here too, so waits
        // run from one start to the next.
        nextBlink = blinkBase + form_.Random.Next(5);
        blinkClock = 0;
    }
    if (!blinking) return;
    blinkT += delta;
    // The lids close a frame each twentieth of a second until they are shut (frame 5),
    // then open on the same beat; a long frame steps several at once but never skips the shut.
    if (!blinkOpening) {
        while (eyelidFrame < 5 && blinkT > 0.05 * (eyelidFrame + 1)) ++eyelidFrame;
        blinkOpening = eyelidFrame == 5;
    }
    // Not an else: a long frame may shut and reopen the lids in one call. The lids are shut just
    // after 0.25 s, begin to open after 0.35 s and are fully open after 0.55 s, which ends the
    // blink.
    if (blinkOpening) {
        while (eyelidFrame > 0 && blinkT > 0.05 * (12 - eyelidFrame)) --eyelidFrame;
        if (eyelidFrame == 0) blinking = false;
    }
}

void TCooker::RunGesture(double delta) {
    if (gesture < 0) return;
    gestureClock += delta;
    for (const TGestureEvent& e : Gestures[gesture].events) {
        // An event fires in the one frame whose step crossed its time. With steps of 0.02 the
        // clock goes from 1.99 to 2.01, which lies within 2 to 2.02, so an event at 2 fires; at
        // 2.03 it no longer does. A long frame fires all the events it crossed, in table order.
        if (gestureClock < e.time || gestureClock >= e.time + delta) continue;
        if (e.stop != Goes) {
            End(e.stop == EndsTalk, e.mouth, e.left, e.right);
            continue;
        }
        if (e.left >= 0) browStates = {e.left, e.right};
        if (e.eyes >= 0) eyeState = e.eyes;
        if (e.mouthRate >= 0) mouthRate = e.mouthRate;
    }
}

void TCooker::Move(float delta) {
    // The parts move in every motion, so the mouth and bubble also run while the figure rises or
    // sinks. The gesture alone waits for cmTalking.
    TSprite::Move(delta);
    MoveMouth(delta);
    MoveBrows(delta);
    MoveEyes(delta);
    MoveBubble(delta);
    MoveBlink(delta);
    switch (motion) {
    case cmRising:
        // The step is tested first so that the figure stops exactly at 380; the bubble begins to
        // fade in from there.
        if (Y() - speed * delta <= StandingTop) {
            SetY(StandingTop);
            motion = cmTalking;
            bubbleState = 1;
        } else {
            SetY(float(Y() - speed * delta));
        }
        break;
    case cmSinking:
        SetY(float(Y() + speed * delta));
        // Sinking the 220 pixels from 380 to 600 at the default speed takes about 0.37 s.
        if (Y() >= 600) Dead();
        break;
    case cmTalking: RunGesture(delta); break;
    case cmWaitingToRise:
        riseDelay -= delta;
        if (riseDelay <= 0) motion = cmRising;
        break;
    case cmWaitingToSink:
        sinkDelay -= delta;
        if (sinkDelay <= 0) motion = cmSinking;
        break;
    default: break;
    }
}

void TCooker::Draw() {
    if (!visible) return;
    TAsphyreCanvas& canvas = engine_.Canvas();
    TAsphyreImages& images = engine_.Images();
    // Whole pixels for the figure's corner keep the body and the face parts, placed at fixed
    // offsets from it, from shifting against each other as it moves.
    const float x = std::trunc(X()), y = std::trunc(Y());
    const float hx = x + HeadX, hy = y + HeadY;
    canvas.Draw(Image(), 0, x, y);
    canvas.Draw(images.Find("cooker_head"), 0, hx, hy);
    canvas.Draw(images.Find("cooker_mouth_" + std::to_string(mouthFrame)), 0, hx + MouthX, hy + MouthY);
    if (TAsphyreImage* eye = images.Find("cooker_eye")) {
        for (size_t e = 0; e < 2; ++e)
            canvas.Draw(eye, 0, std::trunc(float(hx + eyeX[e] - eye->VisibleWidth() / 2.0)),
                        std::trunc(float(hy + eyeY[e] - eye->VisibleHeight() / 2.0)));
    }
    // Drawn after the eyes, so the lids cover them; the frame runs from 0, open, to 5, shut.
    canvas.Draw(images.Find("cooker_eyesblank"), eyelidFrame, hx + EyelidsX, hy + EyelidsY);
    // Each brow turns about its own point, which lands where the brow sits on the face.
    const auto brow = [&](const char* name, double angle, float pivotX, float pivotY, float px, float py) {
        TAsphyreImage* image = images.Find(name);
        if (!image) return;
        // DrawRotate takes the pivot as a fraction of the picture, so pixels are divided by its
        // size: 8 in a picture 16 wide is 0.5. Angles are kept in degrees and turned into radians
        // here.
        canvas.DrawRotate(image, 0, px, py, float(angle * Pi / 180), 1, 1, 0xFFFFFFFF, fxBlend,
                          pivotX / float(image->VisibleWidth()), pivotY / float(image->VisibleHeight()));
    };
    brow("cooker_leftb", browAngles[0], 8, 5, hx + 45 + 7, hy + float(browOffsets[0]) + 5);
    brow("cooker_rightb", browAngles[1], 5, 5, hx + 29 + 5, hy + float(browOffsets[1]) + 6);
    const int alpha = std::clamp(RoundHalfEven(bubbleAlpha), 0, 255);
    // The bubble has a fixed place on the screen and does not follow the figure.
    if (bubbleKind == bkHint) canvas.DrawAlpha(images.Find("cooker_lcloud"), 0, 222, 166, uint8_t(alpha));
    else canvas.DrawAlpha(images.Find("story_window"), 0, 140, 30, uint8_t(alpha));
    // Applies the pose field again, so a pose written to it directly shows from the next draw.
    SetPose(pose);
}

TCooker& CreateNarrator(TForm1& form, int pose, int depth, float top, float left) {
    auto* cooker = new TCooker(form);
    cooker->SetPose(pose);
    cooker->SetX(left);
    cooker->SetY(top);
    cooker->SetZ(depth);
    cooker->blinkBase = 3;
    // This wait comes into use only if blinking is switched on directly; SetGesture switches it on
    // too but draws a new wait.
    cooker->nextBlink = 3 + form.Random.Next(5);
    form.Narrator = cooker;
    form.Sound.PlaySound("cookerup");
    return *cooker;
}

bool NarratorRising(const TForm1& form) {
    const TCooker* cooker = form.Narrator.Get();
    // A narrator still waiting for its rise delay also answers false.
    return cooker != nullptr && cooker->motion == cmRising;
}

}  // namespace tortivane
