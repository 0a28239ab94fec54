// The family's confectionery plant, the story's building: an old brick works with a tall
// hall, arched windows and a gable, unlike the town's cake-shaped shops. Each stage of its
// renovation adds one thing the player can see from the map, on top of all before it.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/TownParts.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The last stage that adds anything, the fireworks. Confectionery refuses numbers beyond it with a
// message that spells out the range in words, so a new stage means changing both, as well as
// TWorks.
constexpr int LastStage = 15;

// The hall's size and the new wing beside it; the gable and the roof above the hall.
constexpr double HallW = 86, HallH = 70, WingW = 38, WingH = 46;
// RoofH counts from the top of the hall, GableTop from the ground: the ridge lies at 70 + 24 = 94,
// so the gable's point at 96 stands 2 above it.
constexpr double RoofH = 24, GableTop = 96;
constexpr double WindowW = 12, WindowTop = 44, WindowH = 20;
// Left edges of the hall's windows, mirrored about its middle at 43: 6 to 18 answers 68 to 80, and
// 22 to 34 answers 52 to 64. The space from 34 to 52 is left for the door, which takes 36 to 50.
constexpr double WindowX[4] = {6, 22, 52, 68};
constexpr double DoorW = 14, DoorH = 30;

// What the renovation has done by a stage, in the order the levels do it.
struct TWorks {
    // Each flag compares the stage with its own threshold, so works only add up: stage 6 has the
    // roof, glass, bricks, door, chimney and wing, and nothing later. The drawing code leans on
    // this, for example when the bunting runs to the wing without asking whether it is there.
    explicit TWorks(int stage)
        : roof(stage >= 1), glass(stage >= 2), bricks(stage >= 3), door(stage >= 4), chimney(stage >= 5),
          wing(stage >= 6), sign(stage >= 7), awnings(stage >= 8), lights(stage >= 9), garden(stage >= 10),
          icing(stage >= 11), bunting(stage >= 12), clock(stage >= 13), tower(stage >= 14), fireworks(stage >= 15) {}
    bool roof, glass, bricks, door, chimney, wing, sign, awnings, lights, garden, icing, bunting, clock, tower,
        fireworks;
};

// Draws one plant at one stage. Methods give positions in the plant's own units, with x from the
// hall's left wall and y upwards from the ground, and X and Y turn them into cairo's. Most build a
// path on the shared cairo context and use it up before returning, since a path left over would be
// painted with the next shape. Confectionery fills the fields by position, so their order matters.
struct TPlant {
    TScene& scene;
    cairo_t* cr;
    double left, base;
    TWorks works;
    TColour outline;

    double X(double dx) const { return left + dx; }
    // Cairo's y grows downwards, so heights are subtracted: with base at 200 the hall's top is at
    // 200 - 70 = 130. An offset added outside Y(), as in Y(y + h) + w / 2, therefore moves down
    // the picture.
    double Y(double dy) const { return base - dy; }  // dy above the ground

    // Before the bricks are cleaned the walls have a fixed drab colour; afterwards they follow the
    // palette. The gable and the brick lines take their colour from here too, so they change at
    // the same stage.
    TColour Wall() const { return works.bricks ? scene.Named("brick") : TColour{0.56, 0.45, 0.40}; }
    TColour Trim() const { return works.bricks ? scene.Named("cream") : TColour{0.74, 0.68, 0.62}; }

    // Leaves a closed path for the caller to fill or stroke. It adds to whatever path is already
    // there.
    void Polygon(std::initializer_list<std::pair<double, double>> points) {
        bool first = true;
        for (const auto& [x, y] : points) {
            if (first) cairo_move_to(cr, X(x), Y(y));
            else cairo_line_to(cr, X(x), Y(y));
            first = false;
        }
        cairo_close_path(cr);
    }

    // The point given is the lower left corner, but cairo wants the upper one, hence Y(y + h): the
    // hall's Rect(0, 0, 86, 70) starts at base - 70 and reaches down to base.
    void Rect(double x, double y, double w, double h) { cairo_rectangle(cr, X(x), Y(y + h), w, h); }

    // Rows of bricks drawn as thin lines over a wall.
    void BrickLines(double x, double y, double w, double h) {
        cairo_save(cr);
        Rect(x, y, w, h);
        // The lowest joints run from 4 above the wall's foot to 1 below it, and the clip cuts that
        // end off. The restore at the end lifts the clip again; without it everything drawn later
        // would be confined to this wall.
        cairo_clip(cr);
        SetColour(cr, Wall().Shade(works.bricks ? 0.25 : -0.18).WithAlpha(0.7));
        cairo_set_line_width(cr, 0.8);
        int row = 0;
        for (double v = y + 4; v < y + h; v += 5, ++row) {
            cairo_move_to(cr, X(x), Y(v));
            cairo_line_to(cr, X(x + w), Y(v));
            // Odd rows start 4 further along in a pitch of 9, so the upright joints of
            // neighbouring rows don't line up. Each joint hangs from its row's line down to the
            // one below.
            for (double u = x + (row % 2 ? 4 : 0); u < x + w; u += 9) {
                cairo_move_to(cr, X(u), Y(v));
                cairo_line_to(cr, X(u), Y(v - 5));
            }
        }
        cairo_stroke(cr);
        cairo_restore(cr);
    }

    // A flat ellipse under the hall and the wing's plot together, at every stage: centred at 62,
    // 68 to each side and 6 up and down.
    void Shadow() {
        cairo_save(cr);
        cairo_translate(cr, X((HallW + WingW) / 2), Y(0));
        cairo_scale(cr, (HallW + WingW) / 2 + 6, 6);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        // Cairo transforms points as they are added, so the path stays an ellipse after the scale
        // is undone, and the fill happens in the normal coordinates.
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 0.25, 0.12, 0.05, 0.22);
        cairo_fill(cr);
    }

    // On the left slope of the roof: a broken stump, rebuilt, then raised with smoke.
    void Chimney() {
        const double x = 0, w = 10;
        // The tower's stage raises the chimney again, from 99 to 128, so that flag is tested
        // first. The untouched stump ends at 88.
        const double top = works.tower ? 128 : works.chimney ? 99 : 88;
        // The foot at 60 is below the hall's top, and Draw paints the walls and roof afterwards,
        // so they hide it and the chimney seems to rise out of the slope. The stump's right corner
        // is 5 lower than its left, which gives the broken edge.
        Polygon({{x, 60}, {x, top}, {x + w, works.chimney ? top : top - 5}, {x + w, 60}});
        SetColour(cr, works.chimney ? scene.Named("brick").Shade(-0.1) : TColour{0.45, 0.36, 0.32});
        // Fill first and keep the path, then stroke the same path, so that the outline lies whole
        // on top of the colour. The other parts follow the same pattern.
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.3);
        if (!works.chimney) return;
        Rect(x - 1.5, top - 4, w + 3, 4);
        SetColour(cr, Trim());
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
        if (!works.tower) return;
        // A white puff drifting off, still inside the picture.
        const double puffs[3][3] = {{x + 11, top + 2, 3.5}, {x + 18, top + 3, 2.8}, {x + 24, top + 4, 2.2}};
        for (const auto& puff : puffs) {
            // An arc is joined by a line to the current point if there is one, so each circle
            // starts its own sub-path. Without this the puffs would be linked and the fill would
            // cover slivers between them.
            cairo_new_sub_path(cr);
            cairo_arc(cr, X(puff[0]), Y(puff[1]), puff[2], 0, 2 * Pi);
        }
        cairo_set_source_rgba(cr, 1, 1, 1, 0.85);
        cairo_fill(cr);
    }

    void Wing() {
        const double x = HallW;
        Rect(x, 0, WingW, WingH);
        FillRounded(cr, X(x), X(x + WingW), scene.Named("bakery_wall"));
        StrokeOutline(cr, outline, 1.5);
        // The roof slab sticks out 2 on both sides. On the left that puts it over the hall's wall,
        // which is drawn later and covers the overlap.
        Rect(x - 2, WingH - 2, WingW + 4, 6);
        SetColour(cr, scene.Named("roof_choco"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.3);
    }

    void Walls() {
        Rect(0, 0, HallW, HallH);
        FillRounded(cr, X(0), X(HallW), Wall());
        StrokeOutline(cr, outline, 1.6);
        BrickLines(0, 0, HallW, HallH);
        // These marks lie over the brick lines but under the cornice and plinth drawn below, and
        // they vanish for good at the stage that cleans the bricks.
        if (!works.bricks) {
            // Cracks and damp stains of the years it stood empty.
            SetColour(cr, TColour{0.30, 0.22, 0.20, 0.8});
            cairo_set_line_width(cr, 1.1);
            cairo_move_to(cr, X(14), Y(64));
            cairo_line_to(cr, X(18), Y(56));
            cairo_line_to(cr, X(15), Y(50));
            cairo_move_to(cr, X(74), Y(30));
            cairo_line_to(cr, X(79), Y(22));
            cairo_line_to(cr, X(77), Y(14));
            cairo_stroke(cr);
            for (const auto& [u, v, r] : {std::tuple{30.0, 10.0, 6.0}, std::tuple{64.0, 40.0, 5.0}}) {
                cairo_arc(cr, X(u), Y(v), r, 0, 2 * Pi);
                cairo_set_source_rgba(cr, 0.25, 0.27, 0.18, 0.35);
                cairo_fill(cr);
            }
        }
        // The cornice under the roof and the plinth on the ground.
        Rect(-1, HallH - 5, HallW + 2, 5);
        SetColour(cr, Trim());
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
        Rect(0, 0, HallW, 4);
        SetColour(cr, Trim().Shade(-0.15));
        cairo_fill(cr);
    }

    void Roof() {
        // The eaves reach 5 beyond the walls at height 72, and the ridge runs from 10 to 76 at
        // height 94. Finials uses the same ridge ends, so move both together.
        Polygon({{-5, HallH + 2}, {10, HallH + RoofH}, {HallW - 10, HallH + RoofH}, {HallW + 5, HallH + 2}});
        const TColour tiles = works.roof ? scene.Named("roof_choco") : TColour{0.42, 0.36, 0.33};
        FillVertical(cr, Y(HallH + RoofH), Y(HallH), tiles.Shade(0.15), tiles, true);
        StrokeOutline(cr, outline, 1.6);
        SetColour(cr, tiles.Shade(-0.3));
        cairo_set_line_width(cr, 1);
        for (int row = 1; row < 4; ++row) {
            // The slope moves in by 15 from eave to ridge, and each row starts 2 inside it. Row 2,
            // halfway up, has v = 72 + 22 * 2 / 4 = 83; the roof's edge is there at 2.5 and the
            // row begins at 4.5.
            const double v = HallH + 2 + (RoofH - 2) * row / 4.0, inset = 15 * row / 4.0 - 3;
            for (double u = inset; u < HallW - inset - 4; u += 7) {
                cairo_new_sub_path(cr);
                // From 0 to Pi is the lower half of a circle because y grows downwards, so the
                // tiles hang as scallops.
                cairo_arc(cr, X(u + 3.5), Y(v), 3.5, 0, Pi);
            }
        }
        cairo_stroke(cr);
        if (works.roof) return;
        // Holes where tiles have fallen, rafters showing.
        for (const double u : {20.0, 58.0}) {
            // Both holes use one shape, moved along by u, with a single rafter stroked across it
            // at HallH + 12.
            Polygon({{u, HallH + 8}, {u + 3, HallH + 18}, {u + 12, HallH + 17}, {u + 10, HallH + 7}});
            SetColour(cr, TColour{0.20, 0.13, 0.10});
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 1);
            cairo_move_to(cr, X(u + 2), Y(HallH + 12));
            cairo_line_to(cr, X(u + 11), Y(HallH + 12));
            SetColour(cr, TColour{0.55, 0.40, 0.28});
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
    }

    // The gable over the door, with its round window, later a clock.
    void Gable() {
        // Drawn after the roof, whose middle it covers, with its foot on the hall's top.
        const double cx = HallW / 2;
        Polygon({{cx - 16, HallH}, {cx, GableTop}, {cx + 16, HallH}});
        SetColour(cr, Wall().Shade(0.08));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.5);
        const double wy = HallH + 8;
        // The clock is tested before the glass because a stage with a clock has glass as well; the
        // other way round the clock would never appear.
        if (works.clock) {
            cairo_arc(cr, X(cx), Y(wy), 7, 0, 2 * Pi);
            SetColour(cr, scene.Named("gold"));
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 1.1);
            cairo_arc(cr, X(cx), Y(wy), 5, 0, 2 * Pi);
            SetColour(cr, scene.Named("icing_white"));
            cairo_fill(cr);
            // Both hands form one path: 4 long straight up and 3 long to the right, so the clock
            // shows three.
            cairo_move_to(cr, X(cx), Y(wy));
            cairo_line_to(cr, X(cx), Y(wy + 4));
            cairo_move_to(cr, X(cx), Y(wy));
            cairo_line_to(cr, X(cx + 3), Y(wy));
            StrokeOutline(cr, outline, 1.1);
        } else if (works.glass) {
            RoundWindow(scene, X(cx), Y(wy), 4.5);
        } else {
            cairo_arc(cr, X(cx), Y(wy), 5.5, 0, 2 * Pi);
            SetColour(cr, TColour{0.18, 0.12, 0.10});
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 1.1);
        }
    }

    // A window: boarded up, then glazed but dark, then lit from inside.
    void Window(double x, double y, double w, double h) {
        // The shared ArchedWindow draws the whole lit window, frame included, so nothing below
        // applies to it. Its y is the top edge, unlike this method's, which is the sill.
        if (works.lights) {
            ArchedWindow(scene, X(x), Y(y + h), w, h);
            return;
        }
        cairo_new_sub_path(cr);
        // The arch's centre is half a width below the top, so y + h is the crown and not where the
        // arch begins. A hall window from 24 to 44, 12 wide, has straight sides up to 38 and a
        // half circle above. This first outline is 1.5 larger all round and becomes the frame; the
        // opening is then laid over it.
        cairo_arc(cr, X(x + w / 2), Y(y + h) + w / 2, w / 2 + 1.5, Pi, 2 * Pi);
        cairo_line_to(cr, X(x + w + 1.5), Y(y - 1.5));
        cairo_line_to(cr, X(x - 1.5), Y(y - 1.5));
        cairo_close_path(cr);
        SetColour(cr, Trim());
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.1);
        cairo_new_sub_path(cr);
        cairo_arc(cr, X(x + w / 2), Y(y + h) + w / 2, w / 2, Pi, 2 * Pi);
        cairo_line_to(cr, X(x + w), Y(y));
        cairo_line_to(cr, X(x), Y(y));
        cairo_close_path(cr);
        if (works.glass) {
            FillVertical(cr, Y(y + h), Y(y), TColour{0.78, 0.88, 0.95}, TColour{0.50, 0.66, 0.80}, false);
            SetColour(cr, Trim());
            cairo_set_line_width(cr, 1.2);
            // A single upright bar divides the pane, from the crown to the sill.
            cairo_move_to(cr, X(x + w / 2), Y(y + h));
            cairo_line_to(cr, X(x + w / 2), Y(y));
            cairo_stroke(cr);
            return;
        }
        SetColour(cr, TColour{0.16, 0.11, 0.09});
        cairo_fill(cr);
        // Two planks nailed across.
        SetColour(cr, TColour{0.62, 0.46, 0.30});
        cairo_set_line_width(cr, 2.6);
        // The planks overshoot the opening by 1 at both ends, so they seem fixed to the frame.
        // They tilt opposite ways: in a window 20 high the upper drops from 15 to 11 above the
        // sill and the lower climbs from 5 to 7.
        cairo_move_to(cr, X(x - 1), Y(y + h * 0.75));
        cairo_line_to(cr, X(x + w + 1), Y(y + h * 0.55));
        cairo_move_to(cr, X(x - 1), Y(y + h * 0.25));
        cairo_line_to(cr, X(x + w + 1), Y(y + h * 0.35));
        cairo_stroke(cr);
    }

    void DoorWay() {
        const double cx = HallW / 2;
        if (works.door) {
            // A doorstep 3 high. The door stands on it and is made 3 shorter, so its top stays at
            // DoorH, level with the old opening.
            Rect(cx - DoorW / 2 - 4, 0, DoorW + 8, 3);
            SetColour(cr, Trim().Shade(-0.1));
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 1);
            Door(scene, X(cx), Y(3), DoorW, DoorH - 3);
            return;
        }
        cairo_new_sub_path(cr);
        cairo_arc(cr, X(cx), Y(DoorH) + DoorW / 2, DoorW / 2, Pi, 2 * Pi);
        cairo_line_to(cr, X(cx + DoorW / 2), Y(0));
        cairo_line_to(cr, X(cx - DoorW / 2), Y(0));
        cairo_close_path(cr);
        SetColour(cr, TColour{0.16, 0.11, 0.09});
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1.2);
        SetColour(cr, TColour{0.62, 0.46, 0.30});
        cairo_set_line_width(cr, 2.6);
        // Two planks crossed from corner to corner, kept 6 away from the top and the ground.
        cairo_move_to(cr, X(cx - DoorW / 2), Y(DoorH - 6));
        cairo_line_to(cr, X(cx + DoorW / 2), Y(6));
        cairo_move_to(cr, X(cx + DoorW / 2), Y(DoorH - 6));
        cairo_line_to(cr, X(cx - DoorW / 2), Y(6));
        cairo_stroke(cr);
    }

    void Lamps() {
        // At 31 and 55, 5 clear of the door on each side. The glow goes down first so that the
        // lamp, centred on the same height of 20, covers its middle.
        for (const double u : {HallW / 2 - 12, HallW / 2 + 12}) {
            if (works.lights) {
                cairo_arc(cr, X(u), Y(20), 6, 0, 2 * Pi);
                SetColour(cr, scene.Named("window_glow").WithAlpha(0.45));
                cairo_fill(cr);
            }
            RoundedRectangle(cr, X(u) - 2.5, Y(23), 5, 6, 1.5);
            SetColour(cr, works.lights ? scene.Named("window_light") : TColour{0.55, 0.55, 0.5});
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 1);
        }
    }

    // Before the works, a faded board hangs askew; then the plant's own sign with a cake.
    void Sign() {
        const double cx = HallW / 2, y = 53;
        cairo_save(cr);
        // The origin moves to the board's centre so that the rotation tilts it in place; about the
        // picture's origin it would swing the board away. Until the restore, coordinates are
        // relative to that centre and X and Y must not be used.
        cairo_translate(cr, X(cx), Y(y + 5));
        if (!works.sign) cairo_rotate(cr, 0.16);
        const double w = works.sign ? 56 : 40;
        RoundedRectangle(cr, -w / 2, -5.5, w, 11, 3);
        SetColour(cr, works.sign ? scene.Named("sign_board") : TColour{0.66, 0.58, 0.50});
        cairo_fill_preserve(cr);
        StrokeOutline(cr, works.sign ? scene.Named("raspberry").Shade(-0.2) : outline, works.sign ? 1.8 : 1.1);
        if (works.sign) {
            // Six dots from each end towards the middle, at 22 down to 5 from the centre, which
            // leaves room for the cake between them.
            for (int i = 0; i < 6; ++i) {
                cairo_new_sub_path(cr);
                cairo_arc(cr, -w / 2 + 6 + i * 3.4, 0, 1.1, 0, 2 * Pi);
                cairo_new_sub_path(cr);
                cairo_arc(cr, w / 2 - 6 - i * 3.4, 0, 1.1, 0, 2 * Pi);
            }
            SetColour(cr, scene.Named("raspberry"));
            cairo_fill(cr);
        }
        cairo_restore(cr);
        // Drawn after the restore because X and Y already give full positions; inside the moved
        // coordinates the shift would count twice.
        if (works.sign) scene.tools.emoji.Draw(cr, 0x1F382, X(cx), Y(y + 6), 15);
    }

    void Awnings() {
        for (const double u : WindowX) {
            // The awning is 2 wider than the window on each side and comes down to 43, just over
            // the crown at 44.
            const double x = X(u - 2), top = Y(WindowTop + 5), bottom = Y(WindowTop - 1);
            const double w = WindowW + 4;
            for (int i = 0; i < 4; ++i) {
                const double sx = x + i * w / 4;
                cairo_move_to(cr, sx, top);
                cairo_line_to(cr, sx + w / 4, top);
                cairo_line_to(cr, sx + w / 4, bottom);
                // The stripe's lower end is a half circle from its right corner to its left,
                // bulging downwards. It starts exactly where the line before it ends, so here no
                // new sub-path is wanted.
                cairo_arc(cr, sx + w / 8, bottom, w / 8, 0, Pi);
                cairo_close_path(cr);
                SetColour(cr, i % 2 ? scene.Named("cream") : scene.Named("raspberry"));
                cairo_fill(cr);
            }
            cairo_rectangle(cr, x, top, w, bottom - top);
            StrokeOutline(cr, outline.WithAlpha(0.7), 0.9);
        }
    }

    void Garden() {
        // Flower beds along the wall, a lollipop tree at the corner, a picket fence.
        TRandom random(2024);
        const TColour flowers[] = {scene.Named("sprinkle_1"), scene.Named("sprinkle_2"), scene.Named("icing_white")};
        // The two hall beds stop at 34 and resume at 52, which keeps the doorway free. The wing's
        // bed comes last, so the random numbers used for the hall's flowers don't depend on it.
        for (const auto& [from, to] : {std::pair{2.0, 34.0}, std::pair{52.0, 84.0}, std::pair{HallW + 2, HallW + WingW - 2}}) {
            if (from > HallW && !works.wing) continue;
            for (double u = from; u < to; u += 5) {
                cairo_arc(cr, X(u + 2.5), Y(3), 3.2, 0, 2 * Pi);
                SetColour(cr, scene.Named("meadow_dark"));
                cairo_fill(cr);
                // The leaf clumps stand in an even row 5 apart; only the flower is shifted, by up
                // to 1 either way. A flower takes one number for its place and one for its colour,
                // so an extra draw here would change all the flowers after it.
                cairo_arc(cr, X(u + 2.5 + random.Uniform(-1, 1)), Y(4.5), 1.4, 0, 2 * Pi);
                SetColour(cr, flowers[random.Next() % 3]);
                cairo_fill(cr);
            }
        }
        cairo_move_to(cr, X(-5), Y(0));
        cairo_line_to(cr, X(-5), Y(22));
        SetColour(cr, scene.Named("stick"));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        // The sweet's lower edge is at 20.5, below the stick's end at 22, so it hides the join.
        cairo_arc(cr, X(-5), Y(26), 5.5, 0, 2 * Pi);
        SetColour(cr, scene.Named("strawberry"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1);
        cairo_arc(cr, X(-5), Y(26), 2.5, 0, 2 * Pi);
        SetColour(cr, scene.Named("icing_white"));
        cairo_fill(cr);
        SetColour(cr, scene.Named("icing_white"));
        for (double u = 2; u < HallW + (works.wing ? WingW : 0) - 2; u += 4) {
            // The fence opens before the door: pickets closer than 11 to the middle at 43 are left
            // out, so the last on the left covers 30 to 32 and the next starts at 54. The rails
            // below stop and resume at 32 and 54 by the same sum, DoorW / 2 + 4.
            if (std::abs(u - HallW / 2) < DoorW / 2 + 4) continue;
            cairo_rectangle(cr, X(u), Y(-1) - 6, 2, 6);
        }
        cairo_fill(cr);
        cairo_rectangle(cr, X(0), Y(-1) - 4.5, HallW / 2 - DoorW / 2 - 4, 1.2);
        cairo_rectangle(cr, X(HallW / 2 + DoorW / 2 + 4), Y(-1) - 4.5,
                        HallW / 2 - DoorW / 2 - 4 + (works.wing ? WingW - 2 : 0), 1.2);
        cairo_fill(cr);
    }

    void Icing() {
        const TColour icing = scene.Named("icing_white");
        const auto drips = [&](double x0, double x1, double y) {
            cairo_move_to(cr, X(x0), Y(y));
            for (double u = x0; u < x1; u += 6) {
                // Depth goes by position, long and short in turn: on the wing the drip at 84 gets
                // 4.5 (84 % 12 is 0) and the one at 90 gets 2.5 (the remainder is 6). These are
                // the control points' depths; the curve itself reaches three quarters of them.
                const double depth = (int(u) % 12 < 6) ? 4.5 : 2.5;
                // The min holds the last drip at x1 if the width is no multiple of 6. The two
                // calls below span 96 and 42, which divide evenly.
                cairo_curve_to(cr, X(u + 1), Y(y - depth), X(u + 5), Y(y - depth), X(std::min(u + 6, x1)), Y(y));
            }
            cairo_line_to(cr, X(x1), Y(y + 2));
            cairo_line_to(cr, X(x0), Y(y + 2));
            cairo_close_path(cr);
            SetColour(cr, icing);
            cairo_fill_preserve(cr);
            StrokeOutline(cr, icing.Shade(-0.25), 0.8);
        };
        drips(-5, HallW + 5, HallH + 1);
        if (works.wing) drips(HallW - 2, HallW + WingW + 2, WingH - 3);
    }

    void Bunting() {
        const double x0 = X(HallW / 2 + 8), y0 = Y(HallH + 10), x1 = X(HallW + WingW - 3), y1 = Y(WingH + 3);
        const TColour colours[] = {scene.Named("bunting_1"), scene.Named("bunting_2"), scene.Named("bunting_3"),
                                   scene.Named("bunting_4")};
        const auto at = [&](double t) {
            // A parabola that is 0 at both ends and 7 in the middle: t = 0.5 gives 28 * 0.25. It
            // is added because these are already cairo coordinates, where more means lower.
            const double sag = 7 * 4 * t * (1 - t);
            return std::pair{x0 + (x1 - x0) * t, y0 + (y1 - y0) * t + sag};
        };
        cairo_move_to(cr, x0, y0);
        // Adding 0.05 over and over doesn't land exactly on 1, so the limit has a little slack;
        // without it the string could stop short of its far end.
        for (double t = 0.05; t <= 1.0001; t += 0.05) cairo_line_to(cr, at(t).first, at(t).second);
        SetColour(cr, scene.Named("bunting_string"));
        cairo_set_line_width(cr, 0.9);
        cairo_stroke(cr);
        // Seven pennants at the eighths of the string, none at the ends where it is tied.
        for (int i = 1; i < 8; ++i) {
            const auto [x, y] = at(i / 8.0);
            cairo_move_to(cr, x - 2.5, y);
            cairo_line_to(cr, x + 2.5, y);
            cairo_line_to(cr, x, y + 5);
            cairo_close_path(cr);
            SetColour(cr, colours[i % 4]);
            cairo_fill(cr);
        }
        // Bulbs along the eave.
        for (double u = -2; u <= HallW + 2; u += 8) {
            cairo_new_sub_path(cr);
            cairo_arc(cr, X(u), Y(HallH - 1), 1.6, 0, 2 * Pi);
        }
        SetColour(cr, scene.Named("window_light"));
        cairo_fill(cr);
    }

    // Gold finials on the ridge's ends.
    void Finials() {
        for (const double u : {10.0, HallW - 10}) {
            cairo_arc(cr, X(u), Y(HallH + RoofH + 1.5), 2.5, 0, 2 * Pi);
            SetColour(cr, scene.Named("gold"));
            cairo_fill_preserve(cr);
            StrokeOutline(cr, outline, 0.9);
        }
    }

    // A flag on a pole rising from the gable.
    void Flag() {
        const double x = X(HallW / 2), top = Y(124);
        // The pole starts 2 below the gable's point so that no gap shows. From here on the flag is
        // laid out in cairo's coordinates, where top + 11 is lower than top.
        cairo_move_to(cr, x, Y(GableTop - 2));
        cairo_line_to(cr, x, top);
        SetColour(cr, outline);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 1, top);
        cairo_curve_to(cr, x + 8, top - 2, x + 12, top + 4, x + 18, top + 2);
        cairo_line_to(cr, x + 18, top + 11);
        cairo_curve_to(cr, x + 12, top + 13, x + 8, top + 7, x + 1, top + 9);
        cairo_close_path(cr);
        SetColour(cr, scene.Named("raspberry"));
        cairo_fill_preserve(cr);
        StrokeOutline(cr, outline, 1);
    }

    void Fireworks() {
        const double bursts[3][3] = {{30, 112, 9}, {HallW + 22, 100, 11}, {HallW + 4, 122, 6}};
        const TColour colours[] = {scene.Named("sprinkle_2"), scene.Named("sprinkle_1"), scene.Named("sprinkle_3")};
        for (int b = 0; b < 3; ++b) {
            const double cx = X(bursts[b][0]), cy = Y(bursts[b][1]), r = bursts[b][2];
            SetColour(cr, colours[b]);
            cairo_set_line_width(cr, 1.4);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (int i = 0; i < 10; ++i) {
                // Ten rays, 36 degrees apart. They begin at 35 percent of the radius, which leaves
                // the burst's centre open.
                const double a = i * Pi / 5;
                cairo_move_to(cr, cx + std::cos(a) * r * 0.35, cy + std::sin(a) * r * 0.35);
                cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
            }
            cairo_stroke(cr);
        }
    }

    // Later parts cover earlier ones, so the order is part of the picture: chimney and wing go
    // behind the hall, the gable before the roof, and sign, awnings and icing over the finished
    // walls. Moving a call changes what hides what.
    void Draw() {
        Shadow();
        Chimney();
        if (works.wing) Wing();
        Walls();
        Roof();
        Gable();
        for (const double u : WindowX) Window(u, WindowTop - WindowH, WindowW, WindowH);
        // The wing arrives after the glass, so its windows are never boarded up; they start glazed
        // and dark.
        if (works.wing)
            for (const double u : {HallW + 6, HallW + 24}) Window(u, 16, 10, 16);
        DoorWay();
        if (works.door) Lamps();
        Sign();
        if (works.awnings) Awnings();
        if (works.garden) Garden();
        if (works.icing) Icing();
        if (works.bunting) Bunting();
        if (works.clock) Finials();
        if (works.tower) Flag();
        if (works.fireworks) Fireworks();
        if (!works.garden) Weeds();
    }

    void Weeds() {
        // The door comes long before the garden, so this test decides: weeds grow at stages 0 to 3
        // only.
        if (works.door) return;
        SetColour(cr, scene.Named("meadow_dark").Shade(-0.15));
        cairo_set_line_width(cr, 1.2);
        for (const double u : {-3.0, 3.0, 20.0, 31.0, 60.0, 79.0, 88.0}) {
            cairo_move_to(cr, X(u), Y(0));
            cairo_line_to(cr, X(u - 2), Y(7));
            cairo_move_to(cr, X(u), Y(0));
            cairo_line_to(cr, X(u + 2), Y(8));
            cairo_move_to(cr, X(u), Y(0));
            cairo_line_to(cr, X(u), Y(9));
        }
        cairo_stroke(cr);
    }
};

}  // namespace

void Confectionery(TScene& scene, TLineReader& line) {
    // The line gives left, base and stage in that order, and the declarations are evaluated in the
    // order written.
    const double left = line.Number(), base = line.Number();
    const int stage = line.Integer();
    if (stage < 0 || stage > LastStage) line.Fail("stage is 0 to 15");
    // The outline colour is looked up once here and shared by all parts.
    TPlant plant{scene, scene.cr, left, base, TWorks(stage), scene.Named("outline")};
    plant.Draw();
}

}  // namespace tortivane::content
