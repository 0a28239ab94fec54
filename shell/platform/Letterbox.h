// The game's one picture space: 800 x 600 logical pixels, whatever the window's size. Full
// screen scales the picture to the display keeping its aspect, centred, with black bars
// (as SDL's logical size does); every pointer position is converted from window pixels
// into this space once, here in the platform layer.
#pragma once

namespace tortivane {

constexpr int LogicalWidth = 800, LogicalHeight = 600;

struct TLogicalPoint {
    int x = 0, y = 0;
    bool operator==(const TLogicalPoint&) const = default;
};

// Where the picture lies in a window (or output) of a given size, in its pixels.
struct TLetterbox {
    float scale = 1;
    int left = 0, top = 0, width = LogicalWidth, height = LogicalHeight;

    // A window pixel in logical pixels. Points on the bars lie outside 0..799 x 0..599
    // and hit nothing.
    TLogicalPoint ToLogical(int windowX, int windowY) const;
    // The window pixel at the middle of a logical pixel (the test driver clicks there).
    TLogicalPoint ToWindow(int logicalX, int logicalY) const;
};

// The largest picture of 800 x 600's aspect that fits; an empty size gives scale 1.
TLetterbox FitLetterbox(int windowWidth, int windowHeight);

}  // namespace tortivane
