/*
 * Lays out, drives and paints a vertical scroll bar from one number, Position. The part rectangles
 * are computed afresh from the bounds and Position at each call, so mouse hits and the plain
 * painting use the same geometry. A left press steps, pages or grabs the thumb and remembers where
 * it began; moves then derive Position from that start until the left button is released. A
 * nonzero tag replaces the plain painting with images.
 */
#include "gui/GuiScrollBar.h"

#include <algorithm>

#include "shell/platform/Canvas.h"
#include "shell/platform/Images.h"

namespace tortivane {

namespace {

// (x, y, w, h) as a rectangle.
TGuiRect Box(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }

// Sub-parts of the bar take their right and bottom edges as outside.
bool Inside(const TGuiRect& r, TGuiPoint p) { return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom; }

// The last corner is given twice, so the quad collapses into a triangle.
void FillTriangle(TAsphyreCanvas& canvas, TPoint2 a, TPoint2 b, TPoint2 c, uint32_t color, uint32_t effect) {
    canvas.FillQuad({a, b, c, c}, SameColor4(color), effect);
}

}  // namespace

TGuiScroll::TGuiScroll(TGuiControl* parent) : TGuiControl(parent) {
    ButtonFill = MakeFill(true, 0xFFFFFFFF, 0xFFFCFCFC, 0xFFE6EBEC, 0xFFDEE5E6);
    TrackFill = MakeFill(true, 0xFFEBBCB3);
    // Runs from dark to light where ButtonFill runs from light to dark. PaintBevel takes its edge
    // colors from the fill, so a held part looks sunken without code of its own.
    PressedFill = MakeFill(true, 0xFFDEE5E6, 0xFFE6EBEC, 0xFFFFFFFF, 0xFFFCFCFC);
    SetBound(2, 16);
    SetBound(3, 100);
}

void TGuiScroll::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiScroll";
    ClassDescription = "The vertical scroll bar of a list box";
}

// A square one pixel inside the frame: a bar 16 wide gets a button of side 14 at offset 1, ending
// at 15.
TGuiRect TGuiScroll::UpButton() const {
    const TGuiRect r = AbsoluteRect();
    const int32_t w = r.Width() - 2;
    return Box(r.Left + 1, r.Top + 1, w, w);
}

// Mirrors UpButton at the lower end. In a bar of 16 by 100 it runs from 85 to 99, which leaves one
// pixel for the frame.
TGuiRect TGuiScroll::DownButton() const {
    const TGuiRect r = AbsoluteRect();
    const int32_t w = r.Width() - 2;
    return Box(r.Left + 1, r.Bottom - r.Width() + 1, w, w);
}

// The height less three squares (two buttons and the thumb) and four single-pixel gaps. For 16 by
// 100 that is 100 - 42 - 4 = 54. A bar too short for its parts gives zero or less, so test the
// result before dividing by it.
int32_t TGuiScroll::Travel() const {
    const int32_t w = BoundsRect.Width() - 2;
    return BoundsRect.Height() - 3 * w - 4;
}

// Starts one pixel below the up button and moves down by its share of Travel. With 16 by 100,
// Position 0 puts the top at 16 and Position 1 at 70; the thumb then ends at 84, one pixel above
// the down button.
TGuiRect TGuiScroll::Thumb() const {
    const TGuiRect r = AbsoluteRect();
    const int32_t w = r.Width() - 2;
    return Box(r.Left + 1, r.Top + r.Width() + RoundEven(Travel() * Position), w, w);
}

// Fills the space between the buttons exactly: from 15 to 85 in a bar of 16 by 100. It includes
// the thumb's area, so a hit on the track must also rule out the thumb.
TGuiRect TGuiScroll::Track() const {
    const TGuiRect r = AbsoluteRect();
    const int32_t w = r.Width() - 2;
    return {r.Left, r.Top + w + 1, r.Right, r.Bottom - r.Width() + 1};
}

// Keeps Position within 0 to 1. It does not call OnChange; MouseEvent does that itself.
void TGuiScroll::SetPosition(double value) { Position = std::clamp(value, 0.0, 1.0); }

void TGuiScroll::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t) {
    if (kind == mkDown && button == mbLeft) {
        // Taken before Position changes, so the paging test below compares the pointer with the
        // thumb the user pressed at, not with a moved one.
        const TGuiRect thumb = Thumb();
        UpPressed = Inside(UpButton(), point);
        DownPressed = Inside(DownButton(), point);
        ThumbPressed = Inside(thumb, point);
        const double before = Position;
        if (UpPressed) Position -= Step;
        if (DownPressed) Position += Step;
        if (Inside(Track(), point) && !ThumbPressed) {
            if (point.Y >= thumb.Bottom) Position += Page;
            else if (point.Y < thumb.Top) Position -= Page;
        }
        // The steps above may overshoot, for example 0.95 + 0.1 = 1.05, and are brought back here
        // before anyone is told.
        SetPosition(Position);
        PressPoint = point;
        // Stored after the step and the clamp, so it is the value a drag starts from and snaps
        // back to.
        PressPosition = Position;
        // A press that changes nothing, such as the down arrow at Position 1, stays silent.
        if (Position != before && OnChange) OnChange(this);
    } else if (kind == mkMove && ThumbPressed) {
        // Each move is measured from the press, not from the previous move, so rounding does not
        // build up. With a travel of 54, dragging 27 pixels down adds 0.5. The side limit is four
        // bar widths, 64 pixels for a width of 16, and the 64-bit differences cannot overflow.
        const int32_t travel = Travel();
        // Far off to the side, or with no room to travel, the thumb snaps back.
        if (int64_t(point.X) - PressPoint.X < 4 * int64_t(BoundsRect.Width()) &&
            int64_t(PressPoint.X) - point.X < 4 * int64_t(BoundsRect.Width()) && travel > 0)
            SetPosition(PressPosition + double(int64_t(point.Y) - PressPoint.Y) / travel);
        else
            Position = PressPosition;
        if (OnChange) OnChange(this);
    } else if (kind == mkUp && button == mbLeft) {
        UpPressed = DownPressed = ThumbPressed = false;
    }
}

void TGuiScroll::PaintBevel(const TGuiRect& b, const TGuiFill& fill) {
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    if (canvas == nullptr) return;
    // The first color lights the top and left edges, the third darkens the bottom and right ones.
    // The right and bottom of the rectangle lie outside it, hence the - 1 on the last pixel.
    const uint32_t light = fill.Color(0), dark = fill.Color(2);
    const float l = float(b.Left), t = float(b.Top), r = float(b.Right - 1), bottom = float(b.Bottom - 1);
    canvas->Line(l, t, r, t, light, light, DrawFx);
    canvas->Line(l, t, l, bottom, light, light, DrawFx);
    canvas->Line(l + 1, bottom, r, bottom, dark, dark, DrawFx);
    canvas->Line(r, t + 1, r, bottom, dark, dark, DrawFx);
}

void TGuiScroll::PaintButton(const TGuiRect& b, bool held, bool up) {
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    if (canvas == nullptr) return;
    // ButtonFill.Visible governs the held look too; PressedFill.Visible is not consulted.
    if (ButtonFill.Visible) {
        const TGuiFill& fill = held ? PressedFill : ButtonFill;
        GuiFillRect(b, fill.Colors, DrawFx);
        PaintBevel(b, fill);
    }
    // The arrow scales with the button by integer division: side 14 gives a margin of 2, a middle
    // of 7 and a stem 4 wide, starting (14 - 4) / 2 = 5 from the left. A held button shifts only
    // the arrow, by one pixel right and down.
    const int32_t size = b.Width(), s = size / 6, h = size / 2, k = size / 3;
    const int32_t shift = held ? 1 : 0;
    const float left = float(b.Left + shift), top = float(b.Top + shift);
    const float right = float(b.Right + shift), bottom = float(b.Bottom + shift);
    if (up) {
        FillTriangle(*canvas, {left + s, top + h}, {left + h, top + s}, {right - s, top + h}, ArrowColor, DrawFx);
        canvas->FillQuad(QuadFromRect(left + float((size - k) / 2), top + h, float(k), float(k)), SameColor4(ArrowColor),
                         DrawFx);
    } else {
        FillTriangle(*canvas, {right - s - 1, top + h}, {left + h, bottom - s - 1}, {left + s + 1, top + h}, ArrowColor,
                     DrawFx);
        canvas->FillQuad(QuadFromRect(left + float((size - k) / 2), top + float(k - 1), float(k), float(k)),
                         SameColor4(ArrowColor), DrawFx);
    }
}

void TGuiScroll::Paint() {
    const TGuiRect r = AbsoluteRect();
    const int32_t tag = TagOrZero();
    if (tag != 0) {
        PaintSkin(r, tag);
        return;
    }
    // A FrameColor with zero alpha switches off all three frames.
    const bool framed = (FrameColor >> 24) != 0;
    if (framed) GuiFrameRect(r, SameColor4(FrameColor), DrawFx);
    const TGuiRect track = Track();
    if (TrackFill.Visible) GuiFillRect(track, TrackFill.Colors, DrawFx);
    if (framed) GuiFrameRect(track, SameColor4(FrameColor), DrawFx);
    PaintButton(UpButton(), UpPressed, true);
    PaintButton(DownButton(), DownPressed, false);
    const TGuiRect thumb = Thumb();
    if (ButtonFill.Visible) {
        const TGuiFill& fill = ThumbPressed ? PressedFill : ButtonFill;
        GuiFillRect(thumb, fill.Colors, DrawFx);
        PaintBevel(thumb, fill);
    }
    if (framed) GuiFrameRect(thumb.Inset(-1, -1), SameColor4(FrameColor), DrawFx);
}

// With a skin the color fields hold image indices instead: TrackFill is the background,
// PressedFill the up button, ButtonFill the down button and ArrowColor the thumb. An index that is
// negative as a signed number, as the default ArrowColor is, draws nothing. Images keep their own
// size and are not stretched to the bar.
void TGuiScroll::PaintSkin(const TGuiRect& r, int32_t tag) {
    const TColor4 white = SameColor4(0xFFFFFFFF);
    const auto drawOwnSize = [&](int32_t index, int pattern, int32_t x, int32_t y) {
        if (TAsphyreImage* image = GuiImage(index))
            GuiDrawImage(index, pattern, float(x), float(y), float(image->VisibleWidth()), float(image->VisibleHeight()),
                         white);
    };
    drawOwnSize(int32_t(TrackFill.Color(0)), 0, r.Left, r.Top);
    // Stays 0 unless the tag is 1 and the down image exists; the thumb then runs over the full
    // height.
    int32_t buttonHeight = 0;
    if (tag == 1) {
        const int32_t upImage = int32_t(PressedFill.Color(0)), downImage = int32_t(ButtonFill.Color(0));
        drawOwnSize(upImage, UpPressed ? 1 : 0, r.Left, r.Top);
        if (TAsphyreImage* down = GuiImage(downImage)) {
            buttonHeight = down->VisibleHeight();
            drawOwnSize(downImage, DownPressed ? 1 : 0, r.Left, r.Bottom - buttonHeight);
        }
    }
    if (TAsphyreImage* thumb = GuiImage(int32_t(ArrowColor))) {
        // The down image's height is reserved at both ends. With a height of 100, buttons of 10
        // and a thumb of 20, the room is 60, so Position 0.5 puts the thumb 40 below the top.
        const int32_t y = r.Top + buttonHeight +
                          RoundEven((r.Height() - thumb->VisibleHeight() - 2 * buttonHeight) * Position);
        drawOwnSize(int32_t(ArrowColor), 0, r.Left + 1, y);
    }
}

}  // namespace tortivane
