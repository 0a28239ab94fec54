// The autoplay's inputs: a gesture is a short list of window events (pointer moves,
// presses, keys, typed text), each delivered through the main window's own event
// handlers, exactly as the platform layer delivers a person's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TForm1;

enum class TInputKind { Move, Down, Up, Click, Key, Text };

struct TInputStep {
    TInputKind kind = TInputKind::Move;
    int x = 0, y = 0;  // 800 x 600 space
    TMouseButton button = TMouseButton::Left;
    uint8_t key = 0;
    std::string text;  // UTF-8
    uint64_t delayMs = 0;  // after the step before it, at a viewer's pace (the pacing scales it)
};

using TGesture = std::vector<TInputStep>;

// A press and release at one point.
TGesture ClickGesture(int x, int y);
// A key pressed and let go.
TGesture KeyGesture(uint8_t key);
TGesture TextGesture(const std::string& utf8);
// A left press at one point, `turns` right presses there while it is held, the pointer
// carried to another point over `steps` moves, and the release there.
TGesture DragGesture(int fromX, int fromY, int turns, int toX, int toY, int steps);

void DeliverStep(TForm1& form, const TInputStep& step);

}  // namespace tortivane
