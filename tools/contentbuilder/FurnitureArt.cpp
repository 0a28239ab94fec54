// What stands in a scene's room: shelves, counters, tables, the oven and the hearth,
// lamps, pictures and clocks, rugs, awnings, fences and trees, and the painted clutter that
// fills shelves (jars, bottles, books, plates, cake stands, sacks, crates, barrels).
#include <algorithm>
#include <cmath>
#include <string>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/RoomTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

namespace {

struct TRow;
// Declared early because Counter fills its open compartments with it, while the definition has to
// follow the row painters it chooses from.
void PaintOpenCompartments(TScene& scene, double x, double top, double w, double bottom, int count, uint32_t seed);

// Parses the value of `key=` as a palette colour, or returns the fallback. The caller has worked
// out the fallback before the call, so a default such as "cream_dark" is looked up even when the
// line gives its own colour.
TColour OptionColour(TScene& scene, TLineReader& line, const char* key, const TColour& fallback) {
    std::string word;
    return line.TakeOption(key, word) ? scene.tools.palette.Parse(word, line) : fallback;
}

// A shelf board or a worktop seen from the front, its top edge catching the light.
void PaintBoard(TScene& scene, double x, double y, double w, double h, const TColour& colour) {
    cairo_t* cr = scene.cr;
    RoundedRectangle(cr, x, y, w, h, 3);
    // In this code the closing `true` is passed where the same path is outlined next; fills with
    // no outline after them leave it out.
    FillVertical(cr, y, y + h, colour.Shade(0.28), colour.Shade(-0.14), true);
    StrokeOutline(cr, scene.Named("outline"), 1.35);
    // The highlight lies 27% down the board, so it follows the thickness: about 3 below the top of
    // a shelf (11 thick) and 4.3 below that of a worktop (16 thick).
    cairo_move_to(cr, x + 3, y + h * 0.27);
    cairo_line_to(cr, x + w - 3, y + h * 0.27);
    SetColour(cr, colour.Shade(0.55).WithAlpha(0.65));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// A cabinet's body lit from the left, and the slab on top that overhangs it.
void PaintCabinet(TScene& scene, double x, double y, double w, double h, const TColour& colour) {
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    RoundedRectangle(cr, x, y, w, h, 6);
    FillRounded(cr, x, x + w, colour);
    StrokeOutline(cr, outline, 1.5);
    // The slab runs from y - 6 to y + 8 and 4 past each side, so a cabinet covers more than the
    // box it is given: x = 100, w = 200 is painted from 96 to 304. Oven and Showcase start their
    // own details lower, at y + 15 and y + 14.
    RoundedRectangle(cr, x - 4, y - 6, w + 8, 14, 4);
    FillVertical(cr, y - 6, y + 8, colour.Shade(0.35), colour.Shade(-0.15), true);
    StrokeOutline(cr, outline, 1.3);
}

// A soft shadow band under a ledge.
void LedgeShadow(cairo_t* cr, double x, double y, double w, double depth) {
    // Both ends of the gradient have the same brown and differ in alpha alone, so the band fades
    // out without changing hue. It is 4 shorter than the ledge at each side.
    cairo_rectangle(cr, x + 4, y, w - 8, depth);
    FillVertical(cr, y, y + depth, TColour{0.25, 0.1, 0.04, 0.3}, TColour{0.25, 0.1, 0.04, 0});
}

// shelf X Y W [COLOUR] [brackets=N]: a plank whose top is at Y, on curly brackets
void Shelf(TScene& scene, TLineReader& line) {
    // Declarators in one statement are evaluated from left to right, so the words are read as X,
    // Y, W. The same calls written as function arguments would have no promised order.
    const double x = line.Number(), y = line.Number(), w = line.Number();
    const TColour colour = line.HasMore() ? scene.Colour(line) : scene.Named("ginger");
    // One bracket for about 160 of width, and at least two: w = 480 gives 3, w = 200 rounds to 1
    // and is raised to 2. From w = 3280 the default rounds to 21 and runs into the limit below, so
    // such a plank needs its own brackets=. Zero is allowed and paints a bare plank.
    const int brackets = static_cast<int>(line.NumberOption("brackets", std::max(2.0, std::round(w / 160))));
    if (brackets < 0 || brackets > 20) line.Fail("brackets out of range");
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Painted from back to front: shadow, brackets, board. The board reaches y + 11, so it hides
    // the bracket tops at y + 9 and the start of the shadow at y + 10.
    LedgeShadow(cr, x, y + 10, w, 18);
    for (int i = 0; i < brackets; ++i) {
        // A single bracket is centred, which also keeps brackets - 1 from being a zero divisor.
        // Otherwise the outer two stand 18 in from the ends: x = 100, w = 436 with three brackets
        // gives 118, 318 and 518.
        const double bx = brackets == 1 ? x + w / 2 : x + 18 + (w - 36) * i / (brackets - 1);
        cairo_move_to(cr, bx - 3, y + 9);
        cairo_line_to(cr, bx + 3, y + 9);
        cairo_line_to(cr, bx + 3, y + 30);
        cairo_curve_to(cr, bx + 3, y + 24, bx - 10, y + 16, bx - 14, y + 10);
        cairo_close_path(cr);
        SetColour(cr, colour.Shade(-0.2));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
    }
    PaintBoard(scene, x, y, w, 11, colour);
}

// counter X Y W H COLOUR [top=COLOUR] [doors=N] [drawers=0|1] [knob=COLOUR] [open=N]: a worktop
// at Y over a cupboard front down to Y + H; open= leaves that many compartments open, each
// with jars, bowls, bottles or books on a board
void Counter(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    const TColour top = OptionColour(scene, line, "top", scene.Named("cream_dark"));
    const TColour knob = OptionColour(scene, line, "knob", scene.Named("gold"));
    // About one door for 110 of width: w = 440 gives 4. A narrow counter of w = 40 rounds to 0 and
    // is raised to 1.
    const int doors = static_cast<int>(line.NumberOption("doors", std::max(1.0, std::round(w / 110))));
    const bool drawers = line.NumberOption("drawers", 1) != 0;
    const int open = static_cast<int>(line.NumberOption("open", 0));
    if (open < 0 || open > doors) line.Fail("open is 0 to the number of doors");
    // The door width below is a division by doors, so zero has to be stopped here.
    if (doors < 1 || doors > 20) line.Fail("doors out of range");
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // The body is inset by 4 and starts at y + 14, while the worktop painted last covers y to y +
    // 16 and reaches 4 past X and X + W. The seam is therefore hidden and the top overhangs the
    // body by 8 at each side.
    cairo_rectangle(cr, x + 4, y + 14, w - 8, h - 14);
    FillVertical(cr, y + 14, y + h, colour.Shade(0.06), colour.Shade(-0.1), true);
    StrokeOutline(cr, outline, 1.4);
    cairo_rectangle(cr, x + 4, y + h - 12, w - 8, 12);
    SetColour(cr, colour.Shade(-0.3));
    cairo_fill(cr);
    // frontTop is the upper edge of the next tier of fronts. The drawers move it down, and the
    // doors take whatever height is left.
    double frontTop = y + 22;
    // Each door gets an equal slot, with 6 kept free on both sides of its panel: w = 448 with 4
    // doors gives slots of 110 and panels of 98.
    const double step = (w - 8) / doors;
    // Counters of height 90 or less get no drawers even when drawers=1, which leaves the height to
    // the doors.
    if (drawers && h > 90) {
        for (int i = 0; i < doors; ++i) {
            const double dx = x + 4 + i * step + 6;
            RoundedRectangle(cr, dx, frontTop, step - 12, 22, 3);
            FillVertical(cr, frontTop, frontTop + 22, colour.Shade(0.12), colour.Shade(-0.05), true);
            StrokeOutline(cr, colour.Shade(-0.4), 1.1);
            RoundedRectangle(cr, dx + (step - 12) / 2 - 9, frontTop + 9, 18, 4, 2);
            SetColour(cr, knob);
            cairo_fill(cr);
        }
        // The drawer is 22 high, and 8 more separate it from the door below.
        frontTop += 30;
    }
    // Doors end at y + h - 18, which is 6 above the dark plinth. With h = 120 and drawers,
    // frontTop is y + 52 and doorH is 50; without drawers it is 80. At 12 or less the doors are
    // left out.
    const double doorH = y + h - 14 - frontTop - 4;
    if (doorH > 12) {
        for (int i = 0; i < doors; ++i) {
            const double dx = x + 4 + i * step + 6;
            // Open compartments alternate with doors, starting from the left.
            if (i % 2 == 0 && i / 2 < open) {
                // The seed comes from the counter's place and the door's index, so a scene gives
                // the same contents on each build, neighbouring compartments differ, and moving
                // the counter can change what stands in it.
                PaintOpenCompartments(scene, dx, frontTop, step - 12, frontTop + doorH,
                                      1, static_cast<uint32_t>(x + i * 17 + y));
                continue;
            }
            RoundedRectangle(cr, dx, frontTop, step - 12, doorH, 4);
            FillVertical(cr, frontTop, frontTop + doorH, colour.Shade(0.1), colour.Shade(-0.06), true);
            StrokeOutline(cr, colour.Shade(-0.4), 1.1);
            // The inner moulding is 8 in from the panel's edges: step - 12 less 16 is step - 28.
            RoundedRectangle(cr, dx + 8, frontTop + 8, step - 28, doorH - 16, 3);
            StrokeOutline(cr, colour.Shade(-0.25).WithAlpha(0.7), 1);
            // Even doors have the knob 10 in from their right edge and odd ones 10 in from their
            // left, so doors 0 and 1 look like a pair opening from the middle.
            cairo_arc(cr, i % 2 ? dx + 10 : dx + step - 22, frontTop + doorH / 2, 3.2, 0, 2 * Pi);
            SetColour(cr, knob);
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 0.8);
        }
    }
    // The worktop comes last so that it covers the top edge of the body.
    PaintBoard(scene, x - 4, y, w + 8, 16, top);
}

// table CX Y W H COLOUR [cloth=COLOUR] [check=COLOUR]: a table whose top edge is at Y, legs to
// Y + H; a cloth hangs in scallops, checked when asked
void Table(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    std::string clothWord, checkWord;
    // Both words are taken here, but their colours are parsed only where they are painted. A check
    // without a cloth has no effect, because the function returns before reaching it.
    const bool hasCloth = line.TakeOption("cloth", clothWord);
    const bool hasCheck = line.TakeOption("check", checkWord);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // The visible top is a quarter of the height deep, up to 28: h = 80 gives 20, h = 200 gives
    // 28.
    const double x = cx - w / 2, depth = std::min(28.0, h * 0.25);
    // The way ellipses are made throughout these painters: cairo keeps the path across
    // cairo_restore, already transformed, so the unit circle stays an ellipse (here w * 0.55 by
    // 10) while fills and strokes after it work in unscaled units.
    cairo_save(cr);
    cairo_translate(cr, cx, y + h);
    cairo_scale(cr, w * 0.55, 10);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0.04, 0.22);
    cairo_fill(cr);
    // The legs come before the top and its front edge, which cover their upper ends. With w = 200
    // they span x + 16 to x + 28 and x + 172 to x + 184, the same distance from both sides.
    for (const double lx : {x + w * 0.08, x + w * 0.92 - 12}) {
        cairo_rectangle(cr, lx, y + depth, 12, h - depth);
        FillRounded(cr, lx, lx + 12, colour.Shade(-0.1));
        StrokeOutline(cr, outline, 1.2);
    }
    // Top seen from a little above.
    cairo_move_to(cr, x + w * 0.06, y);
    cairo_line_to(cr, x + w * 0.94, y);
    cairo_line_to(cr, x + w, y + depth);
    cairo_line_to(cr, x, y + depth);
    cairo_close_path(cr);
    FillVertical(cr, y, y + depth, colour.Shade(0.2), colour.Shade(0.02), true);
    StrokeOutline(cr, outline, 1.3);
    cairo_rectangle(cr, x, y + depth, w, 10);
    SetColour(cr, colour.Shade(-0.18));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.3);
    if (!hasCloth) return;
    const TColour cloth = scene.tools.palette.Parse(clothWord, line);
    // The cloth hangs below the top by 45% of the height, up to 60. With h = 100, depth is 25 and
    // the hem lies at y + 70.
    const double hem = y + depth + std::min(60.0, h * 0.45);
    // Scallops are about 34 wide, and there are at least four: w = 340 gives 10.
    const int scallops = std::max(4, static_cast<int>(w / 34));
    // Kept as a lambda because the outline is needed again after the check has used up the path.
    // The hem is traced from right to left, each curve ending at the left end of its scallop, so
    // the last one arrives at x - 6, where the left side begins. The step is taken over w + 12
    // because the cloth overhangs by 6 at both sides.
    const auto clothPath = [&]() {
        cairo_move_to(cr, x + w * 0.04, y - 1);
        cairo_line_to(cr, x + w * 0.96, y - 1);
        cairo_line_to(cr, x + w + 6, y + depth);
        cairo_line_to(cr, x + w + 6, hem);
        const double step = (w + 12) / scallops;
        for (int i = scallops - 1; i >= 0; --i) {
            const double left = x - 6 + i * step;
            cairo_curve_to(cr, left + step * 0.8, hem + 12, left + step * 0.2, hem + 12, left, hem);
        }
        cairo_line_to(cr, x - 6, y + depth);
        cairo_close_path(cr);
    };
    clothPath();
    FillVertical(cr, y, hem, cloth.Shade(0.25), cloth.Shade(-0.05), true);
    if (hasCheck) {
        // The clip keeps the stripes inside the scalloped edge, and the save and restore pair
        // lifts it again for what is painted later.
        cairo_save(cr);
        cairo_clip(cr);
        const TColour check = scene.tools.palette.Parse(checkWord, line);
        // Stripes 8 wide at every 16. The upright and level ones are filled in two passes, so the
        // 0.35 tint is laid twice where they cross and covers about 0.58 there, which gives the
        // darker squares; one fill would make them a flat union. They run to hem + 14 because the
        // scallops dip about 9 below the hem.
        for (double px = x - 6; px < x + w + 6; px += 16) cairo_rectangle(cr, px, y, 8, hem + 14 - y);
        SetColour(cr, check.WithAlpha(0.35));
        cairo_fill(cr);
        for (double py = y + depth; py < hem + 14; py += 16) cairo_rectangle(cr, x - 6, py, w + 12, 8);
        cairo_fill(cr);
        cairo_restore(cr);
        // cairo_clip consumed the path and the stripes replaced it, so the cloth is traced again
        // for its outline.
        clothPath();
    }
    StrokeOutline(cr, cloth.Shade(-0.4), 1.3);
    // Folds fall from the joins between scallops; the two outer edges are skipped since the
    // outline is already there.
    for (int i = 1; i < scallops; ++i) {
        const double fx = x - 6 + (w + 12) * i / scallops;
        cairo_move_to(cr, fx, y + depth + 4);
        cairo_line_to(cr, fx, hem);
    }
    SetColour(cr, cloth.Shade(-0.2).WithAlpha(0.5));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
}

// lamp CX Y [style=pendant|sconce|lantern] [COLOUR]: a lamp hanging to (or fixed at) Y, with its light
void Lamp(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), y = line.Number();
    std::string style = "pendant";
    line.TakeOption("style", style);
    const TColour colour = line.HasMore() ? scene.Colour(line) : scene.Named("strawberry");
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // The wide glow goes down first so that the lamp itself stays crisp on top of it.
    DrawHalo(cr, cx, y + 22, 150, TColour{1, 0.88, 0.55, 0.35});
    if (style == "pendant") {
        // The cord starts at 0, the top of the picture, however low the lamp hangs.
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, y);
        SetColour(cr, outline);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        cairo_move_to(cr, cx - 8, y);
        cairo_curve_to(cr, cx - 14, y + 10, cx - 34, y + 22, cx - 36, y + 34);
        cairo_line_to(cr, cx + 36, y + 34);
        cairo_curve_to(cr, cx + 34, y + 22, cx + 14, y + 10, cx + 8, y);
        cairo_close_path(cr);
        FillRounded(cr, cx - 36, cx + 36, colour);
        StrokeOutline(cr, outline, 1.4);
        // cairo's angles grow towards positive y, which is downwards here, so 0 to Pi is the lower
        // half of the circle: the bulb shows below the rim of the shade at y + 34.
        cairo_arc(cr, cx, y + 36, 9, 0, Pi);
        SetColour(cr, TColour{1, 0.97, 0.8, 1});
        cairo_fill(cr);
        // This second glow follows the shade and bulb, so it spills over both of them.
        DrawHalo(cr, cx, y + 40, 40, TColour{1, 0.95, 0.7, 0.8});
    } else if (style == "sconce") {
        // The wall bracket is painted first; the shade's lower edge at y + 16 overlaps its top at
        // y + 10.
        RoundedRectangle(cr, cx - 6, y + 10, 12, 26, 4);
        SetColour(cr, scene.Named("gold"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
        cairo_move_to(cr, cx - 18, y + 16);
        cairo_line_to(cr, cx - 10, y - 10);
        cairo_line_to(cr, cx + 10, y - 10);
        cairo_line_to(cr, cx + 18, y + 16);
        cairo_close_path(cr);
        FillVertical(cr, y - 10, y + 16, colour.Shade(0.4), colour, true);
        StrokeOutline(cr, outline, 1.2);
    } else if (style == "lantern") {
        cairo_move_to(cr, cx, 0);
        cairo_line_to(cr, cx, y);
        SetColour(cr, outline);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, y + 22);
        cairo_scale(cr, 18, 22);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        // The bright inner circle sits up and to the left of the centre, which makes the paper
        // look round. cairo_set_source takes its own reference, so the pattern can be destroyed as
        // soon as the fill is done.
        cairo_pattern_t* paper = cairo_pattern_create_radial(cx - 5, y + 16, 2, cx, y + 22, 22);
        AddColourStop(paper, 0, colour.Shade(0.7));
        AddColourStop(paper, 1, colour);
        cairo_set_source(cr, paper);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(paper);
        StrokeOutline(cr, outline, 1.2);
        for (const double ry : {y + 14.0, y + 22.0, y + 30.0}) {
            // Half the width of the 18 by 22 ellipse at this height, so that the ribs end on the
            // outline: 18 at the centre, about 16.8 for the ribs 8 above and below it. The max
            // keeps the square root from a negative argument.
            const double half = 18 * std::sqrt(std::max(0.0, 1 - std::pow((ry - y - 22) / 22, 2)));
            cairo_move_to(cr, cx - half, ry);
            cairo_line_to(cr, cx + half, ry);
        }
        SetColour(cr, colour.Shade(-0.3));
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        // Caps over the two tips of the paper, which lie at y and y + 44.
        cairo_rectangle(cr, cx - 7, y - 2, 14, 4);
        cairo_rectangle(cr, cx - 7, y + 42, 14, 4);
        SetColour(cr, outline);
        cairo_fill(cr);
    } else {
        line.Fail("unknown lamp style: " + style);
    }
}

// stringlights X1 Y1 X2 Y2 SAG COUNT: fairy lights sagging between two points
void StringLights(TScene& scene, TLineReader& line) {
    const double x1 = line.Number(), y1 = line.Number(), x2 = line.Number(), y2 = line.Number();
    const double sag = line.Number();
    const int count = line.Integer();
    // The count also divides the curve's parameter below, so it must not be zero.
    if (count < 1 || count > 200) line.Fail("count out of range");
    cairo_t* cr = scene.cr;
    // The string is a quadratic curve, which passes halfway between its chord and its control
    // point. The control point is therefore lowered by twice the sag: with both ends at y = 100
    // and sag 30 it lies at 160, and the middle of the string at 130.
    const double mx = (x1 + x2) / 2, my = (y1 + y2) / 2 + sag * 2;
    const auto point = [&](double t, double& px, double& py) {
        px = (1 - t) * (1 - t) * x1 + 2 * (1 - t) * t * mx + t * t * x2;
        py = (1 - t) * (1 - t) * y1 + 2 * (1 - t) * t * my + t * t * y2;
    };
    cairo_move_to(cr, x1, y1);
    // Forty straight pieces stand in for the curve; i starts at 1 because the move above is
    // already the point for 0.
    for (int i = 1; i <= 40; ++i) {
        double px, py;
        point(i / 40.0, px, py);
        cairo_line_to(cr, px, py);
    }
    SetColour(cr, scene.Named("outline"));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    const TColour colours[] = {scene.Named("lemon"), scene.Named("strawberry"), scene.Named("mint"),
                               scene.Named("blueberry")};
    for (int i = 0; i < count; ++i) {
        double px, py;
        // Lights sit at the middle of equal shares of the parameter, so the ends stay free: four
        // of them fall at 0.125, 0.375, 0.625 and 0.875.
        point((i + 0.5) / count, px, py);
        // Colours repeat after four lights. The bulb's centre is 6 below the string and its half
        // height is 5, so it hangs just clear of the line.
        DrawHalo(cr, px, py + 6, 16, colours[i % 4].WithAlpha(0.55));
        cairo_save(cr);
        cairo_translate(cr, px, py + 6);
        cairo_scale(cr, 3.6, 5);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
        SetColour(cr, colours[i % 4].Shade(0.35));
        cairo_fill(cr);
    }
}

// frame X Y W H COLOUR [art=landscape|town|river|night]: a framed painting on the wall
void Frame(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    std::string art = "landscape";
    line.TakeOption("art", art);
    // Checked before painting because the word is not handed on as it stands: "landscape" and
    // "night" are names of this command, translated for PaintView below.
    if (art != "landscape" && art != "town" && art != "river" && art != "night") line.Fail("unknown frame art: " + art);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    RoundedRectangle(cr, x + 3, y + 4, w, h, 3);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0.04, 0.25);
    cairo_fill(cr);
    RoundedRectangle(cr, x, y, w, h, 3);
    FillVertical(cr, y, y + h, colour.Shade(0.3), colour.Shade(-0.15), true);
    StrokeOutline(cr, outline, 1.3);
    // The moulding is a tenth of the shorter side, but at least 6: a frame of 120 by 80 gets 8,
    // which leaves a picture of 104 by 64.
    const double inset = std::max(6.0, std::min(w, h) * 0.1);
    const double ix = x + inset, iy = y + inset, iw = w - 2 * inset, ih = h - 2 * inset;
    // The view is clipped to the opening so that nothing it paints can spill over the moulding.
    cairo_save(cr);
    cairo_rectangle(cr, ix, iy, iw, ih);
    cairo_clip(cr);
    // "landscape" becomes a garden by day, "night" the same garden by night, and "town" and
    // "river" are passed on as daytime views.
    PaintView(scene, art == "night" ? "night" : "day", art == "landscape" || art == "night" ? "garden" : art, ix, iy, iw, ih);
    cairo_restore(cr);
    // The clip consumed the first rectangle, so the opening is traced again for its inner edge.
    cairo_rectangle(cr, ix, iy, iw, ih);
    StrokeOutline(cr, colour.Shade(-0.45), 1.2);
}

// clock CX CY R COLOUR: a round wall clock at ten past ten
void Clock(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), r = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    cairo_arc(cr, cx + 2, cy + 3, r + 4, 0, 2 * Pi);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0.04, 0.25);
    cairo_fill(cr);
    cairo_arc(cr, cx, cy, r + 4, 0, 2 * Pi);
    FillRounded(cr, cx - r, cx + r, colour);
    StrokeOutline(cr, outline, 1.4);
    // The dial has radius r - 2 inside a disc of r + 4, so the rim is 6 wide for any r, and R is
    // not quite the outer radius.
    cairo_arc(cr, cx, cy, r - 2, 0, 2 * Pi);
    SetColour(cr, scene.Named("cream"));
    cairo_fill(cr);
    // Twelve marks 30 degrees apart, beginning at three o'clock. They are gathered into one path
    // and stroked once.
    for (int i = 0; i < 12; ++i) {
        const double a = 2 * Pi * i / 12;
        cairo_move_to(cr, cx + std::cos(a) * r * 0.72, cy + std::sin(a) * r * 0.72);
        cairo_line_to(cr, cx + std::cos(a) * r * 0.85, cy + std::sin(a) * r * 0.85);
    }
    SetColour(cr, outline);
    // The lower bound keeps marks visible on small clocks: r = 50 gives a width of 3, r = 10 gives
    // 1 instead of 0.6.
    cairo_set_line_width(cr, std::max(1.0, r * 0.06));
    cairo_stroke(cr);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Negative angles point upwards because y grows downwards. -2.6 radians is about -149 degrees,
    // near the ten (-150), for the short hand; -0.5 is about -29 degrees, near the two (-30), for
    // the long one.
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(-2.6) * r * 0.45, cy + std::sin(-2.6) * r * 0.45);
    cairo_move_to(cr, cx, cy);
    cairo_line_to(cr, cx + std::cos(-0.5) * r * 0.65, cy + std::sin(-0.5) * r * 0.65);
    cairo_set_line_width(cr, std::max(1.5, r * 0.09));
    cairo_stroke(cr);
    // The hub covers the point where both hands start.
    cairo_arc(cr, cx, cy, std::max(1.5, r * 0.08), 0, 2 * Pi);
    SetColour(cr, scene.Named("cherry"));
    cairo_fill(cr);
}

// rug CX CY RX RY COLOUR [accent=COLOUR]: an oval rug with a border and fringes
void Rug(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), cy = line.Number(), rx = line.Number(), ry = line.Number();
    const TColour colour = scene.Colour(line);
    const TColour accent = OptionColour(scene, line, "accent", colour.Shade(0.4));
    cairo_t* cr = scene.cr;
    // Restoring before the caller strokes keeps the 4 wide rings equally thick all round; stroked
    // under the scale they would be stretched with the oval.
    const auto oval = [&](double sx, double sy) {
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, sx, sy);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        cairo_restore(cr);
    };
    // This oval is painted first and is 6 wider and 4 taller at each side, so what the rug leaves
    // uncovered becomes the border.
    oval(rx + 6, ry + 4);
    SetColour(cr, accent.Shade(-0.2));
    cairo_fill(cr);
    oval(rx, ry);
    SetColour(cr, colour);
    cairo_fill(cr);
    for (const double f : {0.8, 0.55, 0.3}) {
        oval(rx * f, ry * f);
        // The exact comparison is sound because f holds the very same literal; if the list above
        // changes, this value has to change with it.
        SetColour(cr, f == 0.55 ? accent : colour.Shade(0.15));
        cairo_set_line_width(cr, 4);
        cairo_stroke(cr);
    }
}

// oven X Y W H COLOUR: a range with its hob at Y and a glowing oven window
void Oven(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    PaintCabinet(scene, x, y, w, h, colour);
    // The knobs stand at 20, 40, 60 and 80% of the width, on the strip between the slab, which
    // ends at y + 8, and the door at y + 36.
    for (int i = 0; i < 4; ++i) {
        cairo_arc(cr, x + w * (0.2 + 0.2 * i), y + 20, 5, 0, 2 * Pi);
        SetColour(cr, scene.Named("cream"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1);
    }
    // The door ends 16 above the foot of the range: h = 150 gives dh = 98.
    const double dx = x + w * 0.1, dy = y + 36, dw = w * 0.8, dh = h - 52;
    RoundedRectangle(cr, dx, dy, dw, dh, 8);
    FillVertical(cr, dy, dy + dh, colour.Shade(0.2), colour.Shade(-0.1), true);
    StrokeOutline(cr, outline, 1.3);
    // The window covers 30 to 80% of the door's height. The gradient's outer circle is centred on
    // it at 55%, while the bright core lies slightly lower, at 60%, so the heat seems to come from
    // below.
    RoundedRectangle(cr, dx + dw * 0.15, dy + dh * 0.3, dw * 0.7, dh * 0.5, 6);
    cairo_pattern_t* glow = cairo_pattern_create_radial(dx + dw / 2, dy + dh * 0.6, 2, dx + dw / 2, dy + dh * 0.55, dw * 0.4);
    cairo_pattern_add_color_stop_rgb(glow, 0, 1, 0.85, 0.45);
    cairo_pattern_add_color_stop_rgb(glow, 1, 0.85, 0.35, 0.12);
    cairo_set_source(cr, glow);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(glow);
    StrokeOutline(cr, outline, 1.3);
    RoundedRectangle(cr, dx + dw * 0.15, dy + 8, dw * 0.7, 7, 3);
    SetColour(cr, scene.Named("gold"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1);
}

// hearth X Y W H COLOUR: a brick fireplace with a mantel at Y and a fire burning
void Hearth(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // This dark sheet is the mortar: bricks of 26 by 12 on a grid of 28 by 14 leave gaps of 2
    // through which it shows.
    cairo_rectangle(cr, x, y + 14, w, h - 14);
    SetColour(cr, colour.Shade(-0.35));
    cairo_fill(cr);
    // Seeded from the hearth's own numbers, so the brick shades stay the same from build to build.
    TRandom random(static_cast<uint32_t>(x + w));
    for (double by = y + 14; by < y + h; by += 14)
        for (double bx = x + (int((by - y) / 14) % 2 ? -14 : 0); bx < x + w; bx += 28) {
            // The width is cut at the right side: with w = 100, a brick at bx = x + 84 starts at x
            // + 85 and is 15 wide, ending exactly at x + 100.
            cairo_rectangle(cr, std::max(x, bx + 1), by + 1, std::min(26.0, x + w - bx - 1), 12);
            SetColour(cr, colour.Shade(random.Uniform(-0.1, 0.1)));
            cairo_fill(cr);
        }
    const double ox = x + w * 0.2, oy = y + h * 0.38, ow = w * 0.6, oh = h - (oy - y);
    // Starts a fresh subpath, so no line is drawn to the start of the arc. Pi to 2 * Pi is the
    // upper half of the circle, and with its centre ow / 2 below oy the top of the arch touches
    // oy.
    cairo_new_sub_path(cr);
    cairo_arc(cr, ox + ow / 2, oy + ow / 2, ow / 2, Pi, 2 * Pi);
    cairo_line_to(cr, ox + ow, y + h);
    cairo_line_to(cr, ox, y + h);
    cairo_close_path(cr);
    SetColour(cr, TColour{0.16, 0.08, 0.06, 1});
    cairo_fill(cr);
    // The glow has to follow the dark opening, which would otherwise cover it.
    DrawHalo(cr, ox + ow / 2, y + h - 10, ow * 0.7, TColour{1, 0.6, 0.2, 0.8});
    for (int i = 0; i < 5; ++i) {
        // The sine stands in for random heights and stays between 0.1 and 0.6 of the opening: i =
        // 0 gives about 0.56, i = 2 about 0.11. The flames stand at 25 to 75% of its width.
        const double fx = ox + ow * (0.25 + 0.125 * i), fh = oh * (0.35 + 0.25 * std::sin(i * 1.7 + 1));
        cairo_move_to(cr, fx - 10, y + h - 6);
        cairo_curve_to(cr, fx - 12, y + h - fh * 0.5, fx - 2, y + h - fh * 0.7, fx, y + h - fh);
        cairo_curve_to(cr, fx + 3, y + h - fh * 0.6, fx + 12, y + h - fh * 0.4, fx + 10, y + h - 6);
        cairo_close_path(cr);
    }
    // One gradient for the five flames together. It begins at 0.6 of the opening's height, the
    // tallest a flame can be, so short flames show just its lower, redder part.
    FillVertical(cr, y + h - oh * 0.6, y + h, TColour{1, 0.9, 0.4, 1}, TColour{0.95, 0.4, 0.12, 1});
    // Logs are painted over the feet of the flames, which end at y + h - 6. Each begins 0.22 of
    // the opening after the last and is 0.3 long, so they overlap.
    for (int i = 0; i < 3; ++i) {
        RoundedRectangle(cr, ox + ow * (0.15 + 0.22 * i), y + h - 12, ow * 0.3, 9, 4);
        SetColour(cr, scene.Named("cocoa"));
        cairo_fill(cr);
    }
    // The mantel comes last and reaches y + 16, hiding the upper edge of the brickwork at y + 14.
    // It projects 10 at each side.
    RoundedRectangle(cr, x - 10, y, w + 20, 16, 3);
    FillVertical(cr, y, y + 16, scene.Named("ginger").Shade(0.2), scene.Named("ginger").Shade(-0.2), true);
    StrokeOutline(cr, outline, 1.4);
}

// awning X Y W H COLOUR_A COLOUR_B [posts=COLOUR]: a striped, scalloped awning from Y down to Y + H
void Awning(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour a = scene.Colour(line);
    const TColour b = scene.Colour(line);
    std::string postWord;
    const bool posts = line.TakeOption("posts", postWord);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Stripes are about 44 wide and then stretched to fill W exactly: w = 300 gives 6 of 50 each.
    // There are at least three.
    const int stripes = std::max(3, static_cast<int>(w / 44));
    const double stripe = w / stripes;
    if (posts) {
        const TColour post = scene.tools.palette.Parse(postWord, line);
        for (const double px : {x + 6, x + w - 16}) {
            // The posts start 4 above the hem, where the cloth painted later hides their tops.
            // They end at scene.height + h - 4, so with h above 4 they run off the bottom of the
            // picture and show no foot.
            cairo_rectangle(cr, px, y + h - 4, 10, scene.height - y);
            FillRounded(cr, px, px + 10, post);
            StrokeOutline(cr, outline, 1.2);
        }
    }
    // The shadow lies behind the cloth and shows between the scallops.
    cairo_rectangle(cr, x, y + h, w, 10);
    cairo_set_source_rgba(cr, 0.25, 0.1, 0.04, 0.18);
    cairo_fill(cr);
    for (int i = 0; i < stripes; ++i) {
        const double sx = x + i * stripe;
        cairo_move_to(cr, sx, y);
        // The extra 0.5 tucks each stripe under the next one, so that antialiasing leaves no pale
        // seam between them.
        cairo_line_to(cr, sx + stripe + 0.5, y);
        cairo_line_to(cr, sx + stripe + 0.5, y + h);
        // The lower half circle runs from the stripe's right side to its left, and closing the
        // path then adds the left edge.
        cairo_arc(cr, sx + stripe / 2, y + h, stripe / 2, 0, Pi);
        cairo_close_path(cr);
        const TColour colour = i % 2 ? b : a;
        // The gradient runs stripe / 2 past the hem, which is the radius of the scallops, so it
        // ends at their lowest point.
        FillVertical(cr, y, y + h + stripe / 2, colour.Shade(-0.1), colour.Shade(0.15), true);
        StrokeOutline(cr, outline.WithAlpha(0.7), 1);
    }
    // The rail hides the upper ends of the stripes.
    RoundedRectangle(cr, x - 4, y - 6, w + 8, 10, 4);
    SetColour(cr, a.Shade(-0.3));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.2);
}

// fence Y H COLOUR: a picket fence across the picture standing on Y
void Fence(TScene& scene, TLineReader& line) {
    const double base = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // The rails are painted first and so stand behind the pickets. They begin at -2 and end 2 past
    // the right side, which puts their end outlines outside the picture.
    for (const double ry : {base - h * 0.75, base - h * 0.35}) {
        cairo_rectangle(cr, -2, ry, scene.width + 4, h * 0.1);
        SetColour(cr, colour.Shade(-0.15));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1);
    }
    for (double px = 4; px < scene.width; px += h * 0.32) {
        // Picket, gap and spacing follow the height: h = 100 gives pickets 20 wide at every 32,
        // with 12 between them.
        const double pw = h * 0.2;
        cairo_move_to(cr, px, base);
        // The shoulders lie half a picket's width below the tip, so the point has sides at 45
        // degrees.
        cairo_line_to(cr, px, base - h + pw / 2);
        cairo_line_to(cr, px + pw / 2, base - h);
        cairo_line_to(cr, px + pw, base - h + pw / 2);
        cairo_line_to(cr, px + pw, base);
        cairo_close_path(cr);
        FillRounded(cr, px, px + pw, colour);
        StrokeOutline(cr, outline, 1.1);
    }
}

// tree CX BASE H COLOUR [fruit=COLOUR]: a round leafy tree, with fruit when asked
void Tree(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    std::string fruitWord;
    const bool fruit = line.TakeOption("fruit", fruitWord);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    cairo_move_to(cr, cx - h * 0.06, base);
    cairo_line_to(cr, cx - h * 0.035, base - h * 0.55);
    cairo_line_to(cr, cx + h * 0.035, base - h * 0.55);
    cairo_line_to(cr, cx + h * 0.06, base);
    cairo_close_path(cr);
    FillRounded(cr, cx - h * 0.06, cx + h * 0.06, TColour{0.55, 0.33, 0.18, 1});
    StrokeOutline(cr, outline, 1.2);
    // The crown: a big puff, then smaller clusters of leaves lit from the top left.
    DrawPuff(cr, cx, base - h * 0.68, h * 0.28, colour.Shade(-0.08));
    // The seed depends on where the tree stands and how tall it is, so a tree keeps its leaves
    // between builds while trees in other places differ. An added or removed draw shifts the
    // values that follow it.
    TRandom leaves(static_cast<uint32_t>(cx * 3 + h));
    for (int i = 0; i < 14; ++i) {
        const double a = leaves.Uniform(0, 2 * Pi), d = leaves.Uniform(0.1, 0.75) * h * 0.26;
        const double lx = cx + std::cos(a) * d * 1.3, ly = base - h * 0.7 + std::sin(a) * d;
        const double r = h * leaves.Uniform(0.05, 0.08);
        cairo_arc(cr, lx, ly, r, 0, 2 * Pi);
        // Positive towards the upper left and negative towards the lower right. A cluster 0.15 * h
        // left of and above the crown's centre gets 0.5 and a top shade of 0.22; the opposite one
        // gets -0.5 and 0.02.
        const double light = (cx - lx + base - h * 0.7 - ly) / (h * 0.6);
        FillVertical(cr, ly - r, ly + r, colour.Shade(0.12 + 0.2 * light), colour.Shade(-0.12));
    }
    if (!fruit) return;
    const TColour fruitColour = scene.tools.palette.Parse(fruitWord, line);
    // Fruit has its own generator, so changing the number of leaf clusters does not move the
    // fruit.
    TRandom random(static_cast<uint32_t>(cx + h));
    for (int i = 0; i < 9; ++i) {
        const double a = random.Uniform(0, 2 * Pi), d = random.Uniform(0.2, 0.85) * h * 0.3;
        const double fx = cx + std::cos(a) * d * 1.2, fy = base - h * 0.7 + std::sin(a) * d;
        cairo_arc(cr, fx, fy, h * 0.018, 0, 2 * Pi);
        SetColour(cr, fruitColour);
        cairo_fill_preserve(cr);
        StrokeOutline(cr, fruitColour.Shade(-0.4), 0.8);
    }
}

// bush X BASE W H COLOUR: a clipped hedge
void Bush(TScene& scene, TLineReader& line) {
    const double x = line.Number(), base = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    // Each puff takes about 0.8 of the height, with two as the least: w = 200, h = 50 gives 5.
    const int puffs = std::max(2, static_cast<int>(w / (h * 0.8)));
    for (int i = 0; i < puffs; ++i) {
        // Without a fresh subpath, cairo_arc would join each circle to the one before with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, x + w * (i + 0.5) / puffs, base - h * 0.55, h * 0.55, 0, 2 * Pi);
    }
    // The box fills the hollows between the circles down to the ground. Box and circles are one
    // path with one fill, so the gradient runs unbroken over the hedge, from the tops at base - h
    // * 1.1 to its foot.
    cairo_rectangle(cr, x, base - h * 0.55, w, h * 0.55);
    FillVertical(cr, base - h * 1.1, base, colour.Shade(0.25), colour.Shade(-0.15));
}

// Rows of painted things standing on a ledge at Y, from X across W.
struct TRow {
    // y is the ledge the things stand on; the painters build upwards from it.
    double x, y, w;
    // At least 1, because the painters divide w by it.
    int count;
    // Painting advances this generator, which is why rows are passed by non-const reference.
    // Painting the same row twice would give different things.
    TRandom random;
};

TRow ReadRow(TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number();
    const int count = line.Integer();
    if (count < 1 || count > 60) line.Fail("count out of range");
    // Without seed= the row's place decides what is on it, so rows whose X + Y agree, such as 100,
    // 300 and 200, 200, draw the same sequence. Giving a seed tells them apart, and keeps a row's
    // contents when it is moved.
    const uint32_t seed = static_cast<uint32_t>(line.NumberOption("seed", x + y));
    return {x, y, w, count, TRandom(seed)};
}

// These names have to exist in the palette. The picker takes its range from the array's size, so a
// name can simply be added, but that changes what existing seeds pick.
const char* const ContentColours[] = {"strawberry", "lemon", "mint", "blueberry", "lilac", "raspberry", "pistachio",
                                      "caramel", "chocolate", "cherry"};

TColour RandomContent(TScene& scene, TRandom& random) {
    return scene.Named(ContentColours[random.Next() % (sizeof(ContentColours) / sizeof(ContentColours[0]))]);
}

// Glass jars of sweets with lids.
void PaintJars(TScene& scene, TRow& row) {
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Each jar gets an equal slot and is centred in it. Its height follows from its width and not
    // from the room above: w = 400 with 8 jars gives slots of 50, jars 31 to 41 wide and at most
    // about 62 high.
    const double step = row.w / row.count;
    for (int i = 0; i < row.count; ++i) {
        const double jw = step * row.random.Uniform(0.62, 0.82), jh = jw * row.random.Uniform(1.0, 1.5);
        const double jx = row.x + i * step + (step - jw) / 2, jy = row.y - jh;
        const TColour fill = RandomContent(scene, row.random);
        RoundedRectangle(cr, jx, jy + jh * 0.3, jw, jh * 0.7, jw * 0.15);
        FillRounded(cr, jx, jx + jw, fill);
        // FillRounded leaves its path in place; without this the first sweet would be joined to it
        // and the fill would cover both.
        cairo_new_path(cr);
        // Sweets inside: a few round lumps in lighter and darker shades.
        for (int k = 0; k < 5; ++k) {
            // The five lumps step evenly to the right, while k % 3 moves them through three
            // heights so that they do not form a line.
            cairo_arc(cr, jx + jw * (0.2 + 0.15 * k), jy + jh * (0.45 + 0.08 * (k % 3)), jw * 0.09, 0, 2 * Pi);
            SetColour(cr, fill.Shade(k % 2 ? 0.35 : -0.2));
            cairo_fill(cr);
        }
        // The glass goes over the sweets as a thin pale film and reaches higher than they do,
        // which leaves the upper part of the jar looking empty.
        RoundedRectangle(cr, jx, jy + jh * 0.12, jw, jh * 0.88, jw * 0.18);
        cairo_set_source_rgba(cr, 0.9, 0.97, 1, 0.28);
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.2);
        cairo_rectangle(cr, jx + jw * 0.14, jy + jh * 0.25, jw * 0.1, jh * 0.55);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
        RoundedRectangle(cr, jx + jw * 0.08, jy, jw * 0.84, jh * 0.14, 3);
        // The lid takes one more draw, after those for size and filling. Reordering the draws
        // would change each row already placed in a scene.
        const TColour lid = row.random.Next() % 2 ? scene.Named("gold") : scene.Named("raspberry");
        FillVertical(cr, jy, jy + jh * 0.14, lid.Shade(0.3), lid.Shade(-0.1), true);
        StrokeOutline(cr, outline, 1.1);
    }
}

// Bottles of syrup and flavouring.
void PaintBottles(TScene& scene, TRow& row) {
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    const double step = row.w / row.count;
    for (int i = 0; i < row.count; ++i) {
        // Bottles are narrower than jars and 2 to 2.8 times as high as wide, so a slot of 40 gives
        // bottles of 20 to 28 and up to about 78 high.
        const double bw = step * row.random.Uniform(0.5, 0.7), bh = bw * row.random.Uniform(2.0, 2.8);
        const double bx = row.x + i * step + (step - bw) / 2, by = row.y - bh;
        const TColour fill = RandomContent(scene, row.random);
        BottlePath(cr, bx, by, bw, bh, 3);
        // Slightly transparent, so the wall behind shows faintly through the syrup.
        FillRounded(cr, bx, bx + bw, fill.WithAlpha(0.85));
        StrokeOutline(cr, outline, 1.2);
        cairo_rectangle(cr, bx + bw * 0.1, by + bh * 0.58, bw * 0.8, bh * 0.22);
        SetColour(cr, scene.Named("cream"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline.WithAlpha(0.6), 0.8);
        // The cork stands 4 above the bottle and reaches 2 into the neck.
        cairo_rectangle(cr, bx + bw * 0.34, by - 4, bw * 0.32, 6);
        SetColour(cr, scene.Named("cocoa"));
        cairo_fill(cr);
    }
}

// Book spines standing, the last one leaning.
void PaintBooks(TScene& scene, TRow& row) {
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    double bx = row.x;
    const double average = row.w / row.count;
    // Books are packed by their own widths instead of equal slots, so bx carries the position on.
    // If wide ones use up the row early the loop stops short of the count, and then no book leans.
    for (int i = 0; i < row.count && bx < row.x + row.w; ++i) {
        // The width follows the slot, but the height is 34 to 52 whatever the row's width is.
        const double bw = average * row.random.Uniform(0.75, 1.15), bh = row.random.Uniform(34, 52);
        const TColour colour = RandomContent(scene, row.random).Shade(-0.1);
        cairo_save(cr);
        const bool lean = i == row.count - 1;
        // The origin is moved to the foot of the spine, so the last book turns about its lower
        // left corner: 0.25 radians, about 14 degrees, tips its top to the right.
        cairo_translate(cr, bx, row.y);
        if (lean) cairo_rotate(cr, 0.25);
        cairo_rectangle(cr, 0, -bh, bw, bh);
        FillRounded(cr, 0, bw, colour);
        StrokeOutline(cr, outline, 1.1);
        cairo_rectangle(cr, 0, -bh * 0.8, bw, 3);
        cairo_rectangle(cr, 0, -bh * 0.25, bw, 3);
        SetColour(cr, scene.Named("gold"));
        cairo_fill(cr);
        cairo_restore(cr);
        bx += bw + (lean ? bh * 0.2 : 0);
    }
}

// What open cupboards hold. Scenes ask for bowls, so cupboards show none of them.
void (*const RowPainters[])(TScene&, TRow&) = {PaintJars, PaintBottles, PaintBooks};

// A dim cupboard opening with a board across, and a row of things on each level.
void PaintOpenCompartments(TScene& scene, double x, double top, double w, double bottom, int, uint32_t seed) {
    cairo_t* cr = scene.cr;
    RoundedRectangle(cr, x, top, w, bottom - top, 4);
    FillVertical(cr, top, bottom, TColour{0.3, 0.15, 0.08, 0.55}, TColour{0.3, 0.15, 0.08, 0.3}, true);
    StrokeOutline(cr, scene.Named("outline"), 1.1);
    const double middle = (top + bottom) / 2;
    cairo_rectangle(cr, x, middle - 3, w, 6);
    SetColour(cr, scene.Named("ginger"));
    cairo_fill(cr);
    TRandom random(seed);
    // The upper row stands on the top face of the board at middle - 3, the lower one just above
    // the floor of the opening.
    for (const double level : {middle - 3, bottom - 2}) {
        const int painter = static_cast<int>(random.Next() % std::size(RowPainters));
        // Free height above the ledge, less 4 for a gap. With top = 100 and bottom = 200 the upper
        // ledge is at 147 and has 43, the lower at 198 and has 41. The comparison is exact because
        // the loop's value comes from the same expression.
        const double room = level - (level == bottom - 2 ? middle + 3 : top) - 4;
        // Things get wider where there is more height: w = 98 and a room of 43 give 86 / 34.4, so
        // 2. The lower bound of 1 keeps the painters from dividing by zero.
        TRow row{x + 6, level, w - 12, std::max(1, static_cast<int>((w - 12) / std::max(22.0, room * 0.8))),
                 TRandom(random.Next())};
        // Tested after both draws from `random`, so a level that is skipped does not change what
        // the other one holds.
        if (room < 20) continue;
        cairo_save(cr);
        // The painters do not know the height available, so tall jars, bottles or books are cut
        // off here before they reach the board or frame above.
        cairo_rectangle(cr, x, level - room, w, room);
        cairo_clip(cr);
        RowPainters[painter](scene, row);
        cairo_restore(cr);
    }
}

// jars X Y W COUNT [seed=N]: glass jars of sweets with lids
void Jars(TScene& scene, TLineReader& line) {
    TRow row = ReadRow(line);
    PaintJars(scene, row);
}

// bottles X Y W COUNT [seed=N]: bottles of syrup and flavouring
void Bottles(TScene& scene, TLineReader& line) {
    TRow row = ReadRow(line);
    PaintBottles(scene, row);
}

// books X Y W COUNT [seed=N]: book spines standing and leaning
void Books(TScene& scene, TLineReader& line) {
    TRow row = ReadRow(line);
    PaintBooks(scene, row);
}

// plates X Y W COUNT COLOUR: plates standing on their rims along a rack
void Plates(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number();
    const int count = line.Integer();
    if (count < 1 || count > 40) line.Fail("count out of range");
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Plates are 0.8 of a slot in radius, at most 26, so they overlap while a slot is under 52,
    // each in front of the one to its left. w = 400 with 10 plates gives slots of 40 and radius
    // 26.
    const double step = w / count, r = std::min(step * 0.8, 26.0);
    for (int i = 0; i < count; ++i) {
        const double cx = x + step * (i + 0.5), cy = y - r;
        cairo_arc(cr, cx, cy, r, 0, 2 * Pi);
        SetColour(cr, scene.Named("icing_white"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.2);
        cairo_arc(cr, cx, cy, r * 0.78, 0, 2 * Pi);
        SetColour(cr, colour);
        cairo_set_line_width(cr, r * 0.12);
        cairo_stroke(cr);
        cairo_arc(cr, cx, cy, r * 0.5, 0, 2 * Pi);
        SetColour(cr, colour.Shade(0.6));
        cairo_fill(cr);
    }
    // The rack's rail is painted last so that it passes in front of the plates and seems to hold
    // them.
    cairo_rectangle(cr, x, y - r * 0.6, w, 4);
    SetColour(cr, scene.Named("ginger").Shade(-0.1));
    cairo_fill(cr);
}

// cakestand CX Y W COLOUR [cake=COLOUR]: a footed stand with its plate at Y, a cake on it when asked
void CakeStand(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), y = line.Number(), w = line.Number();
    const TColour colour = scene.Colour(line);
    std::string cakeWord;
    const bool cake = line.TakeOption("cake", cakeWord);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // The cake goes first, and the plate's near rim then covers its lower edge. With w = 100 the
    // cake is 72 wide and 42 high.
    if (cake) {
        const TColour sponge = scene.tools.palette.Parse(cakeWord, line);
        const double cw = w * 0.72, ch = w * 0.42;
        RoundedRectangle(cr, cx - cw / 2, y - ch, cw, ch, 6);
        FillRounded(cr, cx - cw / 2, cx + cw / 2, sponge);
        StrokeOutline(cr, outline, 1.3);
        cairo_rectangle(cr, cx - cw / 2 + 1, y - ch * 0.5, cw - 2, ch * 0.1);
        SetColour(cr, scene.Named("filling"));
        cairo_fill(cr);
        // The icing is slightly wider than the sponge and starts 3 above it, so it hides the
        // sponge's rounded top corners.
        RoundedRectangle(cr, cx - cw / 2 - 2, y - ch - 3, cw + 4, ch * 0.3, 5);
        SetColour(cr, scene.Named("icing_white"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
    }
    cairo_save(cr);
    cairo_translate(cr, cx, y + 2);
    cairo_scale(cr, w / 2, 5);
    cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
    cairo_restore(cr);
    FillVertical(cr, y - 3, y + 7, colour.Shade(0.4), colour.Shade(-0.1), true);
    StrokeOutline(cr, outline, 1.2);
    // The foot ends at y + w * 0.34, so the stand needs that much room below Y: one of w = 100 on
    // a shelf at 300 wants Y = 266. The stem starts at y + 6, just inside the plate's lower edge.
    cairo_move_to(cr, cx - 4, y + 6);
    cairo_line_to(cr, cx - 3, y + w * 0.3);
    cairo_line_to(cr, cx - w * 0.2, y + w * 0.34);
    cairo_line_to(cr, cx + w * 0.2, y + w * 0.34);
    cairo_line_to(cr, cx + 3, y + w * 0.3);
    cairo_line_to(cr, cx + 4, y + 6);
    cairo_close_path(cr);
    FillRounded(cr, cx - w * 0.2, cx + w * 0.2, colour);
    StrokeOutline(cr, outline, 1.2);
}

// sacks X BASE COUNT COLOUR: plump sacks of flour and sugar tied at the neck
void Sacks(TScene& scene, TLineReader& line) {
    const double x = line.Number(), base = line.Number();
    const int count = line.Integer();
    if (count < 1 || count > 20) line.Fail("count out of range");
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    TRandom random(static_cast<uint32_t>(x + base));
    double sx = x;
    for (int i = 0; i < count; ++i) {
        // Sizes are drawn here and not given on the line: 70 to 90 wide and at most about 113
        // high. The seed comes from X and BASE, so a group keeps its shapes until it is moved.
        const double w = random.Uniform(70, 90), h = w * random.Uniform(1.05, 1.25);
        const double cx = sx + w / 2;
        cairo_move_to(cr, cx - w * 0.15, base - h);
        // Left side from neck to floor; the two curves after the next mirror it back up to the
        // neck.
        cairo_curve_to(cr, cx - w * 0.2, base - h * 0.8, cx - w * 0.55, base - h * 0.65, cx - w * 0.5, base - h * 0.3);
        cairo_curve_to(cr, cx - w * 0.48, base, cx - w * 0.3, base, cx, base);
        cairo_curve_to(cr, cx + w * 0.3, base, cx + w * 0.48, base, cx + w * 0.5, base - h * 0.3);
        cairo_curve_to(cr, cx + w * 0.55, base - h * 0.65, cx + w * 0.2, base - h * 0.8, cx + w * 0.15, base - h);
        cairo_close_path(cr);
        FillRounded(cr, cx - w / 2, cx + w / 2, colour.Shade(random.Uniform(-0.06, 0.06)));
        StrokeOutline(cr, outline, 1.4);
        // The tie, and a wheat ear stencilled on the front.
        cairo_move_to(cr, cx - w * 0.17, base - h * 0.84);
        cairo_line_to(cr, cx + w * 0.17, base - h * 0.84);
        SetColour(cr, scene.Named("cherry"));
        cairo_set_line_width(cr, 3);
        cairo_stroke(cr);
        // The width is set anew because the tie was stroked at 3. Stalk and grains then build up a
        // single path that is stroked once at the end.
        cairo_set_line_width(cr, 2);
        cairo_move_to(cr, cx, base - h * 0.15);
        cairo_line_to(cr, cx, base - h * 0.55);
        // Four pairs of grains, branching off at 0.30, 0.37, 0.44 and 0.51 of the height, below
        // the stalk's tip at 0.55.
        for (int k = 0; k < 4; ++k) {
            const double ky = base - h * (0.3 + 0.07 * k);
            cairo_move_to(cr, cx, ky);
            cairo_line_to(cr, cx - w * 0.09, ky - h * 0.06);
            cairo_move_to(cr, cx, ky);
            cairo_line_to(cr, cx + w * 0.09, ky - h * 0.06);
        }
        SetColour(cr, colour.Shade(-0.4));
        cairo_stroke(cr);
        // The next sack starts at 0.82 of this one's width, so it stands partly in front: a sack
        // 80 wide is overlapped by 14.4.
        sx += w * 0.82;
    }
}

// crate X Y W H COLOUR: a slatted wooden crate
void Crate(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    // Slats are spaced about 22 apart, with at least two: h = 88 gives four, each 19 high. The
    // gaps of 3 are not painted, so what lies behind the crate shows through.
    const int slats = std::max(2, static_cast<int>(h / 22));
    for (int i = 0; i < slats; ++i) {
        const double sy = y + h * i / slats;
        RoundedRectangle(cr, x, sy + 1, w, h / slats - 3, 2);
        FillVertical(cr, sy, sy + h / slats, colour.Shade(0.15), colour.Shade(-0.1), true);
        StrokeOutline(cr, outline, 1.1);
    }
    // The posts follow the slats and cover their ends; they stand 2 higher than the crate's Y.
    for (const double px : {x + 2, x + w - 12}) {
        cairo_rectangle(cr, px, y - 2, 10, h + 2);
        SetColour(cr, colour.Shade(-0.2));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
    }
}

// barrel CX BASE W H COLOUR: a barrel with iron hoops
void Barrel(TScene& scene, TLineReader& line) {
    const double cx = line.Number(), base = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    cairo_move_to(cr, cx - w * 0.42, base - h);
    // The curve swings out to 0.525 of W at half height, so W is close to the belly and not the
    // lid: w = 100 gives 84 at top and bottom and 105 in the middle.
    cairo_curve_to(cr, cx - w * 0.56, base - h * 0.65, cx - w * 0.56, base - h * 0.35, cx - w * 0.42, base);
    cairo_line_to(cr, cx + w * 0.42, base);
    cairo_curve_to(cr, cx + w * 0.56, base - h * 0.35, cx + w * 0.56, base - h * 0.65, cx + w * 0.42, base - h);
    cairo_close_path(cr);
    FillRounded(cr, cx - w / 2, cx + w / 2, colour);
    StrokeOutline(cr, outline, 1.4);
    for (int i = 1; i < 5; ++i) {
        const double sx = cx - w * 0.5 + w * i / 5;
        cairo_move_to(cr, sx, base - h + 2);
        // Seams bend outwards by their distance from the centre, so the inner ones look nearly
        // straight and the outer ones follow the belly.
        cairo_curve_to(cr, sx + (sx - cx) * 0.25, base - h * 0.6, sx + (sx - cx) * 0.25, base - h * 0.4, sx, base - 2);
    }
    SetColour(cr, colour.Shade(-0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    for (const double f : {0.18, 0.82}) {
        const double hy = base - h * f;
        // The hoops are 1.04 times W long, a little more than the barrel's width at their heights,
        // so they stand out at both sides.
        const double half = w * 0.52;
        cairo_rectangle(cr, cx - half, hy - 3, half * 2, 6);
    }
    SetColour(cr, TColour{0.35, 0.33, 0.36, 1});
    cairo_fill(cr);
}

// chalkboard X Y W H: a menu board with chalk lines and a doodled cake
void Chalkboard(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    RoundedRectangle(cr, x, y, w, h, 4);
    SetColour(cr, scene.Named("ginger"));
    cairo_fill_preserve(cr);
    StrokeOutline(cr, outline, 1.4);
    // Leaves 7 of the wooden frame visible on each side.
    cairo_rectangle(cr, x + 7, y + 7, w - 14, h - 14);
    FillVertical(cr, y, y + h, TColour{0.2, 0.3, 0.27, 1}, TColour{0.14, 0.22, 0.2, 1});
    cairo_set_source_rgba(cr, 1, 1, 0.95, 0.75);
    cairo_set_line_width(cr, 1.6);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    TRandom random(static_cast<uint32_t>(x + y));
    // Rows of writing are 16 apart, and the last stays more than 14 above the lower edge, so a
    // taller board gets more rows.
    for (double ly = y + 22; ly < y + h - 14; ly += 16) {
        const double length = random.Uniform(0.35, 0.55) * (w - 30);
        cairo_move_to(cr, x + 16, ly);
        // A new point at every 6 with a shake of up to 1.2 either way makes the stroke look
        // written by hand. The number of draws depends on the row's length, so changing W changes
        // the rows below as well.
        for (double lx = x + 16; lx < x + 16 + length; lx += 6) cairo_line_to(cr, lx, ly + random.Uniform(-1.2, 1.2));
        // A short straight mark 20 long at the right, where a menu has its prices.
        cairo_move_to(cr, x + w - 38, ly);
        cairo_line_to(cr, x + w - 18, ly);
    }
    cairo_stroke(cr);
}

// showcase X Y W H COLOUR: a glass-fronted counter with cakes on two glass shelves; its
// top is at Y
void Showcase(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number(), h = line.Number();
    const TColour colour = scene.Colour(line);
    cairo_t* cr = scene.cr;
    const TColour outline = scene.Named("outline");
    PaintCabinet(scene, x, y, w, h, colour);
    const double gx = x + 12, gy = y + 14, gw = w - 24, gh = h * 0.62;
    cairo_rectangle(cr, gx, gy, gw, gh);
    FillVertical(cr, gy, gy + gh, TColour{0.93, 0.98, 1, 1}, TColour{0.8, 0.9, 0.95, 1});
    // The pick below takes a remainder by 6, so that number has to follow the length of this list.
    const char* sponges[] = {"strawberry", "chocolate", "lemon", "mint", "lilac", "vanilla"};
    TRandom random(static_cast<uint32_t>(x + w));
    for (int row = 0; row < 2; ++row) {
        // The shelves lie 4 above the middle and 4 above the foot of the glass: gh = 124 puts them
        // at gy + 58 and gy + 120.
        const double shelfY = gy + gh * (row + 1) / 2.0 - 4;
        // Cakes are 40 wide at every 58. The first starts 10 inside the glass, and the bound keeps
        // cx + 20, the right edge of the last, inside it.
        for (double cx = gx + 30; cx < gx + gw - 20; cx += 58) {
            const TColour sponge = scene.Named(sponges[random.Next() % 6]);
            const double cw = 40, ch = gh * 0.26;
            RoundedRectangle(cr, cx - cw / 2, shelfY - ch, cw, ch, 5);
            FillRounded(cr, cx - cw / 2, cx + cw / 2, sponge);
            StrokeOutline(cr, outline, 1.1);
            RoundedRectangle(cr, cx - cw / 2 - 1, shelfY - ch - 2, cw + 2, ch * 0.35, 4);
            SetColour(cr, scene.Named("icing_white"));
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 0.9);
            cairo_arc(cr, cx, shelfY - ch - 5, 3.5, 0, 2 * Pi);
            SetColour(cr, scene.Named("cherry"));
            cairo_fill(cr);
        }
        // The shelf is painted after its cakes, and its top edge lies exactly at their feet.
        cairo_rectangle(cr, gx, shelfY, gw, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.8);
        cairo_fill(cr);
    }
    // A slanted streak of light over the finished shelves makes the front read as glass. It has to
    // come after the cakes to lie on top of them.
    cairo_move_to(cr, gx + gw * 0.15, gy + gh);
    cairo_line_to(cr, gx + gw * 0.35, gy);
    cairo_line_to(cr, gx + gw * 0.45, gy);
    cairo_line_to(cr, gx + gw * 0.25, gy + gh);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    // The glass was filled at the start without an outline; drawing the outline now keeps it above
    // the shelves and the streak, which touch its edges.
    cairo_rectangle(cr, gx, gy, gw, gh);
    StrokeOutline(cr, outline, 1.3);
}

// hooks X Y W COUNT: a rail with S-hooks, for utensils hung in front of it
void Hooks(TScene& scene, TLineReader& line) {
    const double x = line.Number(), y = line.Number(), w = line.Number();
    const int count = line.Integer();
    if (count < 1 || count > 30) line.Fail("count out of range");
    cairo_t* cr = scene.cr;
    RoundedRectangle(cr, x, y - 3, w, 6, 3);
    SetColour(cr, TColour{0.6, 0.6, 0.65, 1});
    cairo_fill_preserve(cr);
    StrokeOutline(cr, scene.Named("outline"), 1);
    for (int i = 0; i < count; ++i) {
        // Hooks hang at the middle of equal shares of the rail: w = 300 with 3 hooks gives x + 50,
        // x + 150 and x + 250.
        const double hx = x + w * (i + 0.5) / count;
        cairo_move_to(cr, hx, y);
        // Two curves bending opposite ways form the S, from the rail's centre line down to y + 20.
        // The separate moves let one stroke draw the whole set without joining the hooks.
        cairo_curve_to(cr, hx + 6, y + 4, hx + 6, y + 10, hx, y + 12);
        cairo_curve_to(cr, hx - 5, y + 14, hx - 5, y + 20, hx, y + 20);
    }
    SetColour(cr, TColour{0.45, 0.45, 0.5, 1});
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

}  // namespace

// The painters above have internal linkage, so this table is how other code reaches them, and a
// new command needs an entry here. Assigning through the index replaces an entry that already has
// the same word, so if another group of commands uses it too, the one added last wins.
void AddFurnitureCommands(TCommandTable& table) {
    table["shelf"] = Shelf;
    table["counter"] = Counter;
    table["table"] = Table;
    table["lamp"] = Lamp;
    table["stringlights"] = StringLights;
    table["frame"] = Frame;
    table["clock"] = Clock;
    table["rug"] = Rug;
    table["oven"] = Oven;
    table["hearth"] = Hearth;
    table["awning"] = Awning;
    table["fence"] = Fence;
    table["tree"] = Tree;
    table["bush"] = Bush;
    table["jars"] = Jars;
    table["bottles"] = Bottles;
    table["books"] = Books;
    table["plates"] = Plates;
    table["cakestand"] = CakeStand;
    table["sacks"] = Sacks;
    table["crate"] = Crate;
    table["barrel"] = Barrel;
    table["hooks"] = Hooks;
    table["chalkboard"] = Chalkboard;
    table["showcase"] = Showcase;
}

}  // namespace tortivane::content
