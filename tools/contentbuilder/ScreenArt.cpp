// Pieces of the menu screens' art: candy-striped frames, and the jigsaw pieces, pointing
// arrows and rings of the help pages.
#include <algorithm>
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;

// stripes X Y W H RADIUS STRIPE COLOUR_A COLOUR_B [hole=INSET] [angle=DEGREES]
// A rounded rectangle in diagonal candy stripes; with hole= only its rim of that width.
void Stripes(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const double radius = line.Number(), stripe = line.Number();
    if (stripe < 1) line.Fail("stripe too thin");
    const TColour a = scene.Colour(line), b = scene.Colour(line);
    const double hole = line.NumberOption("hole", 0);
    const double angle = line.NumberOption("angle", 45) * Pi / 180;
    cairo_t* cr = scene.cr;
    cairo_save(cr);
    RoundedRectangle(cr, x, y, w, h, radius);
    if (hole > 0) {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRectangle(cr, x + hole, y + hole, w - 2 * hole, h - 2 * hole, std::max(radius - hole, 1.0));
    }
    cairo_clip(cr);
    SetColour(cr, a);
    cairo_paint(cr);
    // Bands across the whole picture, turned about its centre.
    const double cx = x + w / 2, cy = y + h / 2, reach = std::hypot(w, h);
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    SetColour(cr, b);
    for (double u = -reach; u < reach; u += 2 * stripe) cairo_rectangle(cr, u, -reach, stripe, 2 * reach);
    cairo_fill(cr);
    cairo_restore(cr);
}

// The outline of a jigsaw piece of side 1 centred on the origin: knobs out on the right and
// the bottom, sockets on the left and the top.
void PiecePath(cairo_t* cr) {
    const double h = 0.5, k = 0.17;
    cairo_move_to(cr, -h, -h);
    cairo_line_to(cr, -k, -h);
    cairo_arc_negative(cr, 0, -h, k, Pi, 0);  // socket at the top
    cairo_line_to(cr, h, -h);
    cairo_line_to(cr, h, -k);
    cairo_arc(cr, h, 0, k, -Pi / 2, Pi / 2);  // knob on the right
    cairo_line_to(cr, h, h);
    cairo_line_to(cr, k, h);
    cairo_arc(cr, 0, h, k, 0, Pi);  // knob at the bottom
    cairo_line_to(cr, -h, h);
    cairo_line_to(cr, -h, k);
    cairo_arc_negative(cr, -h, 0, k, Pi / 2, -Pi / 2);  // socket on the left
    cairo_close_path(cr);
}

// puzzlepiece CX CY SIZE ANGLE COLOUR [border=COLOUR] [shadow=ALPHA]
void PuzzlePiece(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), size = line.Number(), angle = line.Number();
    const TColour colour = scene.Colour(line);
    std::string word;
    const TColour border = line.TakeOption("border", word) ? scene.tools.palette.Parse(word, line) : colour.Shade(-0.35);
    const double shadow = line.NumberOption("shadow", 0);
    cairo_t* cr = scene.cr;
    for (const bool drawShadow : {true, false}) {
        if (drawShadow && shadow <= 0) continue;
        cairo_save(cr);
        cairo_translate(cr, cx + (drawShadow ? size * 0.06 : 0), cy + (drawShadow ? size * 0.08 : 0));
        cairo_rotate(cr, angle * Pi / 180);
        cairo_scale(cr, size, size);
        PiecePath(cr);
        cairo_restore(cr);
        if (drawShadow) {
            SetColour(cr, TColour{0.36, 0.18, 0.11, shadow});
            cairo_fill(cr);
            continue;
        }
        cairo_pattern_t* body = cairo_pattern_create_linear(cx - size / 2, cy - size / 2, cx + size / 2, cy + size / 2);
        AddColourStop(body, 0, colour.Shade(0.35));
        AddColourStop(body, 1, colour.Shade(-0.1));
        cairo_set_source(cr, body);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(body);
        SetColour(cr, border);
        cairo_set_line_width(cr, std::max(1.0, size / 28));
        cairo_stroke(cr);
    }
}

// arrow X1 Y1 X2 Y2 COLOUR [width=N] [bend=F]: a curved arrow with its head at the second point.
void Arrow(TScene& scene, TLineReader& line) {
    const double x1 = line.Number(), y1 = line.Number(), x2 = line.Number(), y2 = line.Number();
    const TColour colour = scene.Colour(line);
    const double width = line.NumberOption("width", 4), bend = line.NumberOption("bend", 0.25);
    cairo_t* cr = scene.cr;
    const double dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
    if (length < 1) line.Fail("arrow too short");
    // The control point stands off the middle, across the line.
    const double mx = (x1 + x2) / 2 - dy * bend, my = (y1 + y2) / 2 + dx * bend;
    const double head = width * 3.2;
    const double tx = x2 - mx, ty = y2 - my, tl = std::hypot(tx, ty);
    const double ux = tx / tl, uy = ty / tl;
    cairo_move_to(cr, x1, y1);
    cairo_curve_to(cr, mx, my, mx, my, x2 - ux * head * 0.8, y2 - uy * head * 0.8);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x2, y2);
    cairo_line_to(cr, x2 - ux * head - uy * head * 0.6, y2 - uy * head + ux * head * 0.6);
    cairo_line_to(cr, x2 - ux * head + uy * head * 0.6, y2 - uy * head - ux * head * 0.6);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// circle CX CY R COLOUR [width=N] [dash=N]: a circle outline, dashed when asked.
void Circle(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    const TColour colour = scene.Colour(line);
    const double width = line.NumberOption("width", 3), dash = line.NumberOption("dash", 0);
    cairo_t* cr = scene.cr;
    cairo_save(cr);
    if (dash > 0) cairo_set_dash(cr, &dash, 1, 0);
    cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
    SetColour(cr, colour);
    cairo_set_line_width(cr, width);
    cairo_stroke(cr);
    cairo_restore(cr);
}

}  // namespace

void AddScreenCommands(TCommandTable& table) {
    table["stripes"] = Stripes;
    table["puzzlepiece"] = PuzzlePiece;
    table["arrow"] = Arrow;
    table["circle"] = Circle;
}

}  // namespace tortivane::content
