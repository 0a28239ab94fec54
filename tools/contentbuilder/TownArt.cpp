// The confectionery town: rolling hills, a caramel road, cake houses, a cupcake house, a
// gingerbread house, the bakery, lollipop and candy-floss trees and candy canes.
// Buildings are placed by the middle of their base (CX, BASE) on the ground.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"
#include "tools/contentbuilder/TownParts.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

}  // namespace

// Paints a frame disc of radius 1.28 r and lays the glass disc of radius r over it, which leaves a
// ring as the frame. With r = 10 the window takes up 12.8 on every side of its centre, so callers
// must leave room for more than r.
void RoundWindow(TScene& scene, double cx, double cy, double r) {
    cairo_t* cr = scene.cr;
    cairo_arc(cr, cx, cy, r + r * 0.28, 0, 2 * Pi);
    SetColour(cr, scene.Named("window_frame"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, scene.Named("outline"), 1.2);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    // The light spot sits up and to the left of the centre, and the glow is reached at the rim of
    // the glass.
    cairo_pattern_t* glass = cairo_pattern_create_radial(cx - r * 0.3, cy - r * 0.3, 0, cx, cy, r);
    AddColourStop(glass, 0, scene.Named("window_light"));
    AddColourStop(glass, 1, scene.Named("window_glow"));
    cairo_set_source(cr, glass);
    cairo_fill(cr);
    cairo_pattern_destroy(glass);
    SetColour(cr, scene.Named("window_frame"));
    cairo_set_line_width(cr, std::max(1.5, r * 0.18));
    cairo_move_to(cr, cx - r, cy);
    cairo_line_to(cr, cx + r, cy);
    cairo_move_to(cr, cx, cy - r);
    cairo_line_to(cr, cx, cy + r);
    cairo_stroke(cr);
}

// Here x, y, w and h describe the glass; the frame lies outside them. The top is a half circle of
// diameter w, so h must be at least w / 2 for the straight sides to run downwards.
void ArchedWindow(TScene& scene, double x, double y, double w, double h) {
    cairo_t* cr = scene.cr;
    const double frame = std::max(2.0, w * 0.14);
    // A negative inset grows the shape. With w = 20 the frame is 2.8, so arch(-frame) has a radius
    // of 12.8 and reaches 2.8 beyond the glass on all sides.
    const auto arch = [&](double inset) {
        const double r = w / 2 - inset;
        cairo_new_sub_path(cr);
        // Angles grow clockwise on the screen because y points down, so Pi to 2 Pi runs from left
        // to right over the top.
        cairo_arc(cr, x + w / 2, y + w / 2, r, Pi, 2 * Pi);
        cairo_line_to(cr, x + w - inset, y + h - inset);
        cairo_line_to(cr, x + inset, y + h - inset);
        cairo_close_path(cr);
    };
    arch(-frame);
    SetColour(cr, scene.Named("window_frame"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, scene.Named("outline"), 1.2);
    arch(0);
    FillVertical(cr, y, y + h, scene.Named("window_light"), scene.Named("window_glow"));
    SetColour(cr, scene.Named("window_frame"));
    cairo_set_line_width(cr, std::max(1.5, w * 0.1));
    cairo_move_to(cr, x + w / 2, y);
    cairo_line_to(cr, x + w / 2, y + h);
    cairo_move_to(cr, x, y + h * 0.55);
    cairo_line_to(cr, x + w, y + h * 0.55);
    cairo_stroke(cr);
}

// Stands on `base`, centred on cx, with a half-round top of diameter w, so h must be at least w /
// 2. The frame is drawn as a larger door shape behind the leaf.
void Door(TScene& scene, double cx, double base, double w, double h) {
    cairo_t* cr = scene.cr;
    // `grow` widens the sides and the arch but leaves the bottom on `base`, so the frame does not
    // sink into the ground.
    const auto shape = [&](double grow) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx, base - h + w / 2, w / 2 + grow, Pi, 2 * Pi);
        cairo_line_to(cr, cx + w / 2 + grow, base);
        cairo_line_to(cr, cx - w / 2 - grow, base);
        cairo_close_path(cr);
    };
    shape(w * 0.14);
    SetColour(cr, scene.Named("window_frame"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, scene.Named("outline"), 1.2);
    shape(0);
    FillVertical(cr, base - h, base, scene.Named("door_top"), scene.Named("door_bottom"), true);
    StrokeOutline(cr, scene.Named("outline"), 1.2);
    // Planks and a golden knob.
    SetColour(cr, scene.Named("door_bottom").Shade(-0.25));
    cairo_set_line_width(cr, 1);
    // Two lines at the thirds of the width make three planks. They start w / 4 below the crown,
    // which keeps them inside the arch.
    for (int i = 1; i < 3; ++i) {
        cairo_move_to(cr, cx - w / 2 + w * i / 3, base - h + w * 0.25);
        cairo_line_to(cr, cx - w / 2 + w * i / 3, base - 1);
    }
    cairo_stroke(cr);
    cairo_arc(cr, cx + w * 0.28, base - h * 0.42, std::max(1.5, w * 0.07), 0, 2 * Pi);
    SetColour(cr, scene.Named("gold"));
    cairo_fill(cr);
}

// `bottom` is the lowest point of the fruit, so a caller can set it directly on a surface. With r
// = 10 the fruit is 20 high and the tip of the stem is 31 above `bottom`.
void Cherry(TScene& scene, double cx, double bottom, double r) {
    cairo_t* cr = scene.cr;
    // The stem starts 1.7 r up, below the fruit's top at 2 r, and is drawn first, so the fruit
    // hides its foot.
    cairo_move_to(cr, cx, bottom - r * 1.7);
    cairo_curve_to(cr, cx + r * 0.2, bottom - r * 2.6, cx + r * 0.9, bottom - r * 3.0, cx + r * 1.3, bottom - r * 3.1);
    SetColour(cr, scene.Named("stem"));
    cairo_set_line_width(cr, std::max(1.5, r * 0.25));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_arc(cr, cx, bottom - r, r, 0, 2 * Pi);
    cairo_pattern_t* shine = cairo_pattern_create_radial(cx - r * 0.35, bottom - r * 1.35, r * 0.1, cx, bottom - r, r);
    AddColourStop(shine, 0, scene.Named("cherry").Shade(0.5));
    AddColourStop(shine, 1, scene.Named("cherry"));
    cairo_set_source(cr, shine);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(shine);
    StrokeOutline(cr, scene.Named("cherry").Shade(-0.45), 1.2);
}

namespace {

// The icing cap of a tier: a flat top that runs down the sides and drips.
void IcingCap(TScene& scene, double x, double y, double w, double h, const TColour& icing, uint32_t seed) {
    cairo_t* cr = scene.cr;
    // The drip lengths come from a generator started with `seed`, so a caller varies the drips
    // through the seed alone.
    TRandom random(seed);
    const double radius = std::min(8.0, w * 0.08);
    const double base = y + h;
    // The outline runs up the left side, over the rounded top and down the right side, and then
    // returns along the drips. The loop below has to count down for this: its first drip starts at
    // the right end, where the path stands.
    cairo_move_to(cr, x, base);
    cairo_line_to(cr, x, y + radius);
    cairo_arc(cr, x + radius, y + radius, radius, Pi, 1.5 * Pi);
    cairo_arc(cr, x + w - radius, y + radius, radius, 1.5 * Pi, 2 * Pi);
    cairo_line_to(cr, x + w, base);
    // About one drip for every 16 units, but at least 3: w = 100 gives 6 drips, w = 30 gives 3
    // instead of 1.
    const int drips = std::max(3, static_cast<int>(w / 16));
    const double step = w / drips;
    for (int i = drips - 1; i >= 0; --i) {
        const double left = x + i * step, right = left + step;
        // Drips hang below the cap by 0.25 to 0.9 of its height, so a cap of h = 20 reaches 25 to
        // 38 below y. The gradient runs down to base + h to cover the longest.
        const double length = h * random.Uniform(0.25, 0.9);
        const double mid = (left + right) / 2;
        cairo_curve_to(cr, right - step * 0.1, base, mid + step * 0.38, base + length - step * 0.1, mid, base + length);
        cairo_curve_to(cr, mid - step * 0.38, base + length - step * 0.1, left + step * 0.1, base, left, base);
    }
    cairo_close_path(cr);
    FillVertical(cr, y, base + h, icing.Shade(0.35), icing.Shade(-0.05), true);
    StrokeOutline(cr, icing.Shade(-0.3), 1.3);
}

// Sets a row of dots centred on height y between x and x + w.
void Pearls(TScene& scene, double x, double y, double w, double r, const TColour& colour) {
    cairo_t* cr = scene.cr;
    // Each pearl gets 2.4 radii, which leaves a small gap. For w = 100 and r = 4 that makes 10
    // pearls, 10 apart and 8 wide; half a step stays free at either end.
    const int count = std::max(2, static_cast<int>(w / (r * 2.4)));
    for (int i = 0; i < count; ++i) {
        const double px = x + (i + 0.5) * w / count;
        // Without a new sub-path, a line would join each circle to the one before.
        cairo_new_sub_path(cr);
        cairo_arc(cr, px, y, r, 0, 2 * Pi);
    }
    SetColour(cr, colour);
    cairo_fill(cr);
}

// hill Y AMPLITUDE WAVES PHASE TOP BOTTOM [edge=COLOUR]: a rolling band down to the bottom
void Hill(TScene& scene, TLineReader& line) {
    const double y = line.Number(), amplitude = line.Number(), waves = line.Number(), phase = line.Number();
    const TColour top = scene.Colour(line);
    const TColour bottom = scene.Colour(line);
    std::string edgeWord;
    const bool hasEdge = line.TakeOption("edge", edgeWord);
    cairo_t* cr = scene.cr;
    // Adds two sines whose weights sum to 1, so the ridge stays within `amplitude` of y. The
    // second runs 1.7 times as fast, which makes the crests uneven. `waves` counts the main waves
    // across the scene; the minus sign turns a positive sine into a rise.
    const auto height = [&](double x) {
        const double t = 2 * Pi * waves * x / scene.width;
        return y - amplitude * (0.65 * std::sin(t + phase) + 0.35 * std::sin(1.7 * t + phase * 1.3));
    };
    const auto ridge = [&]() {
        // The ridge starts 2 units outside the picture, and the corners below lie outside as well,
        // so the sides of the shape do not show.
        cairo_move_to(cr, -2, height(-2));
        for (double x = 0; x <= scene.width + 2; x += 4) cairo_line_to(cr, x, height(x));
    };
    ridge();
    cairo_line_to(cr, scene.width + 2, scene.height + 2);
    cairo_line_to(cr, -2, scene.height + 2);
    cairo_close_path(cr);
    FillVertical(cr, y - amplitude, scene.height, top, bottom);
    if (hasEdge) {
        // The fill used up the path, so the ridge is built again. As an open line it puts the edge
        // colour on the crest only, not down the sides.
        ridge();
        SetColour(cr, scene.tools.palette.Parse(edgeWord, line));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
    }
}

// road X0 Y0 W0 X1 Y1 W1 COLOUR: a caramel path narrowing from (X0, Y0) to (X1, Y1)
void Road(TScene& scene, TLineReader& line) {
    const double x0 = line.Number(), y0 = line.Number(), w0 = line.Number();
    const double x1 = line.Number(), y1 = line.Number(), w1 = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    // Control points of a cubic curve. The first lies straight above the start, so the road sets
    // off vertically. From (100, 400) to (300, 200) they are (100, 290) and (280, 270).
    const double c1x = x0, c1y = y0 - (y0 - y1) * 0.55, c2x = x1 + (x0 - x1) * 0.1, c2y = y1 + (y0 - y1) * 0.35;
    constexpr int Steps = 48;
    std::vector<double> lx, ly, rx, ry;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps, u = 1 - t;
        // The point on the curve at t; dx and dy below are the curve's derivative there, which
        // gives the road's direction.
        const double px = u * u * u * x0 + 3 * u * u * t * c1x + 3 * u * t * t * c2x + t * t * t * x1;
        const double py = u * u * u * y0 + 3 * u * u * t * c1y + 3 * u * t * t * c2y + t * t * t * y1;
        const double dx = 3 * u * u * (c1x - x0) + 6 * u * t * (c2x - c1x) + 3 * t * t * (x1 - c2x);
        const double dy = 3 * u * u * (c1y - y0) + 6 * u * t * (c2y - c1y) + 3 * t * t * (y1 - c2y);
        // The floor prevents a division by zero where the derivative vanishes, as when both ends
        // are the same point.
        const double length = std::max(1e-6, std::hypot(dx, dy));
        // The width goes linearly from w0 to w1. With 80 and 20, half the width at the middle is
        // 25.
        const double half = (w0 + (w1 - w0) * t) / 2;
        // (-dy, dx) divided by the length is the unit normal. Stepping along it and against it
        // gives the two edges, so the width is measured across the road even where it bends.
        lx.push_back(px - dy / length * half);
        ly.push_back(py + dx / length * half);
        rx.push_back(px + dy / length * half);
        ry.push_back(py - dx / length * half);
    }
    cairo_move_to(cr, lx[0], ly[0]);
    // Goes out along one edge and back along the other, which closes the road into one polygon.
    for (int i = 1; i <= Steps; ++i) cairo_line_to(cr, lx[i], ly[i]);
    for (int i = Steps; i >= 0; --i) cairo_line_to(cr, rx[i], ry[i]);
    cairo_close_path(cr);
    FillVertical(cr, y1, y0, colour.Shade(0.15), colour, true);
    StrokeOutline(cr, colour.Shade(-0.25), 2);
    // Cobbles of toffee along the way.
    TRandom random(7);
    // Takes every second sample from 2 to 46, so 23 cobbles, none at the very ends. The fixed seed
    // does not depend on the road's position or colour.
    for (int i = 2; i < Steps; i += 2) {
        // A share between 0.2 and 0.8 of the way from edge to edge keeps the centre of each cobble
        // off the borders.
        const double t = random.Uniform(0.2, 0.8);
        const double px = lx[i] + (rx[i] - lx[i]) * t, py = ly[i] + (ry[i] - ly[i]) * t;
        const double size = (w0 + (w1 - w0) * i / Steps) * 0.06;
        // The scale shapes the circle into an ellipse. The path survives the restore, so the fill
        // that follows paints the ellipse without leaving the scale behind.
        cairo_save(cr);
        cairo_translate(cr, px, py);
        cairo_scale(cr, size * 1.6, size);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        SetColour(cr, colour.Shade(0.3).WithAlpha(0.8));
        cairo_fill(cr);
    }
}

// cakehouse CX BASE W H BODY ICING [tiers=1|2|3] [seed=N]
void CakeHouse(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), w = line.Number(), h = line.Number();
    const TColour body = scene.Colour(line);
    const TColour icing = scene.Colour(line);
    // The cast drops any fraction, so 2.9 counts as 2. The check below must come before the tables
    // are used, as tiers - 1 is their row.
    const int tiers = static_cast<int>(line.NumberOption("tiers", 2));
    const uint32_t seed = static_cast<uint32_t>(line.NumberOption("seed", 1));
    if (tiers < 1 || tiers > 3) line.Fail("tiers must be 1 to 3");
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");

    // Cake board.
    cairo_save(cr);
    // The board is an ellipse with radii 0.62 w and 0.045 h around the base point, so it sticks
    // out 0.12 w on each side of the house.
    cairo_translate(cr, cx, base);
    cairo_scale(cr, w * 0.62, h * 0.045);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    FillVertical(cr, base - h * 0.05, base + h * 0.05, scene.Named("board"), scene.Named("board").Shade(-0.2), true);
    StrokeOutline(cr, outline, 1.2);

    // The row is chosen by the number of tiers, the column by the tier from the bottom; unused
    // places are 0. With three tiers, w = 200 and h = 200 the tiers are 200, 148 and 100 wide and
    // 80, 54 and 36 high.
    static const double widths[3][3] = {{1.0, 0, 0}, {1.0, 0.68, 0}, {1.0, 0.74, 0.5}};
    static const double heights[3][3] = {{0.82, 0, 0}, {0.52, 0.32, 0}, {0.4, 0.27, 0.18}};
    double bottom = base;
    // Builds from the ground up. `bottom` moves to the top of each finished tier, so the next one
    // stands on it and is painted over its icing.
    for (int tier = 0; tier < tiers; ++tier) {
        const double tw = w * widths[tiers - 1][tier];
        const double th = h * heights[tiers - 1][tier];
        const double x = cx - tw / 2, top = bottom - th;
        RoundedRectangle(cr, x, top, tw, th, std::min(7.0, tw * 0.06));
        FillRounded(cr, x, x + tw, body);
        StrokeOutline(cr, outline, 1.6);
        // A band of filling peeking out between the sponge layers.
        cairo_rectangle(cr, x + 1, top + th * 0.62, tw - 2, th * 0.08);
        SetColour(cr, scene.Named("filling"));
        cairo_fill(cr);
        Pearls(scene, x, bottom - th * 0.06, tw, std::max(1.6, th * 0.04), icing.Shade(0.2));
        // Only the ground tier has a door. The upper tiers get windows alone.
        if (tier == 0) {
            const double doorW = std::max(10.0, tw * 0.18);
            Door(scene, cx, bottom - 1, doorW, th * 0.55);
            const double r = std::max(4.0, th * 0.12);
            // The door takes 0.18 of the width but at least 10, so this fails only where that
            // minimum applies: a tier 32 wide or less has no room for windows beside the door.
            if (tw > doorW * 3.2) {
                RoundWindow(scene, x + tw * 0.2, top + th * 0.55, r);
                RoundWindow(scene, x + tw * 0.8, top + th * 0.55, r);
            }
        } else {
            const double r = std::max(3.5, th * 0.17);
            // Two windows need a tier more than 8 radii wide; otherwise a single one goes in the
            // middle. With th = 40 the radius is 6.8 and the limit 54.4.
            if (tw > r * 8) {
                RoundWindow(scene, cx - tw * 0.22, top + th * 0.58, r);
                RoundWindow(scene, cx + tw * 0.22, top + th * 0.58, r);
            } else {
                RoundWindow(scene, cx, top + th * 0.58, r);
            }
        }
        // The cap juts out 2 units on each side and above. Adding the tier to the seed gives each
        // tier drips of its own: seed 1 yields 31, 32 and 33. Cap and drips end above 0.38 of the
        // tier's height, clear of the filling at 0.62.
        IcingCap(scene, x - 2, top - 2, tw + 4, th * 0.2, icing, seed * 31 + tier);
        bottom = top;
    }
    // `bottom` is now the top of the highest tier; 2 units more sink the cherry into the icing.
    Cherry(scene, cx, bottom + 2, std::max(5.0, w * 0.07));
}

// cupcakehouse CX BASE SIZE WRAPPER FROSTING
void CupcakeHouse(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), s = line.Number();
    const TColour wrapper = scene.Colour(line);
    const TColour frosting = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");

    // For s = 100 the cup is 60 wide at the base, 80 at the rim and 44 high.
    const double bottomHalf = s * 0.3, topHalf = s * 0.4, wrapTop = base - s * 0.44;
    // Pleated paper cup.
    constexpr int Pleats = 9;
    for (int i = 0; i < Pleats; ++i) {
        // The bottom and top edges are cut into the same number of parts, so the pleats fan out
        // with the slant of the cup and neighbours share an edge.
        const double b0 = cx - bottomHalf + 2 * bottomHalf * i / Pleats, b1 = cx - bottomHalf + 2 * bottomHalf * (i + 1) / Pleats;
        const double t0 = cx - topHalf + 2 * topHalf * i / Pleats, t1 = cx - topHalf + 2 * topHalf * (i + 1) / Pleats;
        cairo_move_to(cr, b0, base);
        cairo_line_to(cr, t0, wrapTop);
        cairo_line_to(cr, t1, wrapTop);
        cairo_line_to(cr, b1, base);
        cairo_close_path(cr);
        // With 9 pleats the first and the last both have an even index, so the cup is light on
        // both sides.
        SetColour(cr, i % 2 ? wrapper.Shade(-0.12) : wrapper.Shade(0.08));
        cairo_fill(cr);
    }
    // The cup is traced once more as a whole, so that only its outer edge gets the outline and not
    // every pleat.
    cairo_move_to(cr, cx - bottomHalf, base);
    cairo_line_to(cr, cx - topHalf, wrapTop);
    cairo_line_to(cr, cx + topHalf, wrapTop);
    cairo_line_to(cr, cx + bottomHalf, base);
    cairo_close_path(cr);
    StrokeOutline(cr, outline, 1.6);
    Door(scene, cx, base - 1, s * 0.16, s * 0.28);

    // Three swirls of frosting, largest at the bottom.
    struct TSwirl { double halfWidth, height; };
    const TSwirl swirls[] = {{s * 0.47, s * 0.19}, {s * 0.37, s * 0.17}, {s * 0.24, s * 0.15}};
    // `y` is the lower edge of the next swirl. The first reaches 0.04 s below the rim and hides
    // it.
    double y = wrapTop + s * 0.04;
    double windowY = 0;
    for (int i = 0; i < 3; ++i) {
        const TSwirl& swirl = swirls[i];
        RoundedRectangle(cr, cx - swirl.halfWidth, y - swirl.height, swirl.halfWidth * 2, swirl.height, swirl.height / 2);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y - swirl.height, 0, y);
        AddColourStop(gradient, 0, frosting.Shade(0.35));
        AddColourStop(gradient, 1, frosting.Shade(-0.1));
        cairo_set_source(cr, gradient);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(gradient);
        StrokeOutline(cr, frosting.Shade(-0.35), 1.4);
        // Only the height of the middle swirl is noted here. The window is drawn after the loop,
        // or the third swirl could cover part of it.
        if (i == 1) windowY = y - swirl.height / 2;
        // Moves up by less than the full height, so each swirl overlaps the one below by 22
        // percent. For s = 100 the lower edges lie 40, 54.8 and 68.1 above the base.
        y -= swirl.height * 0.78;
    }
    // Tip of the swirl.
    cairo_move_to(cr, cx - s * 0.1, y + s * 0.02);
    cairo_curve_to(cr, cx - s * 0.08, y - s * 0.08, cx + s * 0.02, y - s * 0.1, cx + s * 0.05, y - s * 0.14);
    cairo_curve_to(cr, cx + s * 0.06, y - s * 0.06, cx + s * 0.1, y - s * 0.02, cx + s * 0.1, y + s * 0.02);
    cairo_close_path(cr);
    SetColour(cr, frosting.Shade(0.2));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, frosting.Shade(-0.35), 1.4);
    RoundWindow(scene, cx, windowY, s * 0.06);
    // A few sprinkles on the frosting.
    TRandom random(static_cast<uint32_t>(cx * 7 + base));
    const TColour colours[] = {scene.Named("sprinkle_1"), scene.Named("sprinkle_2"), scene.Named("sprinkle_3"),
                               scene.Named("sprinkle_4")};
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, std::max(1.5, s * 0.018));
    // Makes 14 attempts rather than 14 sprinkles, as some are skipped. The generator was seeded
    // from cx and base, so houses in different places get different patterns.
    for (int i = 0; i < 14; ++i) {
        const double px = cx + random.Uniform(-s * 0.36, s * 0.36);
        const double py = wrapTop - random.Uniform(s * 0.05, s * 0.3);
        // Skips points beside the cone of frosting or too near the window. The allowed distance
        // from the middle shrinks with height, from 0.39 s at 0.05 s above the rim to 0.24 s at
        // 0.3 s. The window with its frame has a radius of about 0.077 s, so 0.1 s keeps the
        // sprinkles' centres off it.
        if (std::abs(px - cx) > s * (0.42 - (wrapTop - py) / s * 0.6) || std::hypot(px - cx, py - windowY) < s * 0.1)
            continue;
        const double angle = random.Uniform(0, Pi);
        cairo_move_to(cr, px - std::cos(angle) * s * 0.02, py - std::sin(angle) * s * 0.02);
        cairo_line_to(cr, px + std::cos(angle) * s * 0.02, py + std::sin(angle) * s * 0.02);
        SetColour(cr, colours[i % 4]);
        cairo_stroke(cr);
    }
    Cherry(scene, cx + s * 0.03, y - s * 0.1, s * 0.055);
}

// gingerhouse CX BASE W H
void GingerHouse(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), w = line.Number(), h = line.Number();
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    const TColour ginger = scene.Named("ginger");
    const TColour icing = scene.Named("icing_white");
    const double wallTop = base - h * 0.56, left = cx - w / 2;

    // The wall is drawn before the roof, which then overlaps its upper edge.
    cairo_rectangle(cr, left, wallTop, w, base - wallTop);
    FillRounded(cr, left, left + w, ginger);
    StrokeOutline(cr, outline, 1.6);
    // Roof: two slabs of chocolate with icing scallops along the eaves.
    const double overhang = w * 0.1, apexY = base - h;
    // The roof is a single bent band: along the upper edge over the apex, then back along a lower
    // edge. The eaves reach a tenth of the width past the walls.
    cairo_move_to(cr, left - overhang, wallTop + h * 0.05);
    cairo_line_to(cr, cx, apexY);
    cairo_line_to(cr, left + w + overhang, wallTop + h * 0.05);
    cairo_line_to(cr, left + w + overhang * 0.6, wallTop + h * 0.12);
    cairo_line_to(cr, cx, apexY + h * 0.1);
    cairo_line_to(cr, left - overhang * 0.6, wallTop + h * 0.12);
    cairo_close_path(cr);
    SetColour(cr, scene.Named("roof_choco"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Each slope is drawn from the apex outwards, with `side` mirroring it.
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * (w / 2 + overhang), ey = wallTop + h * 0.05;
        constexpr int Scallops = 6;
        cairo_move_to(cr, cx, apexY);
        for (int i = 1; i <= Scallops; ++i) {
            const double t0 = (i - 1.0) / Scallops, t1 = static_cast<double>(i) / Scallops;
            const double x0 = cx + (ex - cx) * t0, y0 = apexY + (ey - apexY) * t0;
            const double x1 = cx + (ex - cx) * t1, y1 = apexY + (ey - apexY) * t1;
            // Each scallop starts where the last one ended. Its control points hang 0.06 h below
            // the slope, which makes the curve sag by three quarters of that, 0.045 h.
            cairo_curve_to(cr, x0, y0 + h * 0.06, x1, y1 + h * 0.06, x1, y1);
        }
        SetColour(cr, icing);
        cairo_set_line_width(cr, std::max(2.5, w * 0.035));
        cairo_stroke(cr);
    }
    // Gumdrops on the ridge.
    const TColour drops[] = {scene.Named("sprinkle_1"), scene.Named("sprinkle_3"), scene.Named("sprinkle_4")};
    // A half disc, closed by a straight base, covers the point where the two rows of icing meet.
    cairo_arc(cr, cx, apexY - 2, std::max(3.0, w * 0.05), Pi, 2 * Pi);
    cairo_close_path(cr);
    SetColour(cr, drops[0]);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1);
    // Walls: a door with a candy frame, windows with icing sills.
    Door(scene, cx, base - 1, w * 0.22, h * 0.34);
    ArchedWindow(scene, left + w * 0.1, wallTop + h * 0.12, w * 0.18, h * 0.22);
    ArchedWindow(scene, left + w * 0.72, wallTop + h * 0.12, w * 0.18, h * 0.22);
    // Sets three drops near the ground below each window. The right row takes the colours in
    // reverse, so the two sides mirror each other.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, left + w * (0.1 + 0.09 * i) + w * 0.01, base - h * 0.08, std::max(2.0, w * 0.03), 0, 2 * Pi);
        SetColour(cr, drops[i]);
        cairo_fill(cr);
        cairo_arc(cr, left + w * (0.72 + 0.09 * i) + w * 0.01, base - h * 0.08, std::max(2.0, w * 0.03), 0, 2 * Pi);
        SetColour(cr, drops[2 - i]);
        cairo_fill(cr);
    }
    cairo_move_to(cr, left, wallTop + 2);
    cairo_line_to(cr, left + w, wallTop + 2);
    SetColour(cr, icing);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
}

// bakery CX BASE W H AWNING_A AWNING_B [sign=EMOJI] [roof=COLOUR]
void Bakery(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), w = line.Number(), h = line.Number();
    const TColour stripeA = scene.Colour(line);
    const TColour stripeB = scene.Colour(line);
    std::string signWord = "U+1F950", roofWord;
    // The result can be ignored, because TakeOption leaves the default word in place when no sign
    // is given. A sign that is given is checked below before anything is drawn.
    line.TakeOption("sign", signWord);
    // Shops of one shape tell apart by their roofs as well as their awnings.
    const TColour roof = line.TakeOption("roof", roofWord) ? scene.tools.palette.Parse(roofWord, line)
                                                           : scene.Named("roof_choco");
    const char32_t sign = ParseEmojiWord(signWord);
    if (sign == 0) line.Fail("not an emoji: " + signWord);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // The walls take the lower 0.7 of the height and the roof the remaining 0.3.
    const double left = cx - w / 2, wallTop = base - h * 0.7, roofTop = base - h;

    // Chimney, then the roof and walls over its foot.
    cairo_rectangle(cr, left + w * 0.7, roofTop + h * 0.02, w * 0.1, h * 0.2);
    SetColour(cr, scene.Named("brick"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.4);
    cairo_rectangle(cr, left, wallTop, w, base - wallTop);
    FillRounded(cr, left, left + w, scene.Named("bakery_wall"));
    StrokeOutline(cr, outline, 1.6);
    // The roof is a trapezoid whose eaves reach 0.06 w past the walls, while its top edge is drawn
    // in by 0.14 w.
    cairo_move_to(cr, left - w * 0.06, wallTop);
    cairo_line_to(cr, left + w * 0.14, roofTop);
    cairo_line_to(cr, left + w * 0.86, roofTop);
    cairo_line_to(cr, left + w * 1.06, wallTop);
    cairo_close_path(cr);
    FillVertical(cr, roofTop, wallTop, roof.Shade(0.15), roof, true);
    StrokeOutline(cr, outline, 1.6);
    // Roof tiles as rows of scallops.
    SetColour(cr, roof.Shade(-0.25));
    cairo_set_line_width(cr, 1.2);
    for (int row = 1; row < 4; ++row) {
        const double y = roofTop + (wallTop - roofTop) * row / 4;
        // The inset shrinks from row to row because the roof widens: 0.135 w, 0.07 w and 0.005 w.
        // The slanted edge at those heights lies at 0.09 w, 0.04 w and -0.01 w, so each row starts
        // inside it.
        const double inset = w * 0.2 * (1 - static_cast<double>(row) / 4) - w * 0.06 * row / 4;
        for (double x = left + inset; x < left + w - inset; x += w * 0.08) {
            // Keeps a line from being drawn between neighbouring scallops. Each is a half circle
            // of radius 0.04 w, and with steps of 0.08 w they touch.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w * 0.04, y - 1, w * 0.04, 0, Pi);
        }
        cairo_stroke(cr);
    }

    // Round sign with a pastry on it, between the roof and the awning.
    const double signY = wallTop + h * 0.1;
    cairo_arc(cr, cx, signY, h * 0.085, 0, 2 * Pi);
    SetColour(cr, scene.Named("sign_board"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.4);
    scene.tools.emoji.Draw(cr, sign, cx, signY, h * 0.13);

    // Shop window with the goods on display.
    const double windowTop = wallTop + h * 0.27, windowLeft = left + w * 0.08, windowW = w * 0.52, windowH = h * 0.3;
    cairo_rectangle(cr, windowLeft - 3, windowTop - 3, windowW + 6, windowH + 6);
    SetColour(cr, scene.Named("window_frame"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.2);
    cairo_rectangle(cr, windowLeft, windowTop, windowW, windowH);
    FillVertical(cr, windowTop, windowTop + windowH, scene.Named("window_light"), scene.Named("window_glow"));
    const char32_t goods[] = {0x1F370, 0x1F950, 0x1F369};
    // The goods are centred at 0.2, 0.5 and 0.8 of the window's width.
    for (int i = 0; i < 3; ++i)
        scene.tools.emoji.Draw(cr, goods[i], windowLeft + windowW * (0.2 + 0.3 * i), windowTop + windowH * 0.62,
                               windowH * 0.55);
    Door(scene, left + w * 0.8, base - 1, w * 0.2, h * 0.42);

    // Striped, scalloped awning over the window.
    const double awningTop = windowTop - h * 0.13, awningBottom = windowTop + h * 0.02;
    // The awning sticks out 0.04 w past the window on both sides. It ends at 0.64 w, short of the
    // door, which starts at 0.7 w with a frame 0.028 w wide.
    const double awningLeft = windowLeft - w * 0.04, awningW = windowW + w * 0.08;
    constexpr int Stripes = 7;
    // For w = 200 the awning is 120 wide and each stripe about 17.
    const double stripe = awningW / Stripes;
    for (int i = 0; i < Stripes; ++i) {
        const double x = awningLeft + i * stripe;
        cairo_move_to(cr, x + stripe * 0.15, awningTop);
        // The extra half unit laps under the next stripe, so no gap shows between them. Each
        // stripe is narrower at the top, and its lower end is a half circle run from right to
        // left, which leads the path back to its start.
        cairo_line_to(cr, x + stripe * 0.85 + 0.5, awningTop);
        cairo_line_to(cr, x + stripe + 0.5, awningBottom);
        cairo_arc(cr, x + stripe / 2, awningBottom, stripe / 2, 0, Pi);
        cairo_close_path(cr);
        // With 7 stripes both outer ones have the first colour.
        SetColour(cr, i % 2 ? stripeB : stripeA);
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline.WithAlpha(0.7), 1);
    }
}

// lollitree CX BASE H COLOUR_A COLOUR_B: a swirl lollipop on a stick
void LolliTree(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), h = line.Number();
    const TColour a = scene.Colour(line);
    const TColour b = scene.Colour(line);
    cairo_t* cr = scene.cr;
    // The head's centre is placed so that its top is exactly h above the base: for h = 100, r is
    // 27 and the centre lies 73 up.
    const double r = h * 0.27, cy = base - h + r;
    // The stick begins at the centre of the head; the disc drawn next covers its upper part.
    cairo_rectangle(cr, cx - h * 0.025, cy, h * 0.05, base - cy);
    FillRounded(cr, cx - h * 0.025, cx + h * 0.025, scene.Named("stick"));
    StrokeOutline(cr, scene.Named("outline"), 1);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    SetColour(cr, a);
    cairo_fill(cr);
    // The spiral runs on to 1.05 r and the shine is painted without a path, so both rely on this
    // clip to stay inside the disc. The restore lifts it again.
    cairo_save(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    cairo_clip(cr);
    constexpr int Steps = 120;
    for (int i = 0; i <= Steps; ++i) {
        const double t = static_cast<double>(i) / Steps;
        const double angle = t * 2.6 * 2 * Pi, radius = t * r * 1.05;
        const double px = cx + radius * std::cos(angle), py = cy + radius * std::sin(angle);
        if (i == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    SetColour(cr, b);
    cairo_set_line_width(cr, r * 0.2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_pattern_t* shine = cairo_pattern_create_radial(cx - r * 0.4, cy - r * 0.45, 0, cx - r * 0.4, cy - r * 0.45, r);
    cairo_pattern_add_color_stop_rgba(shine, 0, 1, 1, 1, 0.6);
    cairo_pattern_add_color_stop_rgba(shine, 1, 1, 1, 1, 0);
    cairo_set_source(cr, shine);
    cairo_paint(cr);
    cairo_pattern_destroy(shine);
    cairo_restore(cr);
    // The outline waits until the clip is gone; inside it, the outer half of the line would be cut
    // off.
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    StrokeOutline(cr, scene.Named("outline"), 1.5);
}

// flosstree CX BASE H COLOUR: a candy-floss tree on a pretzel trunk
void FlossTree(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    // The trunk tapers up to half the height, where the puffs drawn later hide its end.
    cairo_move_to(cr, cx - h * 0.05, base);
    cairo_line_to(cr, cx - h * 0.03, base - h * 0.5);
    cairo_line_to(cr, cx + h * 0.03, base - h * 0.5);
    cairo_line_to(cr, cx + h * 0.05, base);
    cairo_close_path(cr);
    FillRounded(cr, cx - h * 0.05, cx + h * 0.05, scene.Named("pretzel"));
    StrokeOutline(cr, scene.Named("outline"), 1.2);
    struct TPuff { double dx, dy, r; };
    // Offsets and radii are fractions of h, measured from the base point, with negative dy going
    // up. The highest puff reaches 0.8 + 0.16 = 0.96 h.
    static const TPuff puffs[] = {{-0.17, -0.5, 0.17}, {0.17, -0.52, 0.17}, {0, -0.62, 0.22}, {-0.12, -0.8, 0.16},
                                  {0.13, -0.78, 0.16}};
    // All circles go into one path, so a single gradient shades the whole crown. The outline still
    // follows each circle, also where they overlap, which keeps the puffs apart.
    for (const TPuff& puff : puffs) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + puff.dx * h, base + puff.dy * h, puff.r * h, 0, 2 * Pi);
    }
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx - h * 0.12, base - h * 0.8, 0, cx, base - h * 0.62, h * 0.45);
    AddColourStop(gradient, 0, colour.Shade(0.45));
    AddColourStop(gradient, 1, colour.Shade(-0.1));
    cairo_set_source(cr, gradient);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(gradient);
    StrokeOutline(cr, colour.Shade(-0.35), 1.4);
}

// candycane CX BASE H
void CandyCane(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), h = line.Number();
    cairo_t* cr = scene.cr;
    // The shaft stands on cx and the hook bends to the right, ending 2 r away. For h = 100, r is
    // 16 and the cane 7.5 thick.
    const double r = h * 0.16, width = h * 0.075;
    const auto path = [&]() {
        cairo_move_to(cr, cx, base);
        cairo_line_to(cr, cx, base - h + r);
        cairo_arc(cr, cx + r, base - h + r, r, Pi, 2 * Pi);
        cairo_line_to(cr, cx + 2 * r, base - h + r * 1.7);
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Three passes over the same line: a dark one 3 units wider, which leaves a rim of 1.5 on each
    // side, then white, then red dashes. Each stroke uses up the path, so it is built anew every
    // time.
    path();
    SetColour(cr, scene.Named("outline"));
    cairo_set_line_width(cr, width + 3);
    cairo_stroke(cr);
    path();
    SetColour(cr, scene.Named("icing_white"));
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    path();
    // Dashes and gaps are equally long, 6.75 for h = 100, and the first dash starts at the foot of
    // the cane.
    const double dashes[] = {width * 0.9, width * 0.9};
    cairo_set_dash(cr, dashes, 2, 0);
    // Dashes need flat ends. A round cap would add half the line width at both ends, 7.5 in all
    // for h = 100, and close the gaps of 6.75.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    SetColour(cr, scene.Named("cane_red"));
    cairo_stroke(cr);
}

}  // namespace

// Each key is the word that opens a scene line. The handlers read their values in the order of
// their usage lines, so a change to one of them also changes what existing scenes mean.
void AddTownCommands(TCommandTable& table) {
    table["hill"] = Hill;
    table["road"] = Road;
    table["cakehouse"] = CakeHouse;
    table["cupcakehouse"] = CupcakeHouse;
    table["gingerhouse"] = GingerHouse;
    table["bakery"] = Bakery;
    table["lollitree"] = LolliTree;
    table["flosstree"] = FlossTree;
    table["candycane"] = CandyCane;
    table["confectionery"] = Confectionery;
}

}  // namespace tortivane::content
