// Pictures of the interface: the pointer, the side panel of the play modes and the map button.
#include <cmath>
#include <string>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

// The pointer outline in a 32 x 32 box with its tip, the hotspot, at the top-left pixel.
void ArrowPath(cairo_t* cr) {
    cairo_move_to(cr, 1.2, 1.2);
    cairo_line_to(cr, 1.2, 25.5);
    cairo_line_to(cr, 7.4, 19.6);
    cairo_line_to(cr, 11.6, 29.0);
    cairo_line_to(cr, 16.4, 26.8);
    cairo_line_to(cr, 12.3, 17.8);
    cairo_line_to(cr, 20.8, 17.8);
    cairo_close_path(cr);
}

// cursor: a candy-striped arrow
void Cursor(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const double scale = std::min(scene.width, scene.height) / 32.0;
    cairo_scale(cr, scale, scale);

    // A soft shadow down and to the right, so the pointer reads on light and dark scenes.
    {
        const TSurface mask(CAIRO_FORMAT_A8, scene.width, scene.height);
        {
            const TContext context(mask);
            cairo_scale(context.Get(), scale, scale);
            cairo_translate(context.Get(), 1.5, 1.8);
            ArrowPath(context.Get());
            cairo_fill(context.Get());
        }
        BlurSurface(mask, 3);
        cairo_save(cr);
        cairo_identity_matrix(cr);
        cairo_set_source_rgba(cr, 0.2, 0.05, 0.0, 0.45);
        cairo_mask_surface(cr, mask.Get(), 0, 0);
        cairo_restore(cr);
    }

    ArrowPath(cr);
    SetColour(cr, scene.Named("icing_white"));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    SetColour(cr, scene.Named("cane_red"));
    cairo_new_path(cr);
    for (double offset = -40; offset < 40; offset += 7) {
        cairo_move_to(cr, offset, 0);
        cairo_line_to(cr, offset + 3.5, 0);
        cairo_line_to(cr, offset + 3.5 + 32, 32);
        cairo_line_to(cr, offset + 32, 32);
        cairo_close_path(cr);
    }
    cairo_fill(cr);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, 0, 14, 14);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0);
    cairo_set_source(cr, gloss);
    cairo_paint(cr);
    cairo_pattern_destroy(gloss);
    cairo_restore(cr);
    ArrowPath(cr);
    SetColour(cr, scene.Named("outline"));
    cairo_set_line_width(cr, 1.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// panel: the chocolate-bar panel on the right of the play modes
void Panel(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const double w = scene.width, h = scene.height;
    const double trim = 9;  // icing piping down the left edge; left of it the scene shows through
    const TColour choco = scene.Named("panel_choco");

    cairo_rectangle(cr, trim / 2, 0, w - trim / 2, h);
    cairo_pattern_t* body = cairo_pattern_create_linear(trim / 2, 0, w, 0);
    AddColourStop(body, 0, choco.Shade(0.12));
    AddColourStop(body, 0.15, choco);
    AddColourStop(body, 1, choco.Shade(-0.2));
    cairo_set_source(cr, body);
    cairo_fill(cr);
    cairo_pattern_destroy(body);

    // Embossed chocolate squares, quiet enough to keep the texts readable.
    const double cellW = (w - trim - 8) / 2, cellH = 66;
    for (int row = 0; row * cellH < h; ++row) {
        for (int column = 0; column < 2; ++column) {
            const double x = trim + 4 + column * cellW + 3, y = row * cellH + 3;
            RoundedRectangle(cr, x, y, cellW - 6, cellH - 6, 6);
            SetColour(cr, choco.Shade(0.08));
            cairo_fill(cr);
            RoundedRectangle(cr, x + 0.5, y + 0.5, cellW - 7, cellH - 7, 6);
            SetColour(cr, choco.Shade(0.3).WithAlpha(0.35));
            cairo_set_line_width(cr, 1);
            cairo_stroke(cr);
            RoundedRectangle(cr, x + 2, y + 2, cellW - 6, cellH - 6, 6);
            SetColour(cr, choco.Shade(-0.5).WithAlpha(0.35));
            cairo_stroke(cr);
        }
    }

    // The clock window at the top.
    RoundedRectangle(cr, 16, 8, w - 24, 46, 10);
    FillVertical(cr, 8, 54, scene.Named("panel_window").Shade(-0.2), scene.Named("panel_window"), true);
    SetColour(cr, scene.Named("panel_rim"));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);

    // A plate behind the counter of elements left.
    RoundedRectangle(cr, 18, 428, w - 28, 50, 10);
    SetColour(cr, scene.Named("panel_window").WithAlpha(0.75));
    cairo_fill_preserve(cr);
    SetColour(cr, scene.Named("panel_rim").WithAlpha(0.8));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);

    // Piping: a column of icing beads down the left edge.
    const TColour icing = scene.Named("icing_white");
    for (double y = 0; y < h + 10; y += 10) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, trim / 2 + 0.5, y, trim / 2, 0, 2 * Pi);
    }
    cairo_pattern_t* bead = cairo_pattern_create_linear(0, 0, trim + 1, 0);
    AddColourStop(bead, 0, icing.Shade(-0.1));
    AddColourStop(bead, 0.4, icing);
    AddColourStop(bead, 1, icing.Shade(-0.25));
    cairo_set_source(cr, bead);
    cairo_fill(cr);
    cairo_pattern_destroy(bead);
}

void PlatePath(cairo_t* cr, double x, double y, double w, double h) { RoundedRectangle(cr, x, y, w, h, h * 0.42); }

// A folded treasure map, centred on (cx, cy).
void FoldedMap(TScene& scene, double cx, double cy, double w, double h) {
    cairo_t* cr = scene.cr;
    const double left = cx - w / 2, top = cy - h / 2;
    const TColour paper = scene.Named("parchment");
    for (int i = 0; i < 3; ++i) {
        const double x0 = left + w * i / 3, x1 = left + w * (i + 1) / 3;
        const double lift = (i % 2) ? h * 0.08 : 0;
        cairo_move_to(cr, x0, top + lift);
        cairo_line_to(cr, x1, top + h * 0.08 - lift);
        cairo_line_to(cr, x1, top + h - lift);
        cairo_line_to(cr, x0, top + h * 0.92 + lift);
        cairo_close_path(cr);
        SetColour(cr, i % 2 ? paper.Shade(-0.12) : paper);
        cairo_fill_preserve(cr);
        SetColour(cr, scene.Named("outline"));
        cairo_set_line_width(cr, 1.2);
        cairo_stroke(cr);
    }
    // The way to the sweet: dotted, ending in a cross.
    const double dashes[] = {3, 3};
    cairo_set_dash(cr, dashes, 2, 0);
    cairo_set_line_width(cr, 2);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, left + w * 0.1, top + h * 0.75);
    cairo_curve_to(cr, left + w * 0.35, top + h * 0.2, left + w * 0.5, top + h * 0.95, left + w * 0.76, top + h * 0.4);
    SetColour(cr, scene.Named("cane_red"));
    cairo_stroke(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    const double xx = left + w * 0.8, xy = top + h * 0.35, xs = h * 0.12;
    cairo_set_line_width(cr, 2.5);
    cairo_move_to(cr, xx - xs, xy - xs);
    cairo_line_to(cr, xx + xs, xy + xs);
    cairo_move_to(cr, xx + xs, xy - xs);
    cairo_line_to(cr, xx - xs, xy + xs);
    cairo_stroke(cr);
}

// Turns a drawn button state into its look while the pointer is on it or while it is off:
// lit up, or greyed and faded.
void ApplyButtonState(cairo_t* cr, double x, double y, double w, double h, const std::string& state,
                      const TLineReader& line) {
    if (state == "normal") return;
    cairo_save(cr);
    cairo_rectangle(cr, x, y, w, h);
    cairo_clip(cr);
    if (state == "hover") {
        cairo_set_operator(cr, CAIRO_OPERATOR_ATOP);
        cairo_set_source_rgba(cr, 1, 0.97, 0.85, 0.28);
        cairo_paint(cr);
    } else if (state == "disabled") {
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_DEST_IN);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.6);
        cairo_paint(cr);
    } else {
        line.Fail("state is normal, hover or disabled");
    }
    cairo_restore(cr);
}

// mapbutton X W STATE: the candy plate with a folded map that leads back to the town map, drawn
// in the pattern that starts at X and is W wide; STATE is normal, hover or disabled
void MapButton(TScene& scene, TLineReader& line) {
    const double left = line.Number(), width = line.Number();
    const std::string state = line.Word();
    cairo_t* cr = scene.cr;
    const double inset = 6;
    const double x = left + inset, y = inset, w = width - 2 * inset, h = scene.height - 2 * inset;
    const TColour plate = scene.Named("button_plate");
    PlatePath(cr, x, y + 2, w, h);
    cairo_set_source_rgba(cr, 0.2, 0.05, 0, 0.35);
    cairo_fill(cr);
    PlatePath(cr, x, y, w, h);
    FillVertical(cr, y, y + h, plate.Shade(0.25), plate.Shade(-0.12), true);
    SetColour(cr, scene.Named("outline"));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    PlatePath(cr, x + 4, y + 3, w - 8, h * 0.42);
    cairo_pattern_t* gloss = cairo_pattern_create_linear(0, y + 3, 0, y + 3 + h * 0.42);
    cairo_pattern_add_color_stop_rgba(gloss, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(gloss, 1, 1, 1, 1, 0.05);
    cairo_set_source(cr, gloss);
    cairo_fill(cr);
    cairo_pattern_destroy(gloss);
    FoldedMap(scene, left + width / 2.0, scene.height / 2.0 + 1, h * 1.55, h * 0.68);
    ApplyButtonState(cr, left, 0, width, scene.height, state, line);
}

// A magnifying glass with a candy-striped handle, centred on (cx, cy), `size` tall.
void Magnifier(TScene& scene, double cx, double cy, double size) {
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    const double r = size * 0.27, gx = cx - size * 0.08, gy = cy - size * 0.16;
    cairo_save(cr);
    cairo_translate(cr, gx, gy);
    cairo_rotate(cr, Pi / 4);
    RoundedRectangle(cr, r * 0.9, -size * 0.07, size * 0.42, size * 0.14, size * 0.07);
    cairo_restore(cr);
    SetColour(cr, scene.Named("icing_white"));
    cairo_fill_preserve(cr);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_new_path(cr);
    for (int i = 0; i < 6; ++i) {
        const double t = r * 0.9 + size * 0.09 * i;
        cairo_move_to(cr, gx + t * 0.7071 - size * 0.08, gy + t * 0.7071 + size * 0.02);
        cairo_line_to(cr, gx + t * 0.7071 + size * 0.02, gy + t * 0.7071 - size * 0.08);
    }
    SetColour(cr, scene.Named("cane_red"));
    cairo_set_line_width(cr, size * 0.045);
    cairo_stroke(cr);
    cairo_restore(cr);
    StrokeOutline(cr, outline, 1.2);
    cairo_arc(cr, gx, gy, r + size * 0.06, 0, 2 * Pi);
    SetColour(cr, scene.Named("gold"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.2);
    cairo_arc(cr, gx, gy, r, 0, 2 * Pi);
    cairo_pattern_t* glass = cairo_pattern_create_radial(gx - r * 0.35, gy - r * 0.35, 0, gx, gy, r);
    cairo_pattern_add_color_stop_rgb(glass, 0, 1, 1, 1);
    cairo_pattern_add_color_stop_rgb(glass, 1, 0.62, 0.85, 0.95);
    cairo_set_source(cr, glass);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glass);
    StrokeOutline(cr, outline, 1);
}

// advicebutton X W STATE: one advice, a candy magnifying glass in the pattern at X, W wide;
// STATE normal or hover (a golden halo behind it)
void AdviceButton(TScene& scene, TLineReader& line) {
    const double left = line.Number(), width = line.Number();
    const std::string state = line.Word();
    if (state != "normal" && state != "hover") line.Fail("state is normal or hover");
    cairo_t* cr = scene.cr;
    const double cx = left + width / 2, cy = scene.height / 2.0;
    cairo_rectangle(cr, left, 0, width, scene.height);
    cairo_clip(cr);
    if (state == "hover") {
        cairo_pattern_t* halo = cairo_pattern_create_radial(cx, cy - 2, 0, cx, cy - 2, width * 0.7);
        const TColour glow = scene.Named("glow_gold");
        AddColourStop(halo, 0, glow.WithAlpha(0.95));
        AddColourStop(halo, 0.6, glow.WithAlpha(0.55));
        AddColourStop(halo, 1, glow.WithAlpha(0));
        cairo_set_source(cr, halo);
        cairo_paint(cr);
        cairo_pattern_destroy(halo);
    }
    Magnifier(scene, cx, cy, std::min(width * 1.15, scene.height * 0.95));
}

// wrongmark: the cross that marks a wrong click, filling the picture: a light cross with a
// red core, ringed by a dark outline wide enough to read on a pale ground as on a dark one
void WrongMark(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const double s = std::min(scene.width, scene.height), c = s / 2, arm = s * 0.29;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    const auto cross = [&]() {
        cairo_move_to(cr, c - arm, c - arm);
        cairo_line_to(cr, c + arm, c + arm);
        cairo_move_to(cr, c + arm, c - arm);
        cairo_line_to(cr, c - arm, c + arm);
    };
    cross();
    SetColour(cr, scene.Named("outline").Shade(-0.3));
    cairo_set_line_width(cr, s * 0.38);
    cairo_stroke(cr);
    cross();
    SetColour(cr, scene.Named("icing_white"));
    cairo_set_line_width(cr, s * 0.25);
    cairo_stroke(cr);
    cross();
    cairo_pattern_t* red = cairo_pattern_create_linear(0, c - arm, 0, c + arm);
    AddColourStop(red, 0, scene.Named("cherry").Shade(0.35));
    AddColourStop(red, 1, scene.Named("cherry").Shade(-0.1));
    cairo_set_source(cr, red);
    cairo_set_line_width(cr, s * 0.1);
    cairo_stroke(cr);
    cairo_pattern_destroy(red);
}

// mapglow: the light laid over the map button while the pointer is on it
void MapGlow(TScene& scene, TLineReader& line) {
    cairo_t* cr = scene.cr;
    const double inset = 6;
    const double x = inset, y = inset, w = scene.width - 2 * inset, h = scene.height - 2 * inset;
    const TColour glow = scene.Named("glow_gold");
    // A halo around the plate only: the button's own picture (the map) must show through.
    const TSurface mask(CAIRO_FORMAT_A8, scene.width, scene.height);
    {
        const TContext context(mask);
        PlatePath(context.Get(), x - 1, y - 1, w + 2, h + 2);
        cairo_set_line_width(context.Get(), 6);
        cairo_stroke(context.Get());
    }
    BlurSurface(mask, 5);
    SetColour(cr, glow);
    cairo_mask_surface(cr, mask.Get(), 0, 0);
    PlatePath(cr, x + 1, y + 1, w - 2, h - 2);
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_fill(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    PlatePath(cr, x, y, w, h);
    SetColour(cr, glow.Shade(0.6).WithAlpha(0.16));
    cairo_fill_preserve(cr);
    SetColour(cr, glow.Shade(0.3));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

// magnifier CX CY SIZE: the advice icon of the panel on its own, as the help pages show it
void MagnifierIcon(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), size = line.Number();
    Magnifier(scene, cx, cy, size);
}

}  // namespace

void AddWidgetCommands(TCommandTable& table) {
    table["cursor"] = Cursor;
    table["panel"] = Panel;
    table["mapbutton"] = MapButton;
    table["advicebutton"] = AdviceButton;
    table["wrongmark"] = WrongMark;
    table["mapglow"] = MapGlow;
    table["magnifier"] = MagnifierIcon;
}

}  // namespace tortivane::content
