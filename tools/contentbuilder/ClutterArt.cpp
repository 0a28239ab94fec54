/*
 * Paints small household and garden things as cairo vector shapes, centred near the origin and
 * sized by s, so the caller places them with the context's transformation. A painter works from
 * back to front, and later parts hide the seams of earlier ones. For most parts it builds a path,
 * fills it while keeping it, then strokes the outline, which clears it. The painters expect an
 * empty path at the start and leave one at the end, but they do change the source colour and often
 * the line width. Scattered shapes draw their random numbers from a seed made from s, so one size
 * gets one arrangement.
 */
#include "tools/contentbuilder/ClutterArt.h"

#include <algorithm>
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/RoomTools.h"

namespace tortivane::content {

namespace {

// Small things keep a thin line: a thick one would swallow them.
void Outline(cairo_t* cr, TArtTools& tools, double size) {
    // The width is 3 percent of the size, held between 0.9 and 2: size 40 gives 1.2, size 20 gives
    // 0.9 and size 100 gives 2. Painters pass a smaller size for details to get a finer line. The
    // stroke uses up the path.
    StrokeOutline(cr, tools.palette.Get("outline"), std::clamp(size * 0.03, 0.9, 2.0));
}

void Shine(cairo_t* cr, double x, double y, double w, double h) {
    // A corner radius of half the width turns a tall, narrow box into an upright pill.
    RoundedRectangle(cr, x, y, w, h, w / 2);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_fill(cr);
}

// A blade or a leaf: a pointed shape from (x0, y0) to the tip, `width` across its root.
void Blade(cairo_t* cr, double x0, double y0, double tipX, double tipY, double width, double bend) {
    // Both edges bend towards this midpoint, moved sideways by `bend`, and meet at the tip. The
    // width is measured along x alone, so the tip must be higher or lower than the root: at equal
    // heights the shape has no area. Only the path is built; the caller fills it.
    const double mx = (x0 + tipX) / 2 + bend, my = (y0 + tipY) / 2;
    cairo_move_to(cr, x0 - width / 2, y0);
    cairo_curve_to(cr, mx - width / 2, my, mx, my, tipX, tipY);
    cairo_curve_to(cr, mx, my, mx + width / 2, my, x0 + width / 2, y0);
    cairo_close_path(cr);
}

}  // namespace

// A tin canister with a lid and a paper label.
void PaintCanister(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    // At s = 100 the tin is 60 wide and runs from -50 to 50, with the body starting at -36.
    const double h = s, w = s * 0.6, x = -w / 2, y = -h / 2;
    RoundedRectangle(cr, x, y + h * 0.14, w, h * 0.86, w * 0.12);
    FillRounded(cr, x, x + w, colour);
    Outline(cr, tools, s);
    cairo_rectangle(cr, x, y + h * 0.42, w, h * 0.3);
    SetColour(cr, tools.palette.Get("cream"));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s * 0.6);
    cairo_arc(cr, 0, y + h * 0.57, w * 0.12, 0, 2 * Pi);
    SetColour(cr, colour.Shade(-0.3));
    cairo_fill(cr);
    // The lid stands out 5 percent on each side and ends at 18 percent of the height, below the
    // body's start at 14, so it covers the body's top edge.
    RoundedRectangle(cr, x - w * 0.05, y + h * 0.05, w * 1.1, h * 0.13, 2);
    FillVertical(cr, y + h * 0.05, y + h * 0.18, colour.Shade(0.35), colour.Shade(-0.2), true);
    Outline(cr, tools, s);
    // With y growing downwards, the angles from Pi to 2 * Pi give the upper half circle. The arc
    // is not closed, so its outline stays open where the knob meets the lid.
    cairo_arc(cr, 0, y + h * 0.05, w * 0.1, Pi, 2 * Pi);
    SetColour(cr, colour.Shade(-0.25));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s * 0.6);
    Shine(cr, x + w * 0.12, y + h * 0.22, w * 0.1, h * 0.16);
}

// A round-bellied vase.
void PaintVase(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    // The left side runs from neck to foot, and the right side repeats the same points mirrored
    // and in reverse. A change to one side needs the same change on the other, or the vase goes
    // lopsided.
    cairo_move_to(cr, -s * 0.13, -s * 0.47);
    cairo_curve_to(cr, -s * 0.12, -s * 0.3, -s * 0.36, -s * 0.2, -s * 0.34, s * 0.08);
    cairo_curve_to(cr, -s * 0.32, s * 0.32, -s * 0.2, s * 0.46, -s * 0.16, s * 0.5);
    cairo_line_to(cr, s * 0.16, s * 0.5);
    cairo_curve_to(cr, s * 0.2, s * 0.46, s * 0.32, s * 0.32, s * 0.34, s * 0.08);
    cairo_curve_to(cr, s * 0.36, -s * 0.2, s * 0.12, -s * 0.3, s * 0.13, -s * 0.47);
    cairo_close_path(cr);
    FillRounded(cr, -s * 0.35, s * 0.35, colour);
    Outline(cr, tools, s);
    cairo_new_path(cr);
    cairo_move_to(cr, -s * 0.33, s * 0.1);
    cairo_curve_to(cr, -s * 0.1, s * 0.18, s * 0.1, s * 0.18, s * 0.33, s * 0.1);
    SetColour(cr, colour.Shade(0.55));
    cairo_set_line_width(cr, s * 0.06);
    cairo_stroke(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, -s * 0.47);
    // The circle is squeezed into an ellipse, 15 by 4.5 at s = 100. The path keeps the squeezed
    // points, and restoring before the stroke keeps the outline equally thick all round.
    cairo_scale(cr, 1, 0.3);
    cairo_arc(cr, 0, 0, s * 0.15, 0, 2 * Pi);
    cairo_restore(cr);
    SetColour(cr, colour.Shade(-0.4));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s * 0.7);
    Shine(cr, -s * 0.24, -s * 0.1, s * 0.06, s * 0.2);
}

// A mug with a handle and a band round it.
void PaintMug(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    // The body is set to the left to make room for the handle: its right wall is at 0.24 s, and
    // the handle with its dark edge reaches 0.47 s, still within half the size.
    const double bw = s * 0.74, bh = s * 0.8, bx = -s * 0.5, by = -bh / 2;
    const TColour outline = tools.palette.Get("outline");
    // The handle is stroked twice, dark at 0.12 s and then coloured at 0.07 s, which leaves a dark
    // edge of 0.025 s on both sides. It comes before the body, which hides the ends of the arc.
    cairo_arc(cr, bx + bw, 0, s * 0.17, -Pi / 2, Pi / 2);
    SetColour(cr, outline);
    cairo_set_line_width(cr, s * 0.12);
    cairo_stroke(cr);
    cairo_arc(cr, bx + bw, 0, s * 0.17, -Pi / 2, Pi / 2);
    SetColour(cr, colour.Shade(-0.1));
    cairo_set_line_width(cr, s * 0.07);
    cairo_stroke(cr);
    RoundedRectangle(cr, bx, by, bw, bh, s * 0.09);
    FillRounded(cr, bx, bx + bw, colour);
    Outline(cr, tools, s);
    // One unit is left free at each side so that the band does not paint over the outline.
    cairo_rectangle(cr, bx + 1, by + bh * 0.45, bw - 2, bh * 0.13);
    SetColour(cr, tools.palette.Get("icing_white"));
    cairo_fill(cr);
    cairo_save(cr);
    // A flat dark ellipse just below the rim gives the view into the mug.
    cairo_translate(cr, bx + bw / 2, by + s * 0.03);
    cairo_scale(cr, 1, 0.16);
    cairo_arc(cr, 0, 0, bw / 2 - 1, 0, 2 * Pi);
    cairo_restore(cr);
    SetColour(cr, colour.Shade(-0.45));
    cairo_fill(cr);
    Shine(cr, bx + bw * 0.12, by + bh * 0.14, bw * 0.09, bh * 0.25);
}

// A cup standing on its saucer.
void PaintCupAndSaucer(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double h = s * 0.58;
    cairo_save(cr);
    // The saucer's centre lies 0.06 s above the lower edge, and its flattened radius is also 0.06
    // s, so it ends exactly at h / 2.
    cairo_translate(cr, 0, h / 2 - s * 0.06);
    cairo_scale(cr, 1, 0.12);
    cairo_arc(cr, 0, 0, s * 0.5, 0, 2 * Pi);
    cairo_restore(cr);
    FillRounded(cr, -s / 2, s / 2, colour.Shade(0.35));
    Outline(cr, tools, s);
    // The handle is a single dark stroke that starts inside the cup's wall, so the cup painted
    // next covers its ends.
    cairo_arc(cr, s * 0.27, -h * 0.08, s * 0.11, -Pi / 2, Pi / 2);
    SetColour(cr, tools.palette.Get("outline"));
    cairo_set_line_width(cr, s * 0.08);
    cairo_stroke(cr);
    cairo_move_to(cr, -s * 0.3, -h / 2);
    cairo_line_to(cr, s * 0.3, -h / 2);
    // The cup's foot comes down to 0.34 h, about 0.2 s, inside the saucer, which spans 0.17 s to
    // 0.29 s. That makes it stand on the saucer and not behind it.
    cairo_curve_to(cr, s * 0.3, h * 0.1, s * 0.2, h * 0.3, 0, h * 0.34);
    cairo_curve_to(cr, -s * 0.2, h * 0.3, -s * 0.3, h * 0.1, -s * 0.3, -h / 2);
    cairo_close_path(cr);
    FillRounded(cr, -s * 0.3, s * 0.3, colour);
    Outline(cr, tools, s);
    cairo_save(cr);
    cairo_translate(cr, 0, -h / 2);
    // The drink is centred on the rim line, so its upper half rounds off the straight top edge.
    cairo_scale(cr, 1, 0.15);
    cairo_arc(cr, 0, 0, s * 0.29, 0, 2 * Pi);
    cairo_restore(cr);
    SetColour(cr, tools.palette.Get("chocolate"));
    cairo_fill(cr);
}

// A tall bottle of syrup with a label and a cork.
void PaintSyrupBottle(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    // The top 0.08 s is kept for the cork, and the glass fills the rest down to s / 2.
    const double bw = s * 0.36, bh = s * 0.92, bx = -bw / 2, by = -s / 2 + s * 0.08;
    BottlePath(cr, bx, by, bw, bh, 2);
    // A little transparency lets the background show through the glass.
    FillRounded(cr, bx, bx + bw, colour.WithAlpha(0.92));
    Outline(cr, tools, s * 0.8);
    cairo_rectangle(cr, bx + bw * 0.1, by + bh * 0.58, bw * 0.8, bh * 0.22);
    SetColour(cr, tools.palette.Get("cream"));
    cairo_fill(cr);
    // The cork starts at -s / 2 and is 0.1 s high, so it reaches 0.02 s into the neck and leaves
    // no gap.
    RoundedRectangle(cr, bx + bw * 0.3, by - s * 0.08, bw * 0.4, s * 0.1, 1.5);
    SetColour(cr, tools.palette.Get("ginger"));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s * 0.6);
    Shine(cr, bx + bw * 0.16, by + bh * 0.46, bw * 0.14, bh * 0.1);
}

// Three books lying one on another.
void PaintBookStack(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double bh = s * 0.16;
    const TColour colours[] = {colour, colour.Shade(0.4), colour.Shade(-0.3)};
    const double widths[] = {1.0, 0.86, 0.92}, offsets[] = {0, 0.05, -0.03};
    for (int k = 0; k < 3; ++k) {
        // Books are laid from the bottom up: the first spans 0.08 s to 0.24 s and the third starts
        // at -0.24 s, which centres the stack. Differing widths and offsets keep the pile from
        // looking like one block.
        const double w = s * widths[k], x = -w / 2 + s * offsets[k], y = s * 0.24 - (k + 1) * bh;
        RoundedRectangle(cr, x, y, w, bh, 2);
        FillVertical(cr, y, y + bh, colours[k].Shade(0.2), colours[k].Shade(-0.1), true);
        Outline(cr, tools, s);
        // A pale strip near the right end suggests the pages; the gold mark sits near the left.
        cairo_rectangle(cr, x + w - s * 0.08, y + bh * 0.22, s * 0.06, bh * 0.56);
        SetColour(cr, tools.palette.Get("cream"));
        cairo_fill(cr);
        cairo_rectangle(cr, x + s * 0.1, y + bh * 0.4, s * 0.05, bh * 0.2);
        SetColour(cr, tools.palette.Get("gold"));
        cairo_fill(cr);
    }
}

// A lidded box tied with a ribbon.
void PaintBox(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double w = s, h = s * 0.6, x = -w / 2, y = -h / 2;
    const TColour ribbon = tools.palette.Get("icing_white");
    // The body is 0.03 s narrower than the lid on each side and starts at 20 percent of the
    // height. The lid reaches 26 percent and hides the join.
    cairo_rectangle(cr, x + s * 0.03, y + h * 0.2, w - s * 0.06, h * 0.8);
    FillVertical(cr, y, y + h, colour, colour.Shade(-0.18), true);
    Outline(cr, tools, s);
    cairo_rectangle(cr, -s * 0.05, y + h * 0.2, s * 0.1, h * 0.8);
    SetColour(cr, ribbon);
    cairo_fill(cr);
    RoundedRectangle(cr, x, y, w, h * 0.26, 2);
    FillVertical(cr, y, y + h * 0.26, colour.Shade(0.3), colour.Shade(0.05), true);
    Outline(cr, tools, s);
    // The lid has covered the upper part of the ribbon, so that piece is painted again on top of
    // it.
    cairo_rectangle(cr, -s * 0.05, y, s * 0.1, h * 0.26);
    SetColour(cr, ribbon);
    cairo_fill(cr);
}

// A jar of jam with a cloth cap tied on.
void PaintJamJar(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double h = s, w = s * 0.7, x = -w / 2, y = -h / 2;
    RoundedRectangle(cr, x, y + h * 0.2, w, h * 0.8, w * 0.16);
    FillRounded(cr, x, x + w, colour);
    Outline(cr, tools, s);
    RoundedRectangle(cr, x + w * 0.2, y + h * 0.48, w * 0.6, h * 0.26, 2);
    SetColour(cr, tools.palette.Get("cream"));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s * 0.6);
    Shine(cr, x + w * 0.1, y + h * 0.3, w * 0.08, h * 0.4);
    // The cap is 6 percent wider than the jar on each side and hangs down to 26 percent of the
    // height, hiding the jar's top edge at 20. Its two curves meet in the middle at (0, y).
    cairo_move_to(cr, x - w * 0.06, y + h * 0.26);
    cairo_curve_to(cr, x - w * 0.02, y + h * 0.08, x + w * 0.2, y, 0, y);
    cairo_curve_to(cr, x + w * 0.8, y, x + w * 1.02, y + h * 0.08, x + w * 1.06, y + h * 0.26);
    cairo_close_path(cr);
    SetColour(cr, tools.palette.Get("icing_white"));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s);
    for (int i = 0; i < 4; ++i) {
        // Four dots at 15, 38, 61 and 84 percent of the width, with the second and fourth set
        // lower to look like a scattered pattern.
        cairo_arc(cr, x + w * (0.15 + 0.23 * i), y + h * (0.12 + 0.05 * (i % 2)), w * 0.05, 0, 2 * Pi);
        SetColour(cr, colour.Shade(-0.1));
        cairo_fill(cr);
    }
    // The string crosses just above the cap's lower edge, so the cloth seems to flare out beneath
    // it. The width of at least 1 keeps it visible at small sizes.
    cairo_move_to(cr, x, y + h * 0.22);
    cairo_line_to(cr, x + w, y + h * 0.22);
    SetColour(cr, tools.palette.Get("cherry"));
    cairo_set_line_width(cr, std::max(1.0, s * 0.04));
    cairo_stroke(cr);
}

// A round biscuit tin with a patterned band.
void PaintCookieTin(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double w = s, h = s * 0.56, x = -w / 2, top = -h / 2 + s * 0.08, bottom = h / 2 - s * 0.07;
    // Builds an ellipse as wide as the tin with the vertical radius ry. Only the path is made,
    // already out of the squeezed coordinates, so fills and strokes behave as usual.
    const auto ellipse = [&](double cy, double ry) {
        cairo_save(cr);
        cairo_translate(cr, 0, cy);
        cairo_scale(cr, 1, ry / (w / 2));
        cairo_arc(cr, 0, 0, w / 2, 0, 2 * Pi);
        cairo_restore(cr);
    };
    cairo_move_to(cr, x, top);
    cairo_line_to(cr, x, bottom);
    cairo_save(cr);
    cairo_translate(cr, 0, bottom);
    cairo_scale(cr, 1, 0.14);
    // Going from Pi down to 0 passes through the lowest point, so the front edge bows downwards. A
    // plain cairo_arc would go over the top and cut into the side.
    cairo_arc_negative(cr, 0, 0, w / 2, Pi, 0);
    cairo_restore(cr);
    cairo_line_to(cr, -x, top);
    cairo_close_path(cr);
    FillRounded(cr, x, -x, colour);
    Outline(cr, tools, s);
    for (int i = 0; i < 5; ++i) {
        cairo_arc(cr, x + w * (0.14 + 0.18 * i), (top + bottom) / 2 + s * 0.04, s * 0.045, 0, 2 * Pi);
        SetColour(cr, tools.palette.Get("icing_white"));
        cairo_fill(cr);
    }
    // The lid is painted last because it has to hide the straight upper edge of the side wall.
    ellipse(top, w * 0.14);
    FillVertical(cr, top - w * 0.14, top + w * 0.14, colour.Shade(0.4), colour.Shade(0.1), true);
    Outline(cr, tools, s);
}

// A paper bag with its top folded over.
void PaintPaperBag(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double h = s, w = s * 0.64, x = -w / 2, y = -h / 2;
    cairo_move_to(cr, x + w * 0.04, y + h * 0.1);
    // Seven points alternate between 10 and 4 percent of the height and form three teeth across
    // the top. They run from 4 to 96 percent of the width, so the bag widens slightly towards the
    // bottom.
    for (int i = 0; i <= 6; ++i) cairo_line_to(cr, x + w * (0.04 + 0.92 * i / 6), y + h * (i % 2 ? 0.04 : 0.1));
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x, y + h);
    cairo_close_path(cr);
    FillRounded(cr, x, x + w, colour);
    Outline(cr, tools, s);
    cairo_rectangle(cr, x + w * 0.02, y + h * 0.16, w * 0.96, h * 0.1);
    SetColour(cr, colour.Shade(-0.18));
    cairo_fill(cr);
    cairo_arc(cr, 0, y + h * 0.58, w * 0.17, 0, 2 * Pi);
    // At three quarters opacity the round mark takes on the shading of the paper below.
    SetColour(cr, tools.palette.Get("cherry").WithAlpha(0.75));
    cairo_fill(cr);
}

// A wooden rolling pin lying down.
void PaintRollingPin(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double h = s * 0.17;
    for (const double side : {-1.0, 1.0}) {
        // The left handle spans -0.5 s to -0.33 s and the right one mirrors it. The roller,
        // painted afterwards from -0.34 s to 0.34 s, covers their inner ends.
        RoundedRectangle(cr, side < 0 ? -s * 0.5 : s * 0.33, -h * 0.3, s * 0.17, h * 0.6, h * 0.3);
        FillVertical(cr, -h * 0.3, h * 0.3, colour.Shade(0.2), colour.Shade(-0.25), true);
        Outline(cr, tools, s * 0.6);
    }
    RoundedRectangle(cr, -s * 0.34, -h / 2, s * 0.68, h, h * 0.35);
    FillVertical(cr, -h / 2, h / 2, colour.Shade(0.35), colour.Shade(-0.15), true);
    Outline(cr, tools, s * 0.6);
}

// A plate lying flat, seen from the side.
void PaintPlateFlat(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    cairo_save(cr);
    cairo_scale(cr, 1, 0.26);
    cairo_arc(cr, 0, 0, s / 2, 0, 2 * Pi);
    cairo_restore(cr);
    SetColour(cr, tools.palette.Get("icing_white"));
    cairo_fill_preserve(cr);
    Outline(cr, tools, s);
    cairo_save(cr);
    cairo_scale(cr, 1, 0.26);
    cairo_arc(cr, 0, 0, s * 0.4, 0, 2 * Pi);
    cairo_restore(cr);
    // The caller's colour appears only in this ring; the plate itself is always white. The scale
    // has been undone by now, so the ring is equally thick all round.
    SetColour(cr, colour);
    cairo_set_line_width(cr, std::max(1.2, s * 0.035));
    cairo_stroke(cr);
}

// A plump cushion with piping round it and a button in the middle.
void PaintCushion(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double w = s * 0.48, h = s * 0.28;
    // Draws the cushion's outline at k times its full size. Control points beyond the corners make
    // all four sides bulge, and the same shape at 0.8 serves for the piping.
    const auto pillow = [&](double k) {
        cairo_move_to(cr, -w * k, -h * k * 0.8);
        cairo_curve_to(cr, -w * 0.3 * k, -h * 1.1 * k, w * 0.3 * k, -h * 1.1 * k, w * k, -h * k * 0.8);
        cairo_curve_to(cr, w * 1.12 * k, -h * 0.3 * k, w * 1.12 * k, h * 0.3 * k, w * k, h * k * 0.8);
        cairo_curve_to(cr, w * 0.3 * k, h * 1.1 * k, -w * 0.3 * k, h * 1.1 * k, -w * k, h * k * 0.8);
        cairo_curve_to(cr, -w * 1.12 * k, h * 0.3 * k, -w * 1.12 * k, -h * 0.3 * k, -w * k, -h * k * 0.8);
        cairo_close_path(cr);
    };
    pillow(1);
    // The light starts from a point up and to the left and spreads to a circle round the centre,
    // so the cushion looks raised.
    cairo_pattern_t* puff = cairo_pattern_create_radial(-w * 0.2, -h * 0.3, 0, 0, 0, w * 1.1);
    AddColourStop(puff, 0, colour.Shade(0.4));
    AddColourStop(puff, 0.6, colour);
    AddColourStop(puff, 1, colour.Shade(-0.2));
    cairo_set_source(cr, puff);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(puff);
    Outline(cr, tools, s);
    // The smaller outline is only stroked, which leaves the shading inside it untouched.
    pillow(0.8);
    SetColour(cr, colour.Shade(0.5).WithAlpha(0.7));
    cairo_set_line_width(cr, std::max(0.8, s * 0.02));
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0, s * 0.045, 0, 2 * Pi);
    SetColour(cr, colour.Shade(-0.35));
    cairo_fill(cr);
}

// A tea towel hanging from its loop, striped at the end.
void PaintTowel(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double h = s, w = s * 0.55, x = -w / 2, y = -h / 2 + s * 0.08;
    // The loop is an upper half circle, painted first so that the towel covers its lower ends.
    cairo_arc(cr, 0, y, s * 0.06, Pi, 2 * Pi);
    SetColour(cr, tools.palette.Get("outline"));
    cairo_set_line_width(cr, std::max(1.0, s * 0.025));
    cairo_stroke(cr);
    cairo_move_to(cr, x + w * 0.1, y);
    cairo_line_to(cr, x + w * 0.9, y);
    // The sides swing slightly inwards near the bottom, and the towel is 80 percent as wide at the
    // top as at the hem, which makes it hang. The left side mirrors the right.
    cairo_curve_to(cr, x + w, y + h * 0.4, x + w * 0.95, y + h * 0.7, x + w, y + h * 0.9);
    cairo_line_to(cr, x, y + h * 0.9);
    cairo_curve_to(cr, x + w * 0.05, y + h * 0.7, x, y + h * 0.4, x + w * 0.1, y);
    cairo_close_path(cr);
    FillRounded(cr, x, x + w, tools.palette.Get("icing_white"));
    Outline(cr, tools, s);
    // Both stripes are gathered into one path and filled together. They stop one unit short of
    // each edge to spare the outline.
    for (const double band : {0.62, 0.74})
        cairo_rectangle(cr, x + 1, y + h * band, w - 2, h * 0.06);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// A clay pot with a leafy plant.
void PaintFlowerPot(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const TColour leaf = tools.palette.Get("meadow_dark");
    for (int i = 0; i < 7; ++i) {
        // The angles run from 0.15 Pi to 0.85 Pi. The middle leaf, i = 3, gets Pi / 2 and points
        // straight up to -0.47 s, and the others fan out to both sides.
        const double a = Pi * (0.15 + 0.7 * i / 6);
        Blade(cr, 0, s * 0.05, -std::cos(a) * s * 0.38, s * 0.05 - std::sin(a) * s * 0.52, s * 0.16, 0);
        SetColour(cr, leaf.Shade(i % 2 ? 0.2 : -0.05));
        cairo_fill_preserve(cr);
        // Leaves are edged in their own dark green, not in the common outline colour.
        StrokeOutline(cr, leaf.Shade(-0.4), std::max(0.8, s * 0.015));
    }
    cairo_move_to(cr, -s * 0.24, s * 0.08);
    cairo_line_to(cr, s * 0.24, s * 0.08);
    cairo_line_to(cr, s * 0.18, s * 0.5);
    cairo_line_to(cr, -s * 0.18, s * 0.5);
    cairo_close_path(cr);
    FillRounded(cr, -s * 0.24, s * 0.24, colour);
    Outline(cr, tools, s);
    // The rim, from 0.02 s to 0.14 s, covers the leaves' roots at 0.05 s and the pot's upper edge
    // at 0.08 s, so it has to come last.
    RoundedRectangle(cr, -s * 0.27, s * 0.02, s * 0.54, s * 0.12, 2);
    FillVertical(cr, s * 0.02, s * 0.14, colour.Shade(0.25), colour.Shade(-0.1), true);
    Outline(cr, tools, s);
}

// A tuft of grass.
void PaintGrass(cairo_t* cr, double s, const TColour& colour, TArtTools&) {
    // The fraction is cut off, so sizes that differ very little can share a tuft. The blades share
    // one sequence of draws: adding, removing or moving a draw changes those after it.
    TRandom random(static_cast<uint32_t>(s * 7));
    const double base = s * 0.4;
    for (int i = 0; i < 16; ++i) {
        const double t = (i + 0.5) / 16;
        const double x0 = -s * 0.3 + s * 0.6 * t;
        // Roots spread over 0.6 s and tips over 0.96 s, so the tuft opens like a fan. A small
        // random shift breaks up the even spacing.
        const double tipX = -s * 0.48 + s * 0.96 * t + random.Uniform(-s * 0.05, s * 0.05);
        const double tipY = base - s * random.Uniform(0.45, 0.8);
        Blade(cr, x0, base, tipX, tipY, s * 0.1, random.Uniform(-s * 0.06, s * 0.06));
        SetColour(cr, colour.Shade(random.Uniform(-0.2, 0.25)));
        cairo_fill(cr);
    }
}

// Wild flowers on their stems among leaves.
void PaintWildflowers(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    TRandom random(static_cast<uint32_t>(s * 11));
    const TColour stem = tools.palette.Get("meadow_dark");
    const double base = s * 0.5;
    for (int i = 0; i < 6; ++i) {
        const double t = (i + 0.5) / 6;
        // The leaves grow from a narrow foot, 0.2 s wide, and lean outwards to 0.84 s. They come
        // first, so stems and flowers stand in front.
        Blade(cr, -s * 0.1 + s * 0.2 * t, base, -s * 0.42 + s * 0.84 * t, base - s * random.Uniform(0.35, 0.55), s * 0.08, 0);
        SetColour(cr, stem.Shade(random.Uniform(-0.15, 0.2)));
        cairo_fill(cr);
    }
    for (int i = 0; i < 5; ++i) {
        const double hx = -s * 0.32 + s * 0.16 * i + random.Uniform(-s * 0.03, s * 0.03);
        const double hy = -s * 0.3 + random.Uniform(0, s * 0.25), r = s * random.Uniform(0.07, 0.1);
        // A stem starts at 0.3 of its flower's x, so the stems draw together at the ground: a head
        // at -0.32 s has its foot near -0.1 s.
        cairo_move_to(cr, hx * 0.3, base);
        cairo_line_to(cr, hx, hy);
        SetColour(cr, stem.Shade(-0.2));
        cairo_set_line_width(cr, std::max(0.8, s * 0.02));
        cairo_stroke(cr);
        for (int p = 0; p < 5; ++p) {
            const double a = 2 * Pi * p / 5;
            // Petals of 0.75 r sit at distance r from the middle, so neighbours overlap but a hole
            // of radius 0.25 r stays open. The yellow centre of 0.6 r closes it and is therefore
            // painted last.
            cairo_arc(cr, hx + std::cos(a) * r, hy + std::sin(a) * r, r * 0.75, 0, 2 * Pi);
            SetColour(cr, colour.Shade(i % 2 ? 0.3 : 0));
            cairo_fill(cr);
        }
        cairo_arc(cr, hx, hy, r * 0.6, 0, 2 * Pi);
        SetColour(cr, tools.palette.Get("lemon"));
        cairo_fill(cr);
    }
}

// A small round bush.
void PaintShrub(cairo_t* cr, double s, const TColour& colour, TArtTools&) {
    DrawPuff(cr, 0, s * 0.06, s * 0.26, colour);
    // Clears whatever path the puff may leave, so that the first leaf's fill cannot include it.
    cairo_new_path(cr);
    TRandom random(static_cast<uint32_t>(s * 5));
    for (int i = 0; i < 9; ++i) {
        Blade(cr, random.Uniform(-s * 0.36, s * 0.36), random.Uniform(-s * 0.12, s * 0.2), random.Uniform(-s * 0.4, s * 0.4),
              random.Uniform(-s * 0.3, s * 0.1), s * 0.06, 0);
        SetColour(cr, colour.Shade(-0.25));
        cairo_fill(cr);
    }
}

// A clump of leaves, soft and round like a tree's crown, to hang in front of a branch.
void PaintFoliage(cairo_t* cr, double s, const TColour& colour, TArtTools&) {
    TRandom random(static_cast<uint32_t>(s * 13));
    const double puffs[][3] = {{-0.28, 0.08, 0.2}, {0.27, 0.1, 0.2}, {0, -0.06, 0.25}, {-0.12, 0.16, 0.18}, {0.12, 0.18, 0.17}};
    for (const auto& p : puffs) {
        // Starts each circle on its own; otherwise a line would join it to the one before. One
        // fill for all five gives the clump a single gradient without seams.
        cairo_new_sub_path(cr);
        cairo_arc(cr, p[0] * s, p[1] * s, p[2] * s, 0, 2 * Pi);
    }
    FillVertical(cr, -s * 0.32, s * 0.36, colour.Shade(0.22), colour.Shade(-0.1));
    // Single leaves at the rim catch the light.
    for (int i = 0; i < 8; ++i) {
        // The angles run from 1.05 Pi to 1.95 Pi, across the upper half, with a little random
        // turn. The leaves start within the clump and point outwards: at i = 0, before that turn,
        // x goes from about -0.3 s to -0.43 s.
        const double a = Pi * (1.05 + 0.9 * i / 7) + random.Uniform(-0.1, 0.1);
        const double x0 = std::cos(a) * s * 0.3, y0 = std::sin(a) * s * 0.22;
        Blade(cr, x0, y0 + s * 0.04, x0 * 1.45, y0 * 1.5 - s * 0.02, s * 0.1, 0);
        SetColour(cr, colour.Shade(random.Uniform(0.05, 0.3)));
        cairo_fill(cr);
    }
}

// A few smooth stones.
void PaintPebbles(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    // Each row holds a stone's centre x and y, then its horizontal and vertical radius, as
    // fractions of s. The third stone overlaps the other two and is painted last, in a lighter
    // tone, so it lies on top.
    const double stones[][4] = {{-0.26, 0.06, 0.24, 0.17}, {0.22, 0.08, 0.27, 0.17}, {0.0, -0.06, 0.2, 0.15}};
    for (int i = 0; i < 3; ++i) {
        cairo_save(cr);
        cairo_translate(cr, stones[i][0] * s, stones[i][1] * s);
        // A unit circle is stretched to the stone's two radii. s must not be zero, since a zero
        // scale puts the cairo context into an error state.
        cairo_scale(cr, stones[i][2] * s, stones[i][3] * s);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        const TColour tone = colour.Shade(i == 1 ? -0.15 : i == 2 ? 0.2 : 0);
        FillVertical(cr, (stones[i][1] - stones[i][3]) * s, (stones[i][1] + stones[i][3]) * s, tone.Shade(0.3),
                     tone.Shade(-0.15), true);
        Outline(cr, tools, s * 0.7);
    }
}

// Reeds with bulrush heads, for a river bank.
void PaintReeds(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    const double base = s * 0.5;
    const double tips[][2] = {{-0.22, -0.46}, {-0.08, -0.5}, {0.06, -0.38}, {0.2, -0.48}, {0.28, -0.2}, {-0.3, -0.16}};
    for (int i = 0; i < 6; ++i) {
        // The roots stand 0.02 s apart while the tips spread wide, and neighbours bend in opposite
        // directions so the reeds do not look parallel.
        Blade(cr, -s * 0.06 + s * 0.02 * i, base, tips[i][0] * s, tips[i][1] * s, s * 0.06, (i % 2 ? 1 : -1) * s * 0.04);
        SetColour(cr, colour.Shade(i % 2 ? 0.2 : -0.1));
        cairo_fill(cr);
    }
    for (const double hx : {-0.1, 0.12}) {
        // The x position also shifts the height: the left head starts at -0.35 s and the right one
        // at -0.24 s.
        RoundedRectangle(cr, hx * s - s * 0.04, -s * 0.3 + hx * s * 0.5, s * 0.08, s * 0.22, s * 0.04);
        SetColour(cr, tools.palette.Get("chocolate"));
        cairo_fill_preserve(cr);
        Outline(cr, tools, s * 0.5);
    }
}

// A lily pad afloat, with a flower on one of them.
void PaintLilyPad(cairo_t* cr, double s, const TColour& colour, TArtTools& tools) {
    cairo_save(cr);
    cairo_scale(cr, 1, 0.42);
    cairo_move_to(cr, 0, 0);
    // The arc leaves out 0.35 radians on either side of straight up. With the starting point at
    // the centre, closing the path turns that gap into the notch of the leaf.
    cairo_arc(cr, 0, 0, s / 2, -Pi / 2 + 0.35, -Pi / 2 - 0.35 + 2 * Pi);
    cairo_close_path(cr);
    cairo_restore(cr);
    FillVertical(cr, -s * 0.21, s * 0.21, colour.Shade(0.25), colour.Shade(-0.15), true);
    StrokeOutline(cr, colour.Shade(-0.45), std::max(0.8, s * 0.02));
    // The flower is added after the flattening has been undone, so it stays round while the pad
    // lies flat.
    cairo_arc(cr, s * 0.18, -s * 0.02, s * 0.09, 0, 2 * Pi);
    SetColour(cr, tools.palette.Get("icing_pink"));
    cairo_fill(cr);
    cairo_arc(cr, s * 0.18, -s * 0.02, s * 0.035, 0, 2 * Pi);
    SetColour(cr, tools.palette.Get("lemon"));
    cairo_fill(cr);
}

}  // namespace tortivane::content
