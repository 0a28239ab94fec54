/*
 * Draws small props for a scene with cairo and looks them up by name. Seven painters are defined
 * here; the table near the end pairs them and further painters with a name, half extents at size 1
 * and a fallback palette colour. FindPaintedProp searches that table and returns an entry, whose
 * function pointer then does the painting. The painters share one contract: the prop is centred on
 * the origin and scales with its size. They keep no state between calls, though some leave pen
 * settings such as the line cap changed in the context.
 */
#include "tools/contentbuilder/PropArt.h"

#include <algorithm>
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ClutterArt.h"
#include "tools/contentbuilder/RoomTools.h"

namespace tortivane::content {

namespace {

// The cook school's golden ticket: a stub with notched ends, a cupcake seal and stars.
void PaintTicket(cairo_t* cr, double size, const TColour&, TArtTools& tools) {
    // Everything hangs on the size: at 100 the ticket is 100 by 56 and the notch radius is 8.96.
    // The scene's colour is ignored, since the gold comes from the palette.
    const double w = size, h = size * 0.56, r = h * 0.16;
    const double x = -w / 2, y = -h / 2;
    const auto outline = [&]() {
        cairo_new_path(cr);
        cairo_move_to(cr, x + r, y);
        cairo_line_to(cr, x + w - r, y);
        // The notches bite inwards because cairo_arc_negative runs with falling angles while the
        // outline goes clockwise. At this corner the arc goes from Pi (left of the corner) to Pi /
        // 2 (below it), cutting the corner out; plain cairo_arc would take the long way round
        // outside the ticket.
        cairo_arc_negative(cr, x + w, y, r, Pi, Pi / 2);
        cairo_line_to(cr, x + w, y + h / 2 - r);
        cairo_arc_negative(cr, x + w, y + h / 2, r, -Pi / 2, Pi / 2);
        cairo_line_to(cr, x + w, y + h - r);
        cairo_arc_negative(cr, x + w, y + h, r, -Pi / 2, Pi);
        cairo_line_to(cr, x + r, y + h);
        cairo_arc_negative(cr, x, y + h, r, 0, -Pi / 2);
        cairo_line_to(cr, x, y + h / 2 + r);
        cairo_arc_negative(cr, x, y + h / 2, r, Pi / 2, -Pi / 2);
        cairo_line_to(cr, x, y + r);
        cairo_arc_negative(cr, x, y, r, Pi / 2, 0);
        cairo_close_path(cr);
    };
    const TColour gold = tools.palette.Get("gold");
    outline();
    cairo_pattern_t* shine = cairo_pattern_create_linear(x, y, x + w, y + h);
    AddColourStop(shine, 0, gold.Shade(0.55));
    AddColourStop(shine, 0.45, gold);
    AddColourStop(shine, 0.55, gold.Shade(0.35));
    AddColourStop(shine, 1, gold.Shade(-0.2));
    cairo_set_source(cr, shine);
    cairo_fill_preserve(cr);
    // The context holds its own reference to its source, so this drops just the one taken at
    // creation; without it the pattern would leak.
    cairo_pattern_destroy(shine);
    StrokeOutline(cr, tools.palette.Get("outline"), std::max(1.5, size * 0.025));
    // Perforation between the stub and the body.
    const double dashes[] = {h * 0.06, h * 0.06};
    // The dash pattern stays in the context until it is cleared, so the reset after this stroke
    // keeps the frame below, and whatever is drawn later, in solid lines.
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_move_to(cr, x + w * 0.7, y + h * 0.08);
    cairo_line_to(cr, x + w * 0.7, y + h * 0.92);
    SetColour(cr, gold.Shade(-0.45));
    cairo_set_line_width(cr, std::max(1.2, size * 0.02));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    RoundedRectangle(cr, x + w * 0.08, y + h * 0.16, w * 0.56, h * 0.68, h * 0.1);
    SetColour(cr, gold.Shade(-0.35));
    cairo_set_line_width(cr, std::max(1.0, size * 0.015));
    cairo_stroke(cr);
    // The cupcake sits at 0.36 of the width, the middle of the frame that runs from 0.08 to 0.64;
    // the star sits at 0.85, halfway between the perforation at 0.7 and the right edge.
    tools.emoji.Draw(cr, U'\U0001F9C1', x + w * 0.36, y + h * 0.5, h * 0.62);
    tools.emoji.Draw(cr, U'\u2B50', x + w * 0.85, y + h * 0.5, h * 0.36);
}

// Bunting on a string, hung across a room at the top.
void PaintGarland(cairo_t* cr, double size, const TColour&, TArtTools& tools) {
    const double w = size, sag = size * 0.08, flag = size * 0.06;
    // Flag width grows with the size, so the count is the same for any positive size: 1 / (0.06 *
    // 1.4) is 11.9, cut to 11.
    const int flags = std::max(3, static_cast<int>(w / (flag * 1.4)));
    // A point of the hanging string for t from 0 to 1, a parabola centred on the origin: the ends
    // lie at -sag / 2 and the middle, where 4 * t * (1 - t) is 1, at +sag / 2.
    const auto point = [&](double t, double& px, double& py) {
        px = -w / 2 + w * t;
        py = -sag / 2 + sag * 4 * t * (1 - t);
    };
    const char* names[] = {"bunting_1", "bunting_2", "bunting_3", "bunting_4"};
    for (int i = 0; i < flags; ++i) {
        double ax, ay, bx, by, mx, my;
        // A flag fills its slot from 0.12 to 0.88, which leaves a gap of about a quarter of a slot
        // between neighbours. Both top corners lie on the string's curve, so the flags tilt with
        // the sag.
        point((i + 0.12) / flags, ax, ay);
        point((i + 0.88) / flags, bx, by);
        point((i + 0.5) / flags, mx, my);
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, mx, my + flag * 1.3);
        cairo_close_path(cr);
        const TColour colour = tools.palette.Get(names[i % 4]);
        FillVertical(cr, ay, my + flag * 1.3, colour.Shade(0.2), colour.Shade(-0.1), true);
        StrokeOutline(cr, colour.Shade(-0.35), 1);
    }
    // The string comes after the flags so that it runs over their top edges. It starts at the
    // curve's point for t = 0 and follows it in 40 short straight pieces.
    cairo_move_to(cr, -w / 2, -sag / 2);
    for (int i = 1; i <= 40; ++i) {
        double px, py;
        point(i / 40.0, px, py);
        cairo_line_to(cr, px, py);
    }
    SetColour(cr, tools.palette.Get("bunting_string"));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
}

// Curls of steam rising from a pot or a cup.
void PaintSteam(cairo_t* cr, double size, const TColour&, TArtTools&) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 3; ++i) {
        // The curls stand at -0.25, 0 and 0.25 of the size. Two joined curves sway left, then
        // right, on the way up from 0.45 to -0.48, and the round cap adds half the line width,
        // 0.05 of the size, at both ends.
        const double x = size * (-0.25 + 0.25 * i);
        cairo_move_to(cr, x, size * 0.45);
        cairo_curve_to(cr, x - size * 0.2, size * 0.2, x + size * 0.2, 0, x, -size * 0.2);
        cairo_curve_to(cr, x - size * 0.15, -size * 0.3, x + size * 0.1, -size * 0.42, x, -size * 0.48);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        cairo_set_line_width(cr, size * 0.1);
        cairo_stroke(cr);
    }
}

// A cobweb spun in a corner.
void PaintCobweb(cairo_t* cr, double size, const TColour&, TArtTools&) {
    const double r = size / 2;
    cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
    cairo_set_line_width(cr, std::max(1.0, size * 0.012));
    for (int i = 0; i < 8; ++i) {
        const double a = 2 * Pi * i / 8;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, std::cos(a) * r, std::sin(a) * r);
    }
    // The eight spokes are stroked as one path, so the half-transparent white does not build up
    // where they meet in the middle.
    cairo_stroke(cr);
    for (int ring = 1; ring <= 4; ++ring) {
        // Dividing by 4.5 instead of 4 lets the spokes stick out past the last ring: at size 90
        // the spokes are 45 long and the rings stand at 10, 20, 30 and 40.
        const double rr = r * ring / 4.5;
        for (int i = 0; i < 8; ++i) {
            const double a0 = 2 * Pi * i / 8, a1 = 2 * Pi * (i + 1) / 8, am = (a0 + a1) / 2;
            if (i == 0) cairo_move_to(cr, std::cos(a0) * rr, std::sin(a0) * rr);
            // Both control points share one spot at 0.8 of the ring's radius, midway between two
            // spokes, which pulls the thread inwards: its middle lies at about 0.83 of the radius,
            // where a straight thread would be at 0.92. The curve starts from the current point,
            // so a ring needs a single move_to.
            cairo_curve_to(cr, std::cos(am) * rr * 0.8, std::sin(am) * rr * 0.8, std::cos(am) * rr * 0.8,
                           std::sin(am) * rr * 0.8, std::cos(a1) * rr, std::sin(a1) * rr);
        }
        cairo_stroke(cr);
    }
}

// A tall glass jar of sweets with a knobbed lid.
void PaintCandyJar(cairo_t* cr, double size, const TColour& lid, TArtTools& tools) {
    const double w = size * 0.62, h = size * 0.82, x = -w / 2, y = -size / 2 + size * 0.16;
    const TColour outline = tools.palette.Get("outline");
    const char* sweets[] = {"strawberry", "lemon", "mint", "blueberry", "lilac", "raspberry"};
    cairo_save(cr);
    RoundedRectangle(cr, x, y, w, h, w * 0.2);
    // Sweets are placed up to the walls and a little below the bottom (0.3 + 0.75 is 1.05 of the
    // height), so the clip has to trim them to the jar. Clipping uses up the path, which is why
    // the jar is traced again after the restore.
    cairo_clip(cr);
    // The seed is taken from the size alone, so jars of one size start from the same random
    // sequence.
    TRandom random(static_cast<uint32_t>(size));
    for (int i = 0; i < 26; ++i) {
        const double px = x + random.Uniform(0, w), py = y + h * 0.3 + random.Uniform(0, h * 0.75);
        cairo_arc(cr, px, py, size * 0.06, 0, 2 * Pi);
        const TColour colour = tools.palette.Get(sweets[i % 6]);
        FillVertical(cr, py - size * 0.06, py + size * 0.06, colour.Shade(0.35), colour.Shade(-0.1));
    }
    cairo_restore(cr);
    RoundedRectangle(cr, x, y, w, h, w * 0.2);
    // The pale glass goes over the sweets at low opacity, so they look as if they stand behind it;
    // the highlight and the lid must follow it.
    cairo_set_source_rgba(cr, 0.85, 0.95, 1, 0.3);
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, std::max(1.2, size * 0.015));
    cairo_rectangle(cr, x + w * 0.12, y + h * 0.12, w * 0.1, h * 0.7);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.6);
    cairo_fill(cr);
    RoundedRectangle(cr, x - w * 0.04, y - size * 0.08, w * 1.08, size * 0.1, 4);
    FillVertical(cr, y - size * 0.08, y + size * 0.02, lid.Shade(0.3), lid.Shade(-0.15), true);
    StrokeOutline(cr, outline, std::max(1.2, size * 0.015));
    cairo_arc(cr, 0, y - size * 0.1, size * 0.05, 0, 2 * Pi);
    SetColour(cr, lid.Shade(0.2));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, std::max(1.0, size * 0.012));
}

// A plump sack of flour tied at the neck.
void PaintSack(cairo_t* cr, double size, const TColour& colour, TArtTools& tools) {
    // Heights are given as fractions of h measured up from the base, so base - h * 0.84 is the
    // tied neck and base - h the open top.
    const double w = size * 0.86, h = size, base = size / 2;
    const TColour cloth = colour.Shade(-0.12);
    cairo_move_to(cr, -w * 0.15, base - h);
    cairo_curve_to(cr, -w * 0.2, base - h * 0.8, -w * 0.55, base - h * 0.65, -w * 0.5, base - h * 0.3);
    cairo_curve_to(cr, -w * 0.48, base, -w * 0.3, base, 0, base);
    cairo_curve_to(cr, w * 0.3, base, w * 0.48, base, w * 0.5, base - h * 0.3);
    cairo_curve_to(cr, w * 0.55, base - h * 0.65, w * 0.2, base - h * 0.8, w * 0.15, base - h);
    cairo_close_path(cr);
    FillRounded(cr, -w / 2, w / 2, cloth);
    StrokeOutline(cr, tools.palette.Get("outline"), std::max(1.2, size * 0.015));
    cairo_move_to(cr, -w * 0.17, base - h * 0.84);
    cairo_line_to(cr, w * 0.17, base - h * 0.84);
    SetColour(cr, tools.palette.Get("cherry"));
    cairo_set_line_width(cr, std::max(2.0, size * 0.03));
    cairo_stroke(cr);
    // Flour dusting the top, and a wheat ear on the front.
    cairo_arc(cr, 0, base - h * 0.93, w * 0.12, Pi, 2 * Pi);
    SetColour(cr, tools.palette.Get("icing_white"));
    cairo_fill(cr);
    cairo_set_line_width(cr, std::max(1.5, size * 0.02));
    cairo_move_to(cr, 0, base - h * 0.12);
    cairo_line_to(cr, 0, base - h * 0.55);
    for (int k = 0; k < 4; ++k) {
        // The four pairs of grains start at 0.28, 0.35, 0.42 and 0.49 of the height and rise by
        // 0.06, so the last pair ends at 0.55, where the stem ends too.
        const double ky = base - h * (0.28 + 0.07 * k);
        cairo_move_to(cr, 0, ky);
        cairo_line_to(cr, -w * 0.09, ky - h * 0.06);
        cairo_move_to(cr, 0, ky);
        cairo_line_to(cr, w * 0.09, ky - h * 0.06);
    }
    SetColour(cr, cloth.Shade(-0.45));
    cairo_stroke(cr);
}

// A slatted wooden crate seen from the front.
void PaintCrate(cairo_t* cr, double size, const TColour& colour, TArtTools& tools) {
    const double w = size, h = size * 0.7, x = -w / 2, y = -h / 2;
    const TColour wood = colour.Shade(0.15);
    const TColour outline = tools.palette.Get("outline");
    for (int i = 0; i < 3; ++i) {
        const double sy = y + h * i / 3;
        // The slat is inset by fixed pixels, not by a share of the size: at size 100 a slot is
        // 23.3 high and the slat 20.3. The height h / 3 - 3 is positive only for sizes above about
        // 12.9.
        RoundedRectangle(cr, x, sy + 1, w, h / 3 - 3, 2);
        FillVertical(cr, sy, sy + h / 3, wood.Shade(0.15), wood.Shade(-0.1), true);
        StrokeOutline(cr, outline, std::max(1.0, size * 0.012));
    }
    // The two posts are drawn after the slats because they cover the slats' ends.
    for (const double px : {x + 2, x + w - size * 0.1 - 2}) {
        cairo_rectangle(cr, px, y - 2, size * 0.1, h + 2);
        SetColour(cr, wood.Shade(-0.2));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, std::max(1.0, size * 0.012));
    }
}

// The half extents are multiplied by the size and include the outline, hence values just over 0.5.
// A crate of size 200 is listed with 102 to either side and 74 up and down; it paints 70, plus 2
// for the posts and 1.2 for half their outline. A painter that grows needs its numbers raised with
// it.
const TPaintedProp PaintedProps[] = {
    {"ticket", PaintTicket, 0.52, 0.3, "gold"},
    {"garland", PaintGarland, 0.51, 0.16, "bunting_1"},
    {"steam", PaintSteam, 0.4, 0.52, "icing_white"},
    {"cobweb", PaintCobweb, 0.51, 0.51, "icing_white"},
    {"candyjar", PaintCandyJar, 0.36, 0.55, "raspberry"},
    {"sack", PaintSack, 0.48, 0.52, "vanilla"},
    {"crate", PaintCrate, 0.51, 0.37, "ginger"},
    {"canister", PaintCanister, 0.34, 0.52, "blueberry"},
    {"vase", PaintVase, 0.37, 0.52, "mint"},
    {"mug", PaintMug, 0.52, 0.42, "strawberry"},
    {"cupandsaucer", PaintCupAndSaucer, 0.52, 0.32, "icing_pink"},
    {"syrup", PaintSyrupBottle, 0.21, 0.52, "raspberry"},
    {"bookstack", PaintBookStack, 0.52, 0.3, "blueberry"},
    {"box", PaintBox, 0.52, 0.32, "icing_pink"},
    {"jamjar", PaintJamJar, 0.4, 0.52, "raspberry"},
    {"cookietin", PaintCookieTin, 0.52, 0.34, "blueberry"},
    {"paperbag", PaintPaperBag, 0.35, 0.52, "cream_dark"},
    {"rollingpin", PaintRollingPin, 0.52, 0.11, "ginger"},
    {"plateflat", PaintPlateFlat, 0.52, 0.15, "blueberry"},
    {"cushion", PaintCushion, 0.52, 0.3, "strawberry"},
    {"towel", PaintTowel, 0.3, 0.52, "raspberry"},
    {"flowerpot", PaintFlowerPot, 0.42, 0.52, "brick"},
    {"grass", PaintGrass, 0.52, 0.42, "meadow_dark"},
    {"wildflowers", PaintWildflowers, 0.47, 0.52, "strawberry"},
    {"shrub", PaintShrub, 0.52, 0.42, "meadow_dark"},
    {"foliage", PaintFoliage, 0.52, 0.4, "hill_mid_bottom"},
    {"pebbles", PaintPebbles, 0.52, 0.26, "cloud_shade"},
    {"reeds", PaintReeds, 0.36, 0.52, "stem"},
    {"lilypad", PaintLilyPad, 0.52, 0.24, "meadow_dark"},
};

}  // namespace

// The result points into the static table, so it stays valid for the whole run and must not be
// freed. The match is exact and case-sensitive, and the first of two equal names would win.
const TPaintedProp* FindPaintedProp(const std::string& name) {
    for (const TPaintedProp& prop : PaintedProps)
        if (name == prop.name) return &prop;
    return nullptr;
}

}  // namespace tortivane::content
