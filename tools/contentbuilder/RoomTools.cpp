/*
 * Paints stylised scenery onto a cairo context: halos, a moon, glowing discs, clouds or foliage, a
 * bottle outline, and whole views built from a sky kind and a view kind. PaintView looks up the
 * palette first, then works back to front: sky gradient, stars and moon or sun or clouds, then
 * land, houses, trees or water. Later fills cover earlier ones, so the order of calls is part of
 * the picture. Sizes are mostly fractions of the target rectangle, with y growing downwards.
 */
#include "tools/contentbuilder/RoomTools.h"

#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

// Unpacks 0xRRGGBB into opaque 0 to 1 channels: 0x7CC8F2 gives 124/255, 200/255 and 242/255, about
// 0.49, 0.78 and 0.95.
TColour Hex(uint32_t rgb) {
    return {((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0, 1};
}

}  // namespace

// Matching is exact, and the colours are positional, so a reordering must be made in all three
// lists alike.
TSkyColours SkyColours(const std::string& kind) {
    if (kind == "day")
        return {Hex(0x7CC8F2), Hex(0xB9E4F7), Hex(0xFFF0DA), Hex(0x8FD47A), Hex(0x6FC3E8), Hex(0xF2B48C), Hex(0xFFF4C2)};
    if (kind == "dusk")
        return {Hex(0x6C5BA8), Hex(0xF59AAE), Hex(0xFFD08A), Hex(0x6E9E6A), Hex(0x8E86C8), Hex(0x8E5A7A), Hex(0xFFD36B)};
    if (kind == "night")
        return {Hex(0x1E2458), Hex(0x38407E), Hex(0x6A5E9A), Hex(0x3C5E58), Hex(0x3A4A8A), Hex(0x4A3E6A), Hex(0xFFD36B)};
    throw TContentError("unknown sky: " + kind);
}

void DrawHalo(cairo_t* cr, double cx, double cy, double r, const TColour& colour) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        // Alpha falls with the square of the distance left to the rim: a colour with alpha 0.35
        // has 0.0875 halfway out and 0 at r, so the halo ends without a visible edge.
        AddColourStop(gradient, t, colour.WithAlpha(colour.a * (1 - t) * (1 - t)));
    }
    cairo_set_source(cr, gradient);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// Only adds a closed outline to the current path; filling or stroking is up to the caller. The
// base sits foot above y + h: with h = 100 and foot = 10, the shoulders end at y + 48 and the base
// lies at y + 90.
void BottlePath(cairo_t* cr, double x, double y, double w, double h, double foot) {
    cairo_move_to(cr, x + w * 0.36, y);
    cairo_line_to(cr, x + w * 0.64, y);
    cairo_line_to(cr, x + w * 0.64, y + h * 0.3);
    cairo_curve_to(cr, x + w, y + h * 0.36, x + w, y + h * 0.4, x + w, y + h * 0.48);
    cairo_line_to(cr, x + w, y + h - foot);
    cairo_line_to(cr, x, y + h - foot);
    cairo_line_to(cr, x, y + h * 0.48);
    cairo_curve_to(cr, x, y + h * 0.4, x, y + h * 0.36, x + w * 0.36, y + h * 0.3);
    cairo_close_path(cr);
}

void DrawMoon(cairo_t* cr, double cx, double cy, double r) {
    DrawHalo(cr, cx, cy, r * 3, TColour{1, 0.95, 0.7, 0.35});
    cairo_save(cr);
    // The group keeps the CLEAR operator below from erasing the sky and halo already drawn; it
    // cuts only the disc held in the group. Popping the group also brings back the earlier
    // operator for the paint.
    cairo_push_group(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    cairo_set_source_rgb(cr, 1, 0.96, 0.75);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    // The cutter reaches about 1.34r from the moon's centre towards the upper right, past the rim,
    // which leaves an open crescent at the lower left.
    cairo_arc(cr, cx + r * 0.45, cy - r * 0.2, r * 0.85, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pop_group_to_source(cr);
    cairo_paint(cr);
    cairo_restore(cr);
}

void DrawGlowDisc(cairo_t* cr, double cx, double cy, double r, const TColour& colour) {
    // The halo takes a fixed alpha of 0.5, whatever alpha the colour carries, and goes first so
    // that the disc lies on top.
    DrawHalo(cr, cx, cy, r * 2.6, colour.WithAlpha(0.5));
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    SetColour(cr, colour.Shade(0.4));
    cairo_fill(cr);
}

void DrawPuff(cairo_t* cr, double cx, double cy, double r, const TColour& colour) {
    const double offsets[][3] = {{-0.9, 0.25, 0.7}, {0.9, 0.25, 0.7}, {0, 0, 1}, {-0.45, -0.45, 0.72}, {0.5, -0.4, 0.68}};
    for (const auto& o : offsets) {
        // Without a new sub-path, cairo_arc would join each circle to the previous one with a
        // straight line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + o[0] * r, cy + o[1] * r, o[2] * r, 0, 2 * Pi);
    }
    // The circles span cy - 1.17r to cy + r, so this gradient range covers the whole puff.
    FillVertical(cr, cy - r * 1.2, cy + r, colour.Shade(0.3), colour.Shade(-0.08));
}

// The sky and land seen through a window or an opening.
void PaintView(TScene& scene, const std::string& sky, const std::string& view, double x, double y, double w, double h) {
    cairo_t* cr = scene.cr;
    TSkyColours colours = SkyColours(sky);
    cairo_rectangle(cr, x, y, w, h);
    FillVertical(cr, y, y + h, colours.top, colours.bottom);
    if (sky == "night") {
        TRandom random(static_cast<uint32_t>(x + y));
        // Star count grows with area, plus three for tiny openings: 200 by 150 gives 60 + 3 = 63.
        for (int i = 0; i < int(w * h / 500) + 3; ++i) {
            cairo_arc(cr, x + random.Uniform(0, w), y + random.Uniform(0, h * 0.6), random.Uniform(0.6, 1.5), 0, 2 * Pi);
            cairo_set_source_rgba(cr, 1, 1, 0.85, random.Uniform(0.5, 1));
            cairo_fill(cr);
        }
        DrawMoon(cr, x + w * 0.72, y + h * 0.25, std::min(w, h) * 0.1);
    } else if (sky == "dusk") {
        DrawGlowDisc(cr, x + w * 0.3, y + h * 0.62, std::min(w, h) * 0.14, TColour{1, 0.8, 0.45, 1});
    } else {
        DrawPuff(cr, x + w * 0.3, y + h * 0.25, std::min(w, h) * 0.12, TColour{1, 1, 1, 0.95});
        DrawPuff(cr, x + w * 0.75, y + h * 0.15, std::min(w, h) * 0.08, TColour{1, 1, 1, 0.9});
    }
    const TColour land = colours.land;
    if (view == "hills" || view == "garden" || view == "town") {
        const auto hill = [&](double top, double amplitude, double phase, const TColour& colour) {
            cairo_move_to(cr, x, y + h);
            // Steps of 3 running to x + w + 2 make the last point land no more than 1 short of the
            // right edge. The sine covers 5 radians across the width, and amplitude is subtracted
            // because y grows downwards.
            for (double px = x; px <= x + w + 2; px += 3)
                cairo_line_to(cr, px, y + h * top - amplitude * std::sin((px - x) / w * 5 + phase));
            cairo_line_to(cr, x + w, y + h);
            cairo_close_path(cr);
            SetColour(cr, colour);
            cairo_fill(cr);
        };
        hill(0.7, h * 0.05, 1.0, land.Shade(0.25));
        if (view == "town") {
            TRandom random(static_cast<uint32_t>(x * 3 + w));
            for (double px = x + 4; px < x + w - 8; px += random.Uniform(w * 0.14, w * 0.22)) {
                const double bw = random.Uniform(w * 0.1, w * 0.16), bh = random.Uniform(h * 0.15, h * 0.3);
                // The far hill's edge lies between 0.65h and 0.75h, so a base at 0.8h leaves no
                // sky under the houses. The near hill, drawn afterwards, rises no higher than
                // 0.8h.
                const double base = y + h * 0.8;
                cairo_rectangle(cr, px, base - bh, bw, bh);
                cairo_move_to(cr, px - 2, base - bh);
                cairo_line_to(cr, px + bw / 2, base - bh - bw * 0.5);
                cairo_line_to(cr, px + bw + 2, base - bh);
                cairo_close_path(cr);
                SetColour(cr, colours.town.Shade(random.Uniform(-0.1, 0.15)));
                cairo_fill(cr);
                cairo_rectangle(cr, px + bw * 0.35, base - bh * 0.6, bw * 0.3, bh * 0.25);
                SetColour(cr, colours.windowLight);
                cairo_fill(cr);
            }
        }
        hill(0.84, h * 0.04, 2.6, land);
        if (view == "garden") {
            for (int i = 0; i < 3; ++i) {
                const double tx = x + w * (0.2 + 0.3 * i), ty = y + h * 0.8;
                cairo_rectangle(cr, tx - 1.5, ty - h * 0.1, 3, h * 0.12);
                SetColour(cr, TColour{0.45, 0.28, 0.16, 1});
                cairo_fill(cr);
                // Drawn after the trunk so that the foliage overlaps its top.
                DrawPuff(cr, tx, ty - h * 0.12, w * 0.08, land.Shade(-0.15));
            }
        }
    } else if (view == "river") {
        cairo_rectangle(cr, x, y + h * 0.62, w, h * 0.38);
        FillVertical(cr, y + h * 0.62, y + h, colours.water.Shade(0.2), colours.water);
        for (int i = 0; i < 6; ++i) {
            const double ry = y + h * (0.68 + 0.05 * i);
            // The remainder staggers the ripples, starting at 0.10w, 0.23w and 0.36w before
            // repeating; all six share one stroke.
            cairo_move_to(cr, x + w * (0.1 + 0.13 * (i % 3)), ry);
            cairo_rel_line_to(cr, w * 0.2, 0);
        }
        SetColour(cr, TColour{1, 1, 1, 0.5});
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
        cairo_move_to(cr, x, y + h * 0.62);
        // The far bank goes over the water: it peaks at 0.55h, then dips to about 0.64h at the
        // right, slightly below the 0.62h waterline.
        for (double px = x; px <= x + w + 2; px += 3) cairo_line_to(cr, px, y + h * 0.6 - h * 0.05 * std::sin((px - x) / w * 4));
        cairo_line_to(cr, x + w, y + h * 0.62);
        cairo_close_path(cr);
        SetColour(cr, land);
        cairo_fill(cr);
    } else if (view != "sky") {
        // An unknown view is found only here, after the sky has been painted, so the scene is
        // already changed when this throws.
        throw TContentError("unknown window view: " + view);
    }
}

}  // namespace tortivane::content
