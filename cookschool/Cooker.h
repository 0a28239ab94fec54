// The narrator (TCooker): the cook who rises at the left edge to speak the hint pop-ups,
// the story and the stage-complete panel. It is drawn from parts (a body pose, the head,
// a mouth frame, two eyes, eyelids, two brows) and runs a gesture script while it talks;
// its speech bubble fades in and out and lends its alpha to the hint texts.
#pragma once

#include <array>
#include <string>

#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;

enum TCookerMotion : int { cmRising = 0, cmSinking = 1, cmTalking = 2, cmWaitingToRise = 3, cmWaitingToSink = 4 };
enum TBubbleKind : int { bkStoryWindow = 0, bkHint = 1 };

class TCooker : public TSprite {
public:
    explicit TCooker(TForm1& form);
    void Move(float delta) override;
    // Over a dark overlay the state's recipe draws the narrator once more, above it: the
    // figure stands bright and the bubble, drawn twice, thickens.
    void Draw() override;

    void SetPose(int value);
    // Runs gesture 0 to 10 from its start (7 does nothing).
    void SetGesture(int number);
    // The bubble fades out; then the narrator sinks.
    void FinishTalking() { bubbleState = 2; }

    int pose = 0;
    int motion = cmRising;
    double speed = 600;
    double riseDelay = 0, sinkDelay = 0;
    int mouthFrame = 0;
    bool talking = true;
    double mouthRate = 0.2, mouthClock = 0;
    double startDelay = 0.6;
    int gesture = -1;
    double gestureClock = 0;
    std::array<int, 2> browStates{};          // left, right
    std::array<double, 2> browAngles{};       // degrees
    std::array<double, 2> browOffsets{48, 48};  // the y of each brow below the head's top
    int eyeState = 0;
    std::array<double, 2> eyeX{40, 53}, eyeY{68, 65};
    bool blinkEnabled = false, blinking = false, blinkOpening = false;
    int eyelidFrame = 0;
    double blinkClock = 0, blinkT = 0, blinkBase = 3, nextBlink = 3;
    int bubbleKind = bkHint;
    double bubbleAlpha = 0;
    int bubbleState = 0;  // 0 steady, 1 fading in, 2 fading out
    int bubbleMaximum = 150;

private:
    void MoveMouth(double delta);
    void MoveBrows(double delta);
    void MoveEyes(double delta);
    void MoveBubble(double delta);
    void MoveBlink(double delta);
    void RunGesture(double delta);
    void End(bool setRate, int mouth, int left, int right);

    TForm1& form_;
};

// A new narrator as the current one: the pose, depth and place given, rising, with the hint
// bubble; plays "cookerup".
TCooker& CreateNarrator(TForm1& form, int pose, int depth, float top, float left);
// The current narrator is still rising (input waits for it); a narrator that has gone is not.
bool NarratorRising(const TForm1& form);

}  // namespace tortivane
