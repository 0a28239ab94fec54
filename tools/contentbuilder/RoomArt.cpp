// The shell of a scene's room: walls with their papers and tiles, wainscots, floors in
// perspective, windows with a view, doors, beams, arches, the sky and land of outdoor
// scenes and the light that falls in. Furniture and clutter are in FurnitureArt.cpp.
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/RoomTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

// Bands are one size wide and two apart; the pinstripes start at 1.5 sizes, the middle of the
// plain band. From x = 0 at size 32 the bands cover 0 to 32 and 64 to 96, with lines at 48 and
// 112. Like the other papers, it may overrun the right and bottom edges and relies on the clip set
// by Wall.
void WallStripes(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& accent) {
    for (double sx = x; sx < x + w; sx += size * 2) {
        cairo_rectangle(cr, sx, y, size, h);
    }
    SetColour(cr, accent);
    cairo_fill(cr);
    // Thin pinstripes in the middle of the plain bands.
    for (double sx = x + size * 1.5; sx < x + w; sx += size * 2) {
        cairo_move_to(cr, sx, y);
        cairo_line_to(cr, sx, y + h);
    }
    SetColour(cr, accent.WithAlpha(accent.a * 0.8));
    cairo_set_line_width(cr, std::max(1.0, size * 0.08));
    cairo_stroke(cr);
}

// Rows stand 0.87 of a size apart and odd rows shift by half, so a dot is about one size away from
// all its neighbours. The loops run one size too far to draw the dots cut by the edge.
void WallDots(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& accent) {
    int row = 0;
    for (double py = y + size / 2; py < y + h + size; py += size * 0.87, ++row)
        for (double px = x + (row % 2 ? size / 2 : 0); px < x + w + size; px += size) {
            // Without a new sub-path, cairo_arc would join the last dot to this one with a line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, size * 0.13, 0, 2 * Pi);
        }
    SetColour(cr, accent);
    cairo_fill(cr);
}

// Rows are 0.7 of a size apart, the full height of a diamond, and odd rows shift by half. At size
// 40 the diamonds are 20 wide and 28 high, and a row's lower tips end level with the upper tips of
// the next.
void WallDiamonds(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& accent) {
    int row = 0;
    for (double py = y; py < y + h + size; py += size * 0.7, ++row)
        for (double px = x + (row % 2 ? size / 2 : 0); px < x + w + size; px += size) {
            cairo_move_to(cr, px, py - size * 0.35);
            cairo_line_to(cr, px + size * 0.25, py);
            cairo_line_to(cr, px, py + size * 0.35);
            cairo_line_to(cr, px - size * 0.25, py);
            cairo_close_path(cr);
        }
    SetColour(cr, accent);
    cairo_fill(cr);
}

// Little five-petal flowers with a leaf pair, in offset rows: a cottage wallpaper.
void WallFlowers(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& accent) {
    int row = 0;
    for (double py = y + size * 0.5; py < y + h + size; py += size * 0.9, ++row) {
        for (double px = x + (row % 2 ? size / 2 : 0); px < x + w + size; px += size) {
            const double r = size * 0.09;
            for (int i = 0; i < 5; ++i) {
                // Subtracting a quarter turn puts the first petal straight up. The petals overlap,
                // but they are filled as one path, so a half-transparent accent does not darken
                // where they cross.
                const double a = 2 * Pi * i / 5 - Pi / 2;
                cairo_new_sub_path(cr);
                cairo_arc(cr, px + std::cos(a) * r * 1.3, py + std::sin(a) * r * 1.3, r, 0, 2 * Pi);
            }
            SetColour(cr, accent);
            cairo_fill(cr);
            cairo_arc(cr, px, py, r * 0.8, 0, 2 * Pi);
            SetColour(cr, accent.Shade(0.6));
            cairo_fill(cr);
            for (int side = -1; side <= 1; side += 2) {
                cairo_save(cr);
                cairo_translate(cr, px + side * r * 2.6, py + r * 2.6);
                cairo_rotate(cr, side * 0.6);
                // Scaling the unit circle makes the leaf an ellipse: at size 32, r is 2.88 and the
                // leaf's half axes are 3.7 and 1.6. The restore comes before the fill; the path
                // keeps its shape, and the second leaf starts from an unturned context.
                cairo_scale(cr, r * 1.3, r * 0.55);
                cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
                cairo_restore(cr);
            }
            // The leaf green takes the accent's alpha, so a faint paper gets equally faint leaves.
            SetColour(cr, TColour{0.55, 0.75, 0.45, accent.a});
            cairo_fill(cr);
        }
    }
}

// An arc from 0 to Pi is the lower half of a circle, because y grows downwards. Rows are one
// radius apart and odd rows shift by half, so the lowest point of a scallop meets the joint
// between two scallops of the row below, like fish scales. Starting one size early covers the left
// edge.
void WallScallops(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& accent) {
    int row = 0;
    for (double py = y; py < y + h + size; py += size * 0.5, ++row)
        for (double px = x + (row % 2 ? size / 2 : 0) - size; px < x + w + size; px += size) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, px, py, size / 2, 0, Pi);
        }
    SetColour(cr, accent);
    cairo_set_line_width(cr, std::max(1.0, size * 0.06));
    cairo_stroke(cr);
}

// Square glazed tiles with grout lines and a sheen on each tile.
void WallTiles(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& base,
               const TColour& grout) {
    for (double ty = y; ty < y + h; ty += size)
        for (double tx = x; tx < x + w; tx += size) {
            // The tile is 3 pixels smaller than its cell, and the 2.2 wide grout line runs along
            // the middle of that joint. The minimum size of 4 set in Wall keeps the tile's size
            // above zero.
            RoundedRectangle(cr, tx + 1.5, ty + 1.5, size - 3, size - 3, size * 0.12);
            // A gradient's coordinates are fixed in the picture, so the sheen needs a new pattern
            // for each tile.
            cairo_pattern_t* sheen = cairo_pattern_create_linear(tx, ty, tx + size, ty + size);
            AddColourStop(sheen, 0, base.Shade(0.35));
            AddColourStop(sheen, 0.5, base);
            AddColourStop(sheen, 1, base.Shade(-0.08));
            cairo_set_source(cr, sheen);
            cairo_fill(cr);
            cairo_pattern_destroy(sheen);
        }
    // The comparison includes the far edge, so a wall that is a whole number of tiles high or wide
    // is closed with a last line.
    for (double ty = y; ty <= y + h; ty += size) {
        cairo_move_to(cr, x, ty);
        cairo_line_to(cr, x + w, ty);
    }
    for (double tx = x; tx <= x + w; tx += size) {
        cairo_move_to(cr, tx, y);
        cairo_line_to(cr, tx, y + h);
    }
    SetColour(cr, grout);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
}

// Bricks or cut stones in running bond; stones vary their length.
void WallBricks(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& base,
                const TColour& mortar, bool stone) {
    // The seed comes from the wall's place and width, so the pattern does not depend on what was
    // drawn before it. Each Uniform call moves the sequence on; adding or reordering calls changes
    // all bricks that follow.
    TRandom random(static_cast<uint32_t>(x * 13 + y * 7 + w));
    // Mortar is laid over the whole wall first and shows through the 3 pixel joints left between
    // the bricks.
    cairo_rectangle(cr, x, y, w, h);
    SetColour(cr, mortar);
    cairo_fill(cr);
    const double course = stone ? size * 0.7 : size * 0.42;
    int row = 0;
    for (double by = y; by < y + h; by += course, ++row) {
        // Odd rows start half a size to the left, which staggers the joints; stone rows slip back
        // by up to 0.4 of a size more. The start is at or before x, so no gap opens at the left
        // edge. At size 40 a brick course is 16.8 high and a stone course 28.
        double bx = x - (row % 2 ? size * 0.5 : 0) - (stone ? random.Uniform(0, size * 0.4) : 0);
        while (bx < x + w) {
            const double length = stone ? size * random.Uniform(0.7, 1.3) : size;
            RoundedRectangle(cr, bx + 1.5, by + 1.5, length - 3, course - 3, stone ? course * 0.25 : 2);
            const double shade = random.Uniform(-0.08, 0.08);
            FillVertical(cr, by, by + course, base.Shade(shade + 0.1), base.Shade(shade - 0.08));
            bx += length;
        }
    }
}

void WallPlanks(cairo_t* cr, double x, double y, double w, double h, double size, const TColour& base,
                const TColour& line) {
    TRandom random(static_cast<uint32_t>(x + y * 3 + h));
    for (double py = y; py < y + h; py += size) {
        cairo_rectangle(cr, x, py, w, size);
        SetColour(cr, base.Shade(random.Uniform(-0.07, 0.07)));
        cairo_fill(cr);
        // Grain and the odd knot.
        for (int i = 0; i < 3; ++i) {
            const double gy = py + size * (0.25 + 0.25 * i) + random.Uniform(-2, 2);
            cairo_move_to(cr, x, gy);
            // The grain follows a low sine wave, 1.5 pixels either way and sampled every 40
            // pixels; adding i shifts the phase so the three lines of a board do not run in
            // parallel.
            for (double gx = x; gx <= x + w; gx += 40) cairo_line_to(cr, gx, gy + std::sin(gx * 0.03 + i) * 1.5);
        }
        SetColour(cr, line.WithAlpha(line.a * 0.25));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const double knot = x + random.Uniform(0.1, 0.9) * w;
        cairo_save(cr);
        cairo_translate(cr, knot, py + size / 2);
        cairo_scale(cr, size * 0.28, size * 0.12);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        SetColour(cr, line.WithAlpha(line.a * 0.35));
        cairo_fill(cr);
        // The seam lies along the board's own top and is drawn after its fill. At the bottom edge
        // the next board's fill would paint over half of it.
        cairo_move_to(cr, x, py + 0.5);
        cairo_line_to(cr, x + w, py + 0.5);
        SetColour(cr, line);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// Greenhouse glazing: the sky and garden behind a grid of white glazing bars.
void WallPanes(TScene& scene, double x, double y, double w, double h, double size, const TColour& bars) {
    cairo_t* cr = scene.cr;
    // Takes the scene instead of the bare context because PaintView needs it. The thin greenish
    // veil goes over the view and under the bars, as glass would.
    PaintView(scene, "day", "garden", x, y, w, h);
    cairo_rectangle(cr, x, y, w, h);
    cairo_set_source_rgba(cr, 0.85, 0.97, 0.95, 0.25);
    cairo_fill(cr);
    for (double px = x; px <= x + w; px += size) {
        cairo_move_to(cr, px, y);
        cairo_line_to(cr, px, y + h);
    }
    // The rows are counted up from the foot of the wall, so a cut pane ends up at the top: with
    // size 100 and a height of 300 the bars lie 300, 160 and 20 below the top edge.
    for (double py = y + h; py >= y; py -= size * 1.4) {
        cairo_move_to(cr, x, py);
        cairo_line_to(cr, x + w, py);
    }
    SetColour(cr, bars);
    cairo_set_line_width(cr, std::max(3.0, size * 0.08));
    cairo_stroke(cr);
}

// wall X Y W H COLOUR [pattern=plain|stripes|dots|diamonds|flowers|scallops|tiles|bricks|stone|planks]
//      [accent=COLOUR] [size=N]: a stretch of wall (panes: greenhouse glass), lighter at the top, with its paper or facing
void Wall(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour base = scene.Colour(line);
    std::string pattern = "plain", accentWord;
    line.TakeOption("pattern", pattern);
    const TColour accent = line.TakeOption("accent", accentWord) ? scene.tools.palette.Parse(accentWord, line)
                                                                 : base.Shade(-0.12);
    const double size = line.NumberOption("size", 32);
    // The patterns step across the wall by multiples of the size, so a zero or negative size would
    // keep their loops from ending.
    if (size < 4) line.Fail("size too small");
    cairo_t* cr = scene.cr;
    cairo_rectangle(cr, x, y, w, h);
    // The last argument keeps the path, which the clip on the next line needs.
    FillVertical(cr, y, y + h, base.Shade(0.1), base.Shade(-0.06), true);
    cairo_clip(cr);
    // The accent plays a different part by pattern: the figure of a paper, the grout of tiles, the
    // mortar of bricks, the seams of planks or the bars of panes. Facings that cover the wall also
    // take the base colour; papers let the gradient below show.
    if (pattern == "stripes") WallStripes(cr, x, y, w, h, size, accent);
    else if (pattern == "dots") WallDots(cr, x, y, w, h, size, accent);
    else if (pattern == "diamonds") WallDiamonds(cr, x, y, w, h, size, accent);
    else if (pattern == "flowers") WallFlowers(cr, x, y, w, h, size, accent);
    else if (pattern == "scallops") WallScallops(cr, x, y, w, h, size, accent);
    else if (pattern == "tiles") WallTiles(cr, x, y, w, h, size, base, accent);
    else if (pattern == "bricks" || pattern == "stone") WallBricks(cr, x, y, w, h, size, base, accent, pattern == "stone");
    else if (pattern == "planks") WallPlanks(cr, x, y, w, h, size, base, accent);
    else if (pattern == "panes") WallPanes(scene, x, y, w, h, size, accent);
    else if (pattern != "plain") line.Fail("unknown wall pattern: " + pattern);
    // A little shade under the ceiling.
    cairo_rectangle(cr, x, y, w, 40);
    // Fades to the same brown with no opacity, so no hard edge shows at 40 pixels. On a lower wall
    // the clip cuts the shade off.
    FillVertical(cr, y, y + 40, TColour{0.25, 0.1, 0.05, 0.12}, TColour{0.25, 0.1, 0.05, 0});
}

// wainscot Y0 Y1 COLOUR [panels=N]: panelled lower wall with a moulded rail on top
void Wainscot(TScene& scene, TLineReader& line) {
    const double y0 = line.Number(), y1 = line.Number();
    const TColour colour = scene.Colour(line);
    const int panels = static_cast<int>(line.NumberOption("panels", 6));
    // The panel count divides the width below, so zero must be refused before that.
    if (panels < 1 || panels > 40) line.Fail("panels out of range");
    cairo_t* cr = scene.cr;
    const double w = scene.width;
    cairo_rectangle(cr, 0, y0, w, y1 - y0);
    FillVertical(cr, y0, y1, colour.Shade(0.05), colour.Shade(-0.1));
    const double step = w / panels;
    for (int i = 0; i < panels; ++i) {
        // A panel takes the middle 0.76 of its step with 0.12 free on either side: in a scene 800
        // wide with 6 panels a step is 133.3 and a panel 101.3. Above it stay 18 pixels, partly
        // under the rail, and below it 12.
        const double px = i * step + step * 0.12, py = y0 + 18, pw = step * 0.76, ph = y1 - y0 - 30;
        // The height is the same for all panels, so the first one that is too low ends the loop: a
        // wainscot under 38 pixels high gets a plain face and its rail.
        if (ph < 8) break;
        RoundedRectangle(cr, px, py, pw, ph, 4);
        // Dark at the top and light at the bottom, the reverse of the wall round it, which makes
        // the panel look sunk in.
        FillVertical(cr, py, py + ph, colour.Shade(-0.06), colour.Shade(0.06), true);
        StrokeOutline(cr, colour.Shade(-0.28), 1.5);
        RoundedRectangle(cr, px + 2, py + 2, pw - 4, ph - 4, 3);
        StrokeOutline(cr, colour.Shade(0.35).WithAlpha(0.6), 1);
    }
    // Rail.
    RoundedRectangle(cr, -4, y0 - 5, w + 8, 12, 4);
    FillVertical(cr, y0 - 5, y0 + 7, colour.Shade(0.3), colour.Shade(-0.15), true);
    StrokeOutline(cr, colour.Shade(-0.4), 1.2);
}

// floor Y COLOUR [pattern=planks|checker|tiles|stone|grass|cobbles] [accent=COLOUR] [size=N]
// from Y to the bottom, in perspective towards the middle of the wall
void Floor(TScene& scene, TLineReader& line) {
    const double y = line.Number();
    const TColour base = scene.Colour(line);
    std::string pattern = "planks", accentWord;
    line.TakeOption("pattern", pattern);
    const TColour accent = line.TakeOption("accent", accentWord) ? scene.tools.palette.Parse(accentWord, line)
                                                                 : base.Shade(-0.2);
    // Unlike in Wall, the size here is the number of columns across the floor, not a length in
    // pixels. It is a divisor below, so the range check must come first.
    const int columns = static_cast<int>(line.NumberOption("size", 10));
    if (columns < 2 || columns > 60) line.Fail("size (columns) out of range");
    cairo_t* cr = scene.cr;
    const double w = scene.width, h = scene.height - y;
    cairo_rectangle(cr, 0, y, w, h);
    FillVertical(cr, y, scene.height, base.Shade(-0.08), base.Shade(0.08), true);
    cairo_clip(cr);
    // A floor point (u across, v down, both 0..1) on the picture.
    const auto at = [&](double u, double v, double& px, double& py) {
        // The power draws the far rows together: v = 0.5 lands at 0.39 of the way down, not at
        // half. The width grows from 1.25 to 2.35 times the picture's, so in a scene 800 wide the
        // floor spans -100 to 900 at the wall and its side edges stay out of sight. V must not be
        // negative, as the power would give no number.
        const double t = std::pow(v, 1.35);
        py = y + h * t;
        const double width = w * (1.25 + 1.1 * t);
        px = w / 2 + (u - 0.5) * width;
    };
    // One row for about 28 pixels of height, and at least three: a floor 280 high has 10 rows.
    const int rows = std::max(3, static_cast<int>(h / 28));
    if (pattern == "planks") {
        TRandom random(static_cast<uint32_t>(y * 5 + columns));
        for (int i = 0; i < columns; ++i) {
            double ax, ay, bx, by, cx, cy, dx, dy;
            // Four corners are enough for a board: across the floor both x and y depend on t in a
            // straight line, so lines of constant u stay straight and the board ends below meet
            // the edges exactly.
            at(double(i) / columns, 0, ax, ay);
            at(double(i + 1) / columns, 0, bx, by);
            at(double(i + 1) / columns, 1, cx, cy);
            at(double(i) / columns, 1, dx, dy);
            cairo_move_to(cr, ax, ay);
            cairo_line_to(cr, bx, by);
            cairo_line_to(cr, cx, cy);
            cairo_line_to(cr, dx, dy);
            cairo_close_path(cr);
            SetColour(cr, base.Shade(random.Uniform(-0.08, 0.08)));
            cairo_fill_preserve(cr);
            StrokeOutline(cr, accent, 1.4);
            // Board ends, staggered.
            for (double v = random.Uniform(0.1, 0.5); v < 1; v += random.Uniform(0.35, 0.6)) {
                double ex, ey, fx, fy;
                at(double(i) / columns, v, ex, ey);
                at(double(i + 1) / columns, v, fx, fy);
                cairo_move_to(cr, ex, ey);
                cairo_line_to(cr, fx, fy);
            }
            StrokeOutline(cr, accent.WithAlpha(0.8), 1.2);
        }
    } else if (pattern == "checker" || pattern == "tiles") {
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                double ax, ay, bx, by, cx, cy, dx, dy;
                at(double(c) / columns, double(r) / rows, ax, ay);
                at(double(c + 1) / columns, double(r) / rows, bx, by);
                at(double(c + 1) / columns, double(r + 1) / rows, cx, cy);
                at(double(c) / columns, double(r + 1) / rows, dx, dy);
                cairo_move_to(cr, ax, ay);
                cairo_line_to(cr, bx, by);
                cairo_line_to(cr, cx, cy);
                cairo_line_to(cr, dx, dy);
                cairo_close_path(cr);
                // Neighbours across and down differ by one in r + c, which gives the checks. For
                // tiles the test is never true, so they all take the base colour and show only
                // their joints.
                const bool dark = pattern == "checker" && (r + c) % 2 == 1;
                SetColour(cr, dark ? accent : base);
                cairo_fill_preserve(cr);
                StrokeOutline(cr, base.Shade(-0.3).WithAlpha(0.6), 1);
            }
    } else if (pattern == "stone" || pattern == "cobbles") {
        TRandom random(static_cast<uint32_t>(y * 3 + 11));
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c) {
                // Odd rows move half a column over, as in a laid path, and a small random shift
                // breaks the regular grid.
                const double u = (c + (r % 2 ? 0.5 : 0.0) + random.Uniform(-0.1, 0.1)) / columns;
                const double v = (r + 0.5) / rows;
                double px, py, qx, qy;
                at(u, v, px, py);
                // Mapping a second point 0.42 of a cell away yields the stone's radii, so stones
                // shrink towards the wall with the perspective. Staying below 0.5 leaves a joint
                // between them.
                at(u + 0.42 / columns, v + 0.42 / rows, qx, qy);
                const double rx = std::abs(qx - px), ry = std::abs(qy - py);
                cairo_save(cr);
                cairo_translate(cr, px, py);
                // Rows near the wall are pressed very flat; the minimum of 2 keeps their stones
                // visible. The transform is undone before the fill, so the outline keeps an even
                // width.
                cairo_scale(cr, rx, std::max(2.0, ry));
                cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
                cairo_restore(cr);
                FillVertical(cr, py - ry, py + ry, base.Shade(0.18 + random.Uniform(-0.06, 0.06)), base.Shade(-0.1), true);
                StrokeOutline(cr, accent, 1.2);
            }
    } else if (pattern == "grass") {
        TRandom random(static_cast<uint32_t>(y + 77));
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        for (int i = 0; i < 900; ++i) {
            const double v = random.Uniform(0, 1), u = random.Uniform(-0.1, 1.1);
            double px, py;
            at(u, v, px, py);
            // Blades grow towards the viewer, from 3 pixels long and 1 wide at the wall to 12 long
            // and 2 wide at the front. Those that would rise above Y are cut off by the clip.
            const double length = 3 + 9 * v;
            cairo_move_to(cr, px, py);
            cairo_line_to(cr, px + random.Uniform(-2, 2), py - length);
            // Two blades out of three take the accent and the third a lighter base.
            SetColour(cr, (i % 3 ? accent : base.Shade(0.25)).WithAlpha(0.8));
            cairo_set_line_width(cr, 1 + v);
            cairo_stroke(cr);
        }
    } else {
        line.Fail("unknown floor pattern: " + pattern);
    }
    // Shade where the floor meets the wall.
    cairo_rectangle(cr, 0, y, w, 30);
    FillVertical(cr, y, y + 30, TColour{0.25, 0.1, 0.05, 0.28}, TColour{0.25, 0.1, 0.05, 0});
}

// Curtains hang from a rod above the window, gathered by tie-backs at the sides.
void Curtains(TScene& scene, double x, double y, double w, double h, const TColour& colour) {
    cairo_t* cr = scene.cr;
    const double drop = h + 22, width = w * 0.3;
    for (int side = 0; side < 2; ++side) {
        const double outer = side == 0 ? x - 14 : x + w + 14;
        const double inner = side == 0 ? outer + width : outer - width;
        const double tieY = y + drop * 0.62;
        const double tieX = side == 0 ? outer + width * 0.35 : outer - width * 0.35;
        cairo_move_to(cr, outer, y - 10);
        cairo_line_to(cr, inner, y - 10);
        cairo_curve_to(cr, inner, y + drop * 0.3, tieX, tieY - drop * 0.1, tieX, tieY);
        cairo_curve_to(cr, tieX, tieY + drop * 0.15, inner - (inner - outer) * 0.1, y + drop * 0.9,
                       inner - (inner - outer) * 0.15, y + drop);
        cairo_line_to(cr, outer, y + drop);
        cairo_close_path(cr);
        // On the right side inner is less than outer, so the two are sorted to keep the folds
        // running left to right. Seven stops alternate light and dark.
        cairo_pattern_t* folds = cairo_pattern_create_linear(std::min(outer, inner), 0, std::max(outer, inner), 0);
        for (int i = 0; i <= 6; ++i) AddColourStop(folds, i / 6.0, colour.Shade(i % 2 ? -0.12 : 0.12));
        cairo_set_source(cr, folds);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(folds);
        StrokeOutline(cr, colour.Shade(-0.45), 1.2);
        RoundedRectangle(cr, tieX - 8, tieY - 3, 16, 7, 3);
        SetColour(cr, scene.Named("gold"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, scene.Named("outline"), 1);
    }
    // Rod with finials.
    RoundedRectangle(cr, x - 26, y - 16, w + 52, 6, 3);
    SetColour(cr, scene.Named("gold").Shade(-0.1));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, scene.Named("outline"), 1);
    for (const double fx : {x - 28, x + w + 28}) {
        cairo_arc(cr, fx, y - 13, 5, 0, 2 * Pi);
        SetColour(cr, scene.Named("gold"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, scene.Named("outline"), 1);
    }
}

// window X Y W H [style=square|arched|round] [sky=day|dusk|night] [view=hills|town|garden|river|sky]
//        [curtains=COLOUR] [frame=COLOUR] [panes=N]
void Window(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    std::string style = "square", sky = "day", view = "hills", word;
    line.TakeOption("style", style);
    line.TakeOption("sky", sky);
    line.TakeOption("view", view);
    const bool hasCurtains = line.TakeOption("curtains", word);
    // Parsed before the frame option is read, since both share the same word variable.
    const TColour curtains = hasCurtains ? scene.tools.palette.Parse(word, line) : TColour();
    const TColour frame = line.TakeOption("frame", word) ? scene.tools.palette.Parse(word, line) : scene.Named("window_frame");
    const int panes = static_cast<int>(line.NumberOption("panes", 2));
    if (panes < 1 || panes > 6) line.Fail("panes out of range");
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Traces the opening, pushed outwards by the given number of pixels. A round window takes its
    // radius from the width alone, and an arched one has a half circle of radius w / 2 on top, so
    // it needs a height of at least half its width. An unknown style fails at the first call,
    // before anything is painted.
    const auto shape = [&](double grow) {
        if (style == "round") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w / 2, y + h / 2, w / 2 + grow, 0, 2 * Pi);
        } else if (style == "arched") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w / 2, y + w / 2, w / 2 + grow, Pi, 2 * Pi);
            cairo_line_to(cr, x + w + grow, y + h + grow);
            cairo_line_to(cr, x - grow, y + h + grow);
            cairo_close_path(cr);
        } else if (style == "square") {
            RoundedRectangle(cr, x - grow, y - grow, w + 2 * grow, h + 2 * grow, 3);
        } else {
            line.Fail("unknown window style: " + style);
        }
    };
    // Frame, glass with the view, a little reflection, then the bars.
    shape(9);
    FillVertical(cr, y, y + h, frame.Shade(0.2), frame.Shade(-0.1), true);
    StrokeOutline(cr, outline, 1.5);
    // The clip keeps the view and the reflection inside the opening, and the restore lifts it so
    // that the bars, sill and curtains are drawn whole.
    cairo_save(cr);
    shape(0);
    cairo_clip(cr);
    PaintView(scene, sky, view, x, y, w, h);
    cairo_move_to(cr, x + w * 0.1, y + h);
    cairo_line_to(cr, x + w * 0.45, y);
    cairo_line_to(cr, x + w * 0.6, y);
    cairo_line_to(cr, x + w * 0.25, y + h);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.18);
    cairo_fill(cr);
    cairo_restore(cr);
    shape(0);
    StrokeOutline(cr, frame.Shade(-0.35), 2);
    SetColour(cr, frame);
    cairo_set_line_width(cr, std::max(3.0, w * 0.035));
    // N panes need N - 1 upright bars, so the default of 2 gives one in the middle and 1 gives
    // none.
    for (int i = 1; i < panes; ++i) {
        cairo_move_to(cr, x + w * i / panes, y);
        cairo_line_to(cr, x + w * i / panes, y + h);
    }
    if (style != "round") {
        cairo_move_to(cr, x, y + h * (style == "arched" ? 0.55 : 0.5));
        cairo_line_to(cr, x + w, y + h * (style == "arched" ? 0.55 : 0.5));
    }
    cairo_stroke(cr);
    if (style != "round") {
        // Sill.
        RoundedRectangle(cr, x - 16, y + h + 6, w + 32, 12, 3);
        FillVertical(cr, y + h + 6, y + h + 18, frame.Shade(0.3), frame.Shade(-0.15), true);
        StrokeOutline(cr, outline, 1.3);
    }
    if (hasCurtains) Curtains(scene, x, y, w, h, curtains);
}

// door X Y W H COLOUR [style=arched|square] [glass=1]: a panelled door with its frame and knob
void Door(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    std::string style = "square";
    line.TakeOption("style", style);
    const bool glass = line.NumberOption("glass", 0) != 0;
    // Refusing other styles here lets the shape below treat whatever is not arched as square.
    if (style != "square" && style != "arched") line.Fail("door style is square or arched");
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Grows the outline to the top and the sides but not at the foot, so door and frame stand on
    // the same floor line at y + h.
    const auto shape = [&](double grow) {
        if (style == "arched") {
            cairo_new_sub_path(cr);
            cairo_arc(cr, x + w / 2, y + w / 2, w / 2 + grow, Pi, 2 * Pi);
            cairo_line_to(cr, x + w + grow, y + h);
            cairo_line_to(cr, x - grow, y + h);
            cairo_close_path(cr);
        } else {
            cairo_rectangle(cr, x - grow, y - grow, w + 2 * grow, h + grow);
        }
    };
    shape(8);
    FillVertical(cr, y, y + h, colour.Shade(0.35), colour.Shade(0.1), true);
    StrokeOutline(cr, outline, 1.4);
    shape(0);
    FillRounded(cr, x, x + w, colour);
    StrokeOutline(cr, outline, 1.5);
    // Panels.
    const double top = y + (style == "arched" ? w * 0.45 : h * 0.08);
    const double panelH = (y + h - top) * 0.4;
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 2; ++column) {
            // The columns cover 0.12 to 0.47 and 0.53 to 0.88 of the width, which leaves equal
            // margins and a narrow bar in the middle.
            const double px = x + w * (0.12 + 0.41 * column), py = top + row * (panelH + h * 0.06);
            RoundedRectangle(cr, px, py, w * 0.35, panelH, 4);
            if (glass && row == 0) {
                PaintView(scene, "day", "sky", px, py, w * 0.35, panelH);
                // The panel is traced again because the view draws paths of its own; only the
                // upper row is glazed.
                RoundedRectangle(cr, px, py, w * 0.35, panelH, 4);
                StrokeOutline(cr, colour.Shade(-0.4), 1.5);
            } else {
                FillVertical(cr, py, py + panelH, colour.Shade(-0.12), colour.Shade(0.08), true);
                StrokeOutline(cr, colour.Shade(-0.4), 1.2);
            }
        }
    cairo_arc(cr, x + w * 0.84, y + h * 0.55, std::max(3.0, w * 0.05), 0, 2 * Pi);
    SetColour(cr, scene.Named("gold"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1);
}

// beam X1 Y1 X2 Y2 WIDTH COLOUR: a timber beam with grain and pegs
void Beam(TScene& scene, TLineReader& line) {
    const double x1 = line.Number(), y1 = line.Number(), x2 = line.Number(), y2 = line.Number();
    const double width = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const double length = std::hypot(x2 - x1, y2 - y1);
    // From here on the beam lies flat along the x axis, starting at 0, so grain, pegs and shading
    // need no trigonometry. From (0, 0) to (300, 400) the length is 500. The transform is not
    // undone here; the caller must restore the context.
    cairo_translate(cr, x1, y1);
    cairo_rotate(cr, std::atan2(y2 - y1, x2 - x1));
    // The shadow is shifted by 4 in the beam's own axes, so it turns with the beam: drawn from
    // left to right it falls below, from right to left above.
    cairo_rectangle(cr, 0, -width / 2 + 4, length, width);
    cairo_set_source_rgba(cr, 0.2, 0.08, 0.02, 0.25);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, -width / 2, length, width);
    FillVertical(cr, -width / 2, width / 2, colour.Shade(0.2), colour.Shade(-0.2), true);
    StrokeOutline(cr, scene.Named("outline"), 1.3);
    TRandom random(static_cast<uint32_t>(length + width));
    for (int i = 0; i < 4; ++i) {
        const double gy = -width / 2 + width * (0.2 + 0.2 * i);
        cairo_move_to(cr, 0, gy);
        for (double gx = 0; gx <= length; gx += 30) cairo_line_to(cr, gx, gy + std::sin(gx * 0.02 + i * 2) * 1.5);
    }
    SetColour(cr, colour.Shade(-0.35).WithAlpha(0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    // Pegs begin one beam width in, at random distances of 120 to 220, so a beam no longer than
    // its width has none.
    for (double px = width; px < length; px += random.Uniform(120, 220)) {
        cairo_arc(cr, px, 0, width * 0.09, 0, 2 * Pi);
        SetColour(cr, colour.Shade(-0.45));
        cairo_fill(cr);
    }
}

// arch X Y W H COLOUR [inside=COLOUR]: a stone arch with a dim space behind it
void Arch(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    std::string word;
    const TColour inside = line.TakeOption("inside", word) ? scene.tools.palette.Parse(word, line) : colour.Shade(-0.6);
    cairo_t* cr = scene.cr;
    const auto shape = [&](double grow) {
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w / 2, y + w / 2, w / 2 + grow, Pi, 2 * Pi);
        cairo_line_to(cr, x + w + grow, y + h);
        cairo_line_to(cr, x - grow, y + h);
        cairo_close_path(cr);
    };
    shape(0);
    // The two circles differ, so the dim space is lightest at the middle of the threshold and
    // darkens upwards.
    cairo_pattern_t* dark = cairo_pattern_create_radial(x + w / 2, y + h, 0, x + w / 2, y + h * 0.6, h);
    AddColourStop(dark, 0, inside.Shade(0.25));
    AddColourStop(dark, 1, inside);
    cairo_set_source(cr, dark);
    cairo_fill(cr);
    cairo_pattern_destroy(dark);
    // Voussoirs around the opening.
    const double r0 = w / 2, r1 = w / 2 + std::max(12.0, w * 0.12);
    const int stones = 9;
    for (int i = 0; i < stones; ++i) {
        // Nine stones share the half circle, 20 degrees apiece, and 0.02 radians off either end
        // leave a thin joint.
        const double a0 = Pi + Pi * i / stones + 0.02, a1 = Pi + Pi * (i + 1) / stones - 0.02;
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w / 2, y + w / 2, r1, a0, a1);
        // Going back along the inner radius in the other direction closes the wedge; cairo adds
        // the straight sides by itself.
        cairo_arc_negative(cr, x + w / 2, y + w / 2, r0, a1, a0);
        cairo_close_path(cr);
    }
    for (int side = 0; side < 2; ++side)
        for (double sy = y + w / 2; sy < y + h - 4; sy += 26)
            RoundedRectangle(cr, side == 0 ? x - (r1 - r0) : x + w, sy + 1, r1 - r0, 24, 3);
    FillVertical(cr, y, y + h, colour.Shade(0.2), colour.Shade(-0.05), true);
    StrokeOutline(cr, colour.Shade(-0.45), 1.3);
}

// sky Y0 Y1 day|dusk|night: the open sky of an outdoor scene, with its stars or sun glow
void Sky(TScene& scene, TLineReader& line) {
    const double y0 = line.Number(), y1 = line.Number();
    const std::string kind = line.Word();
    // Checked before the colours are looked up, so SkyColours gets one of the three known names.
    if (kind != "day" && kind != "dusk" && kind != "night") line.Fail("sky is day, dusk or night");
    cairo_t* cr = scene.cr;
    const TSkyColours colours = SkyColours(kind);
    cairo_rectangle(cr, 0, y0, scene.width, y1 - y0);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
    AddColourStop(gradient, 0, colours.top);
    AddColourStop(gradient, 0.65, colours.middle);
    AddColourStop(gradient, 1, colours.bottom);
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    if (kind == "night" || kind == "dusk") {
        TRandom random(static_cast<uint32_t>(y1));
        const int count = kind == "night" ? 90 : 30;
        for (int i = 0; i < count; ++i) {
            // Stars keep clear of the horizon: for a sky from 0 to 400 the night spreads 90 of
            // them down to 320, dusk 30 down to 160, and day has none.
            const double sy = y0 + random.Uniform(0, (y1 - y0) * (kind == "night" ? 0.8 : 0.4));
            cairo_arc(cr, random.Uniform(0, scene.width), sy, random.Uniform(0.6, 1.7), 0, 2 * Pi);
            cairo_set_source_rgba(cr, 1, 1, 0.85, random.Uniform(0.4, 1));
            cairo_fill(cr);
        }
    }
}

// moon CX CY R: a glowing crescent
void Moon(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    DrawMoon(scene.cr, cx, cy, r);
}

// river Y0 Y1 COLOUR: water across the picture with ripples and a bank
void River(TScene& scene, TLineReader& line) {
    const double y0 = line.Number(), y1 = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    cairo_rectangle(cr, 0, y0, scene.width, y1 - y0);
    FillVertical(cr, y0, y1, colour.Shade(0.25), colour.Shade(-0.1));
    TRandom random(static_cast<uint32_t>(y0 + y1));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < 40; ++i) {
        // The range for y is inset by 4 at both ends, so Y1 should lie more than 8 below Y0.
        const double ry = random.Uniform(y0 + 4, y1 - 4), rx = random.Uniform(-20, scene.width);
        // Ripples lengthen towards the viewer, from about 10 pixels at the far edge to about 40 at
        // the near one; halfway down they are 25.
        const double length = 10 + 30 * (ry - y0) / (y1 - y0);
        cairo_move_to(cr, rx, ry);
        cairo_curve_to(cr, rx + length * 0.3, ry - 2, rx + length * 0.7, ry + 2, rx + length, ry);
        cairo_set_source_rgba(cr, 1, 1, 1, random.Uniform(0.25, 0.6));
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
    }
}

// light X Y W H [COLOUR]: a slanting beam of light falling into the room
void Light(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    TColour colour{1, 0.95, 0.75, 0.22};
    // The colour is optional and stands last. A given one is used with its own alpha, replacing
    // the default's 0.22.
    if (line.HasMore()) colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    cairo_move_to(cr, x, y);
    // The beam widens as it falls: for a width of 200 it is 90 wide at the top, from 0 to 90, and
    // 130 at the bottom, from 70 to 200. Its gradient slants the same way and ends fully
    // transparent, so the light has no lower edge.
    cairo_line_to(cr, x + w * 0.45, y);
    cairo_line_to(cr, x + w, y + h);
    cairo_line_to(cr, x + w * 0.35, y + h);
    cairo_close_path(cr);
    cairo_pattern_t* gradient = cairo_pattern_create_linear(x, y, x + w * 0.3, y + h);
    AddColourStop(gradient, 0, colour);
    AddColourStop(gradient, 1, colour.WithAlpha(0));
    cairo_set_source(cr, gradient);
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
}

}  // namespace

// Enters the handlers under the words that open a scene line. They share one signature and read
// their arguments in the order given above them, so a new command needs a function of that form
// and an entry here. An entry already stored under the same word is replaced.
void AddRoomCommands(TCommandTable& table) {
    table["wall"] = Wall;
    table["wainscot"] = Wainscot;
    table["floor"] = Floor;
    table["window"] = Window;
    table["door"] = Door;
    table["beam"] = Beam;
    table["arch"] = Arch;
    table["sky"] = Sky;
    table["moon"] = Moon;
    table["river"] = River;
    table["light"] = Light;
}

}  // namespace tortivane::content
