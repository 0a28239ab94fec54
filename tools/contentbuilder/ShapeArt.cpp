// Fills, gradients, glows and small scattered decorations (sun, clouds, sparkles, sprinkles, bunting).
#include <cmath>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

// Draws the simple parts of a picture with cairo: flat and graded fills, soft light and shadow,
// and repeated or randomly scattered ornaments. A command takes its arguments from the line reader
// from left to right, looks up any fixed colours by name in the scene, then paints onto scene.cr,
// so later commands land on top of earlier ones. The functions share no state but that context,
// whose source, line width and matrix they change as they go. AddShapeCommands at the end ties the
// functions to their command words.
constexpr double Pi = 3.14159265358979323846;

// fill COLOUR
void Fill(TScene& scene, TLineReader& line) {
    SetColour(scene.cr, scene.Colour(line));
    // Painting needs no path: it covers the whole clip area, and a translucent colour tints what
    // is already there.
    cairo_paint(scene.cr);
}

// gradient Y0 Y1 TOP BOTTOM: the whole picture, vertically
void Gradient(TScene& scene, TLineReader& line) {
    const double y0 = line.Number();
    const double y1 = line.Number();
    const TColour top = scene.Colour(line);
    const TColour bottom = scene.Colour(line);
    // The rectangle decides where paint lands, while y0 and y1 only place the two ends of the
    // colour change, so they need not match the picture's edges.
    cairo_rectangle(scene.cr, 0, 0, scene.width, scene.height);
    FillVertical(scene.cr, y0, y1, top, bottom);
}

// rect X Y W H COLOUR
void Rect(TScene& scene, TLineReader& line) {
    // Separate declarators are evaluated left to right, so the reads follow the order on the line.
    // As arguments of a single call their order would be unspecified and x and y could swap.
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    SetColour(scene.cr, scene.Colour(line));
    cairo_rectangle(scene.cr, x, y, w, h);
    cairo_fill(scene.cr);
}

// roundrect X Y W H RADIUS COLOUR [bottom=COLOUR] [border=COLOUR] [border_width=N]
void RoundRect(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const double radius = line.Number();
    const TColour top = scene.Colour(line);
    std::string word;
    // Without bottom= both ends get the same colour, so one fill call serves plain and graded
    // boxes alike.
    const TColour bottom = line.TakeOption("bottom", word) ? scene.tools.palette.Parse(word, line) : top;
    RoundedRectangle(scene.cr, x, y, w, h, radius);
    // The outline has to survive this fill, because the border below strokes the same path.
    FillVertical(scene.cr, y, y + h, top, bottom, true);
    if (line.TakeOption("border", word)) {
        SetColour(scene.cr, scene.tools.palette.Parse(word, line));
        // The width is looked up only when border= was given. A stroke is centred on the outline,
        // so with the default of 2 one unit lies inside the box and one outside.
        cairo_set_line_width(scene.cr, line.NumberOption("border_width", 2));
        cairo_stroke(scene.cr);
    }
    // With no border the outline would still be the current path here, and the next shape's fill
    // would include it.
    cairo_new_path(scene.cr);
}

// ellipse CX CY RX RY COLOUR
void Ellipse(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), rx = line.Number(), ry = line.Number();
    SetColour(scene.cr, scene.Colour(line));
    // The ellipse is a unit circle drawn under a moved and stretched matrix. Translate must come
    // before scale, or the centre itself would be multiplied by the radii. The matrix is still
    // changed when the function returns.
    cairo_translate(scene.cr, cx, cy);
    cairo_scale(scene.cr, rx, ry);
    cairo_arc(scene.cr, 0, 0, 1, 0, 2 * Pi);
    cairo_fill(scene.cr);
}

// glow CX CY R COLOUR [core=F]: full colour up to core x R, then fading out to R
void Glow(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    const TColour colour = scene.Colour(line);
    const double core = line.NumberOption("core", 0.0);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
    AddColourStop(gradient, 0, colour);
    // Two stops of the same colour, at 0 and at core, make the flat middle. With core=0 they
    // coincide and the fading starts at the centre.
    AddColourStop(gradient, core, colour);
    // A smooth falloff: several stops along (1 - t)^2 look softer than a linear ramp.
    for (int i = 1; i <= 8; ++i) {
        const double t = i / 8.0;
        const double fade = (1 - t) * (1 - t);
        // Squeezes the falloff into the part from core to 1. With core=0.5 and i=4, t is 0.5, so
        // the stop sits at 0.75 with a quarter of the alpha; i=8 ends at offset 1 with alpha 0, so
        // the circle has no visible rim.
        AddColourStop(gradient, core + (1 - core) * t, colour.WithAlpha(colour.a * fade));
    }
    cairo_set_source(scene.cr, gradient);
    cairo_arc(scene.cr, cx, cy, r, 0, 2 * Pi);
    cairo_fill(scene.cr);
    // The context holds its own reference to a pattern set as source, so this gives up only the
    // one from the create call.
    cairo_pattern_destroy(gradient);
}

// rays CX CY COUNT COLOUR: a sunburst of wedges over the whole picture
void Rays(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number();
    const int count = line.Integer();
    // A count of 1 would make a wedge of half a turn, whose three corners lie on one line and
    // enclose nothing; 0 would draw no wedges.
    if (count < 2 || count > 200) line.Fail("ray count out of range");
    SetColour(scene.cr, scene.Colour(line));
    // A wedge ends in a straight chord, which comes closer to the centre than its corners do. At
    // the widest, count 2 with wedges of 90 degrees, the chord is reach x 0.707 away, about 1.41
    // picture diagonals, so from a centre inside the picture it still lies outside.
    const double reach = std::hypot(scene.width, scene.height) * 2;
    for (int i = 0; i < count; ++i) {
        const double a0 = 2 * Pi * i / count;
        // A wedge takes half of its step and leaves the other half bare: 12 rays give steps of 30
        // degrees with wedges of 15.
        const double a1 = a0 + Pi / count;
        cairo_move_to(scene.cr, cx, cy);
        cairo_line_to(scene.cr, cx + reach * std::cos(a0), cy + reach * std::sin(a0));
        cairo_line_to(scene.cr, cx + reach * std::cos(a1), cy + reach * std::sin(a1));
        cairo_close_path(scene.cr);
    }
    cairo_fill(scene.cr);
}

// dots SPACING RADIUS COLOUR: polka dots in offset rows
void Dots(TScene& scene, TLineReader& line) {
    const double spacing = line.Number(), radius = line.Number();
    // Both loops advance by spacing, so zero or a negative value would never end them, and a tiny
    // one would pile up a huge path.
    if (spacing < 4) line.Fail("spacing too small");
    SetColour(scene.cr, scene.Colour(line));
    int row = 0;
    // Rows 0.866 of a spacing apart, with odd rows shifted by half, put neighbours at equal
    // distances. For spacing 40 the next row is 34.64 down and 20 across, which is again 40 away.
    // The loops run one spacing past the edges so that dots cut by the border are drawn too.
    for (double y = spacing / 2; y < scene.height + spacing; y += spacing * 0.866, ++row) {
        const double offset = (row % 2) ? spacing / 2 : 0;
        for (double x = offset; x < scene.width + spacing; x += spacing) {
            // Starts the circle as its own piece; otherwise cairo would draw a line from the end
            // of the last circle to the start of this one.
            cairo_new_sub_path(scene.cr);
            cairo_arc(scene.cr, x, y, radius, 0, 2 * Pi);
        }
    }
    // One fill for the whole path, so a translucent colour is laid down once even where large dots
    // overlap.
    cairo_fill(scene.cr);
}

// sun X Y R
void Sun(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), r = line.Number();
    cairo_t* cr = scene.cr;
    const TColour glow = scene.Named("sun_glow");
    // The gradient runs from 0.8r to 3.2r, so the middle stop at 0.4 falls at 1.76r. The halo
    // starts inside the disc's edge, which leaves no gap once the disc is drawn over it.
    cairo_pattern_t* halo = cairo_pattern_create_radial(x, y, r * 0.8, x, y, r * 3.2);
    AddColourStop(halo, 0, glow.WithAlpha(0.55));
    AddColourStop(halo, 0.4, glow.WithAlpha(0.18));
    AddColourStop(halo, 1, glow.WithAlpha(0));
    cairo_set_source(cr, halo);
    cairo_arc(cr, x, y, r * 3.2, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(halo);

    SetColour(cr, scene.Named("sun_ray").WithAlpha(0.45));
    // Even, so that long and short rays still alternate where the circle closes.
    constexpr int RayCount = 14;
    for (int i = 0; i < RayCount; ++i) {
        const double a = 2 * Pi * i / RayCount;
        // Half the angle of a ray's base. The base is 45 percent of the step between rays, about
        // 11.6 of 25.7 degrees, which leaves clear gaps.
        const double spread = Pi / RayCount * 0.45;
        // Rays start a little outside the disc, at 1.15r, and reach 2.05r for even i and 1.75r for
        // odd i.
        const double inner = r * 1.15, outer = r * (i % 2 ? 1.75 : 2.05);
        cairo_move_to(cr, x + inner * std::cos(a - spread), y + inner * std::sin(a - spread));
        cairo_line_to(cr, x + outer * std::cos(a), y + outer * std::sin(a));
        cairo_line_to(cr, x + inner * std::cos(a + spread), y + inner * std::sin(a + spread));
        cairo_close_path(cr);
    }
    cairo_fill(cr);

    // The small starting circle is shifted up and left, so the core colour sits off centre like a
    // highlight, while the outer circle matches the disc exactly.
    cairo_pattern_t* disc = cairo_pattern_create_radial(x - r * 0.3, y - r * 0.3, r * 0.1, x, y, r);
    AddColourStop(disc, 0, scene.Named("sun_core"));
    AddColourStop(disc, 1, scene.Named("sun_edge"));
    cairo_set_source(cr, disc);
    cairo_arc(cr, x, y, r, 0, 2 * Pi);
    // Keeps the circle as the current path for the outline stroke below.
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(disc);
    SetColour(cr, scene.Named("sun_edge").Shade(-0.1).WithAlpha(0.6));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
}

// cloud X Y SCALE: a puffy cloud whose flat bottom sits at Y
void Cloud(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), s = line.Number();
    cairo_t* cr = scene.cr;
    struct TPuff { double dx, dy, r; };
    // Offsets from X, Y and radii at scale 1, with negative dy going up. The highest point is the
    // third puff's, at -38 - 32 = -70; the gradient of the body relies on that number, so change
    // them together.
    static const TPuff puffs[] = {{0, -14, 20}, {26, -30, 27}, {56, -38, 32}, {88, -26, 25}, {110, -13, 16}};
    const auto addPuffs = [&](double offsetY) {
        for (const TPuff& puff : puffs) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + puff.dx * s, y + (puff.dy + offsetY) * s, puff.r * s, 0, 2 * Pi);
        }
        // The bar closes the gaps under the puffs. Its radius of 11 is half its height of 22,
        // which makes the ends fully round.
        RoundedRectangle(cr, x - 4 * s, y - 22 * s + offsetY * s, 122 * s, 22 * s, 11 * s);
    };
    // A soft blue underside first, then the white body a little higher.
    addPuffs(3);
    SetColour(cr, scene.Named("cloud_shade").WithAlpha(0.55));
    // The puffs and the bar go into one path and one fill, so the translucent shade does not
    // darken where they overlap.
    cairo_fill(cr);
    addPuffs(0);
    // The gradient spans the cloud's full height, from the top of the tallest puff at 70 x scale
    // above Y down to Y.
    FillVertical(cr, y - 70 * s, y, scene.Named("cloud_top"), scene.Named("cloud_bottom"));
}

// Adds a closed four-pointed star to the current path without painting it. Eight corners lie 45
// degrees apart, starting straight up because y grows downwards; even ones are at full size and
// odd ones at 0.22 of it, which pinches the sides in.
void StarPath(cairo_t* cr, double x, double y, double size) {
    const double inner = size * 0.22;
    for (int i = 0; i < 8; ++i) {
        const double a = Pi / 4 * i - Pi / 2;
        const double r = (i % 2) ? inner : size;
        if (i == 0) cairo_move_to(cr, x + r * std::cos(a), y + r * std::sin(a));
        else cairo_line_to(cr, x + r * std::cos(a), y + r * std::sin(a));
    }
    cairo_close_path(cr);
}

// sparkles COUNT SEED X Y W H SIZE COLOUR: four-point twinkles scattered over a box
void Sparkles(TScene& scene, TLineReader& line) {
    const int count = line.Integer();
    // The scatter comes from the seed in the line, and the draws below are made in a fixed order.
    // Adding, dropping or reordering one moves the sparkles of existing scenes, whereas raising
    // COUNT only adds new ones after the old.
    TRandom random(static_cast<uint32_t>(line.Integer()));
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const double size = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    for (int i = 0; i < count; ++i) {
        const double px = random.Uniform(x, x + w), py = random.Uniform(y, y + h);
        const double s = size * random.Uniform(0.45, 1.0);
        // Varies around the colour's own alpha, so a translucent colour stays translucent. The
        // halo below starts at half of this value and the star uses it in full.
        const double alpha = colour.a * random.Uniform(0.55, 1.0);
        cairo_pattern_t* halo = cairo_pattern_create_radial(px, py, 0, px, py, s * 0.9);
        AddColourStop(halo, 0, colour.WithAlpha(alpha * 0.5));
        AddColourStop(halo, 1, colour.WithAlpha(0));
        cairo_set_source(cr, halo);
        cairo_arc(cr, px, py, s * 0.9, 0, 2 * Pi);
        cairo_fill(cr);
        cairo_pattern_destroy(halo);
        StarPath(cr, px, py, s);
        SetColour(cr, colour.WithAlpha(alpha));
        cairo_fill(cr);
    }
}

// sprinkles COUNT SEED X Y W H SIZE: sugar sprinkles in the palette's sprinkle colours
void Sprinkles(TScene& scene, TLineReader& line) {
    const int count = line.Integer();
    TRandom random(static_cast<uint32_t>(line.Integer()));
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const double size = line.Number();
    // Looked up once before the loop. The modulo that picks from this list has to match its length
    // of five.
    const TColour colours[] = {scene.Named("sprinkle_1"), scene.Named("sprinkle_2"), scene.Named("sprinkle_3"),
                               scene.Named("sprinkle_4"), scene.Named("sprinkle_5")};
    cairo_t* cr = scene.cr;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        const double px = random.Uniform(x, x + w), py = random.Uniform(y, y + h);
        // Farther down the box is nearer the viewer: larger sprinkles.
        const double s = size * (0.6 + 0.6 * (py - y) / std::max(1.0, h)) * random.Uniform(0.8, 1.2);
        // Half a turn covers every direction, since a sprinkle looks the same from both ends.
        const double angle = random.Uniform(0, Pi);
        const TColour& colour = colours[random.Next() % 5];
        // Two strokes make one sprinkle: a wide shaded one, then a narrower one in the plain
        // colour, 0.4 higher. For a horizontal sprinkle with s = 10 the half widths are 1.9 and
        // 1.5, so the shade shows 0.8 below and nothing above.
        cairo_set_line_width(cr, s * 0.38);
        cairo_move_to(cr, px - std::cos(angle) * s / 2, py - std::sin(angle) * s / 2);
        cairo_line_to(cr, px + std::cos(angle) * s / 2, py + std::sin(angle) * s / 2);
        SetColour(cr, colour.Shade(-0.25));
        cairo_stroke(cr);
        cairo_set_line_width(cr, s * 0.3);
        cairo_move_to(cr, px - std::cos(angle) * s / 2, py - std::sin(angle) * s / 2 - 0.4);
        cairo_line_to(cr, px + std::cos(angle) * s / 2, py + std::sin(angle) * s / 2 - 0.4);
        SetColour(cr, colour);
        cairo_stroke(cr);
    }
}

// bunting X1 Y1 X2 Y2 SAG FLAGS SIZE: a string of pennants sagging between two points
void Bunting(TScene& scene, TLineReader& line) {
    const double x1 = line.Number(), y1 = line.Number(), x2 = line.Number(), y2 = line.Number();
    const double sag = line.Number();
    const int flags = line.Integer();
    const double size = line.Number();
    // The count divides the curve below, so it must be at least 1.
    if (flags < 1 || flags > 100) line.Fail("flag count out of range");
    cairo_t* cr = scene.cr;
    // A quadratic curve passes only halfway to its control point, hence twice the sag. With both
    // ends at y 100 and sag 30, my is 160 and the middle of the string is at 25 + 80 + 25 = 130.
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2 + sag * 2;
    const auto point = [&](double t, double& px, double& py) {
        px = (1 - t) * (1 - t) * x1 + 2 * (1 - t) * t * mx + t * t * x2;
        py = (1 - t) * (1 - t) * y1 + 2 * (1 - t) * t * my + t * t * y2;
    };
    const TColour colours[] = {scene.Named("bunting_1"), scene.Named("bunting_2"), scene.Named("bunting_3"),
                               scene.Named("bunting_4")};
    for (int i = 0; i < flags; ++i) {
        // A flag uses the middle 70 percent of its share of the string, with t running from 0 to
        // 1. With 10 flags the first spans 0.015 to 0.085 and its tip hangs from 0.05.
        const double t0 = (i + 0.15) / flags, t1 = (i + 0.85) / flags, tm = (i + 0.5) / flags;
        double ax, ay, bx, by, cx, cy;
        point(t0, ax, ay);
        point(t1, bx, by);
        point(tm, cx, cy);
        const double dx = bx - ax, dy = by - ay;
        const double length = std::hypot(dx, dy);
        // The string's direction turned by a quarter. When it runs left to right dx is positive,
        // so ny is too and the tip points down, tilting with the slope.
        const double nx = -dy / length, ny = dx / length;  // points down the string's normal
        cairo_move_to(cr, ax, ay);
        cairo_line_to(cr, bx, by);
        cairo_line_to(cr, cx + nx * size, cy + ny * size);
        cairo_close_path(cr);
        SetColour(cr, colours[i % 4]);
        cairo_fill_preserve(cr);
        SetColour(cr, colours[i % 4].Shade(-0.3));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    cairo_move_to(cr, x1, y1);
    // The same curve as point(), written as a cubic: its two control points lie two thirds of the
    // way from the ends to the quadratic's control point. It is drawn last so that the string lies
    // over the flags' upper edges.
    cairo_curve_to(cr, x1 + (mx - x1) * 2 / 3, y1 + (my - y1) * 2 / 3, x2 + (mx - x2) * 2 / 3, y2 + (my - y2) * 2 / 3,
                   x2, y2);
    SetColour(cr, scene.Named("bunting_string"));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

// vignette STRENGTH: darkens the corners
void Vignette(TScene& scene, TLineReader& line) {
    const double strength = line.Number();
    const double cx = scene.width / 2.0, cy = scene.height / 2.0;
    // Half the diagonal, so the last stop falls exactly on the corners. In an 800 by 600 picture r
    // is 500: the middle is untouched up to 275 from the centre, and full strength is reached only
    // at the corners.
    const double r = std::hypot(cx, cy);
    cairo_pattern_t* gradient = cairo_pattern_create_radial(cx, cy, r * 0.55, cx, cy, r);
    // Both stops have the same colour and differ only in alpha, so the tint does not shift along
    // the way.
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.2, 0.05, 0.0, 0);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.2, 0.05, 0.0, strength);
    cairo_set_source(scene.cr, gradient);
    cairo_paint(scene.cr);
    cairo_pattern_destroy(gradient);
}

// softshadow CX CY RX RY ALPHA: a blurred ground shadow under an object
void SoftShadow(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), rx = line.Number(), ry = line.Number();
    const double alpha = line.Number();
    cairo_t* cr = scene.cr;
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    // The round gradient is set as source after the scaling, so it is stretched along with the
    // unit circle and fades evenly towards the rim of the ellipse.
    cairo_pattern_t* gradient = cairo_pattern_create_radial(0, 0, 0, 0, 0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0.25, 0.1, 0.05, alpha);
    // The alpha falls slowly at first and faster near the rim: for 0.5 it goes from 0.5 to 0.3 at
    // 0.6 of the radius, then to 0 at the edge.
    cairo_pattern_add_color_stop_rgba(gradient, 0.6, 0.25, 0.1, 0.05, alpha * 0.6);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0.25, 0.1, 0.05, 0);
    cairo_set_source(cr, gradient);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace

// Enters the drawing functions under their command words. They sit in the unnamed namespace, so
// other files can reach them only through this table, and a new command needs its line here.
void AddShapeCommands(TCommandTable& table) {
    table["fill"] = Fill;
    table["gradient"] = Gradient;
    table["rect"] = Rect;
    table["roundrect"] = RoundRect;
    table["ellipse"] = Ellipse;
    table["glow"] = Glow;
    table["rays"] = Rays;
    table["dots"] = Dots;
    table["sun"] = Sun;
    table["cloud"] = Cloud;
    table["sparkles"] = Sparkles;
    table["sprinkles"] = Sprinkles;
    table["bunting"] = Bunting;
    table["vignette"] = Vignette;
    table["softshadow"] = SoftShadow;
}

}  // namespace tortivane::content
