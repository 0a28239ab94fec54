// The shapes of the particle texture: white figures with soft edges, which every effect
// tints with its own colours (the particle colour multiplies the texture).
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

// A disc that fades from `alpha` at its centre to nothing at radius r, softly.
void SoftDisc(cairo_t* cr, double cx, double cy, double r, const TColour& colour, double alpha) {
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    for (int i = 0; i <= 8; ++i) {
        const double t = i / 8.0;
        AddColourStop(gradient, t, colour.WithAlpha(alpha * (1 - t) * (1 - t)));
    }
    cairo_set_source(cr, gradient);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

// twinkle CX CY SIZE COLOUR: a four-point star with thin rays and a small halo
void Twinkle(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), size = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    SoftDisc(cr, cx, cy, size * 0.55, colour, colour.a * 0.6);
    // Long vertical and horizontal rays, shorter diagonals.
    for (int i = 0; i < 8; ++i) {
        const double a = Pi / 4 * i;
        const double reach = (i % 2 ? 0.5 : 1.0) * size, width = (i % 2 ? 0.08 : 0.12) * size;
        cairo_move_to(cr, cx + width * std::cos(a + Pi / 2), cy + width * std::sin(a + Pi / 2));
        cairo_line_to(cr, cx + reach * std::cos(a), cy + reach * std::sin(a));
        cairo_line_to(cr, cx + width * std::cos(a - Pi / 2), cy + width * std::sin(a - Pi / 2));
        cairo_close_path(cr);
    }
    SetColour(cr, colour);
    cairo_fill(cr);
    SoftDisc(cr, cx, cy, size * 0.2, colour, colour.a);
}

// puff CX CY R COLOUR: a round cloud puff of overlapping soft lobes
void Puff(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    const TColour colour = scene.Colour(line);
    struct TLobe { double dx, dy, r, alpha; };
    static const TLobe lobes[] = {{0, 0.05, 0.75, 0.9}, {-0.38, 0.18, 0.5, 0.8}, {0.4, 0.15, 0.52, 0.8},
                                  {-0.12, -0.32, 0.5, 0.85}, {0.22, -0.25, 0.45, 0.8}};
    for (const TLobe& lobe : lobes) {
        cairo_pattern_t* gradient =
            cairo_pattern_create_radial(cx + lobe.dx * r, cy + lobe.dy * r, 0, cx + lobe.dx * r, cy + lobe.dy * r, lobe.r * r);
        AddColourStop(gradient, 0, colour.WithAlpha(colour.a * lobe.alpha));
        AddColourStop(gradient, 0.55, colour.WithAlpha(colour.a * lobe.alpha * 0.75));
        AddColourStop(gradient, 1, colour.WithAlpha(0));
        cairo_set_source(scene.cr, gradient);
        cairo_arc(scene.cr, cx + lobe.dx * r, cy + lobe.dy * r, lobe.r * r, 0, 2 * Pi);
        cairo_fill(scene.cr);
        cairo_pattern_destroy(gradient);
    }
}

// spark CX CY R COLOUR: a hard bright core with a short glow, for fireworks
void Spark(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    const TColour colour = scene.Colour(line);
    SoftDisc(scene.cr, cx, cy, r, colour, colour.a * 0.7);
    cairo_pattern_t* core = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r * 0.4);
    AddColourStop(core, 0, colour);
    AddColourStop(core, 0.6, colour);
    AddColourStop(core, 1, colour.WithAlpha(0));
    cairo_set_source(scene.cr, core);
    cairo_arc(scene.cr, cx, cy, r * 0.4, 0, 2 * Pi);
    cairo_fill(scene.cr);
    cairo_pattern_destroy(core);
}

// ring CX CY R WIDTH COLOUR: a soft-edged ring
void Ring(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number(), width = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, r - width, cx, cy, r + width);
    AddColourStop(gradient, 0, colour.WithAlpha(0));
    AddColourStop(gradient, 0.5, colour);
    AddColourStop(gradient, 1, colour.WithAlpha(0));
    cairo_set_source(scene.cr, gradient);
    cairo_arc(scene.cr, cx, cy, r + width, 0, 2 * Pi);
    cairo_fill(scene.cr);
    cairo_pattern_destroy(gradient);
}

// star CX CY R COLOUR: a plump five-point star with a faint halo
void Star(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    SoftDisc(cr, cx, cy, r * 1.25, colour, colour.a * 0.35);
    for (int i = 0; i < 10; ++i) {
        const double a = Pi / 5 * i - Pi / 2;
        const double reach = (i % 2) ? r * 0.48 : r;
        if (i == 0) cairo_move_to(cr, cx + reach * std::cos(a), cy + reach * std::sin(a));
        else cairo_line_to(cr, cx + reach * std::cos(a), cy + reach * std::sin(a));
    }
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, r * 0.18);
    SetColour(cr, colour);
    cairo_fill_preserve(cr);
    cairo_stroke(cr);
}

// heart CX CY SIZE COLOUR: a rounded heart, SIZE wide
void Heart(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), size = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const double s = size / 2;
    cairo_move_to(cr, cx, cy + s * 0.85);
    cairo_curve_to(cr, cx - s * 1.1, cy + s * 0.1, cx - s * 0.95, cy - s * 0.85, cx - s * 0.45, cy - s * 0.8);
    cairo_curve_to(cr, cx - s * 0.15, cy - s * 0.76, cx, cy - s * 0.5, cx, cy - s * 0.35);
    cairo_curve_to(cr, cx, cy - s * 0.5, cx + s * 0.15, cy - s * 0.76, cx + s * 0.45, cy - s * 0.8);
    cairo_curve_to(cr, cx + s * 0.95, cy - s * 0.85, cx + s * 1.1, cy + s * 0.1, cx, cy + s * 0.85);
    cairo_close_path(cr);
    SetColour(cr, colour);
    cairo_fill(cr);
}

// capsule CX CY LENGTH WIDTH COLOUR: a sugar sprinkle lying level
void Capsule(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), length = line.Number(), width = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, width);
    cairo_move_to(cr, cx - length / 2, cy);
    cairo_line_to(cr, cx + length / 2, cy);
    SetColour(cr, colour);
    cairo_stroke(cr);
}

}  // namespace

void AddParticleCommands(TCommandTable& table) {
    table["twinkle"] = Twinkle;
    table["puff"] = Puff;
    table["spark"] = Spark;
    table["ring"] = Ring;
    table["star"] = Star;
    table["heart"] = Heart;
    table["capsule"] = Capsule;
}

}  // namespace tortivane::content
