/*
 * Turns the lines of cookschool.txt into painted pictures and packs them into the archive cs.fgg.
 * BuildCookSchool reads the text, makes the data directory and runs one TCookSchoolBuild, which
 * first sorts and checks the lines into picture, ingredient and cake records and only then paints.
 * Each finished surface passes through Add, which may write a preview PNG and appends an encoded
 * record to the entry list. The archive is written once, at the very end, so a fault met earlier
 * leaves the old cs.fgg untouched. Words, colours and toppings come from the text, while cake
 * sizes and ingredient amounts come from the Recipe table.
 */
#include "tools/contentbuilder/CookSchoolBuilder.h"

#include <array>
#include <cmath>
#include <deque>

#include "cookschool/CookSchoolRecipes.h"
#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/ScenePicture.h"
#include "tools/contentbuilder/TextFaces.h"

namespace tortivane::content {

namespace {

constexpr double Pi = 3.14159265358979323846;
// The side of an ingredient picture in pixels. It equals CellSize less the 2 pixels
// PaintBoardCells leaves free on each side (58 - 4 = 54), so change the two together.
constexpr int PieceSize = 54;
constexpr int PageWidth = 520, PageHeight = 360;
// The grid of 8 by 8 cells covers x from 12 to 476 and y from 10 to 474; cells beyond the edge of
// a smaller picture would be cut off.
constexpr int BoardCellsLeft = 12, BoardCellsTop = 10, CellSize = 58;

// One picture section of the text. The paint list keeps the section's drawing lines in file order
// and borrows them from the TTextFile, so it is valid only while that object lives.
struct TPictureSource {
    const TTextLine* line = nullptr;
    std::string name;
    int width = 0, height = 0, patternWidth = 0, patternHeight = 0;
    std::vector<const TTextLine*> paint;
};

// One ingredient line. A null line pointer means the type has not been read yet; both the
// duplicate check and the final check for missing types depend on that.
struct TIngredientSource {
    const TTextLine* line = nullptr;
    char32_t emoji = 0;
    TColour badge;
    int shape = 0;  // 0 circle, 1 rounded square, 2 flower, 3 hexagon, 4 diamond
    std::string english, russian;
};

// The index of a name here is the shape number that PaintPiece switches on, so the order must
// match the cases there. The search in SortLines counts to 5 by itself and has to grow along with
// this list.
constexpr const char* ShapeNames[] = {"circle", "square", "flower", "hexagon", "diamond"};

// One cake line and the steps that name it. As with ingredients, a null line pointer means the
// cake has not been read.
struct TCakeSource {
    const TTextLine* line = nullptr;
    // DrawCake divides by this number; SortLines admits only 1 to 3.
    int tiers = 1;
    TColour body, icing;
    char32_t topping = 0;
    std::string english, russian;
    // Each step holds its English text first and its Russian second, the order Name relies on.
    std::vector<std::pair<std::string, std::string>> steps;
};

const TColour Cocoa{0x5C / 255.0, 0x2E / 255.0, 0x1B / 255.0, 1};
const TColour Outline{0x5A / 255.0, 0x2A / 255.0, 0x1B / 255.0, 1};

// Good for one Build only: a second call would meet its own ingredient records and refuse them as
// duplicates. It holds the text file and the tools by reference, so both must outlive it.
class TCookSchoolBuild {
public:
    // Language 1 chooses the Russian words; any other value chooses the English.
    TCookSchoolBuild(const TTextFile& file, TArtTools& tools, std::filesystem::path previewDir, int language)
        : file_(file), tools_(tools), previewDir_(std::move(previewDir)), language_(language) {}

    // Sorting comes first because the painters index the records without checking them again. The
    // entries then follow a fixed order: the text's pictures, the pieces, the cakes, and two pages
    // for each cake.
    void Build(const std::filesystem::path& dataDir) {
        SortLines();
        std::vector<TArchiveEntry> entries;
        for (const TPictureSource& picture : pictures_) Add(entries, picture.name, PaintPicture(picture), picture);
        for (int type = 0; type < IngredientTypeCount; ++type)
            Add(entries, IngredientImageName(type), PaintPiece(type));
        for (int cake = 0; cake < CookSchoolLevelCount; ++cake) Add(entries, CakeImageName(cake), PaintCake(cake));
        for (int cake = 0; cake < CookSchoolLevelCount; ++cake) {
            // Page names count cakes from 1 although the index starts at 0: cake 0 gives r_1_1 and
            // r_1_2, cake 14 gives r_15_1 and r_15_2.
            const std::string stem = "r_" + std::to_string(cake + 1) + "_";
            Add(entries, stem + "1", PaintIngredientPage(cake));
            Add(entries, stem + "2", PaintMethodPage(cake));
        }
        const std::filesystem::path path = dataDir / "cs.fgg";
        // A data directory that could not be created also shows up here, as a failed write.
        if (!WriteFileBytes(path.string(), BuildArchive(entries))) throw TContentError(path.string() + ": cannot write");
    }

private:
    // One pass over the file, where the first word of a line decides its kind and an unknown word
    // counts as a painting line of the open picture. What can be judged only from the whole file,
    // such as missing records and the number of steps, is checked after the pass.
    void SortLines() {
        // The paint list of the open picture, or null when none is open. Ingredient and cake lines
        // close it, so a painting line straight after them is an error; a step line leaves it as
        // it was.
        std::vector<const TTextLine*>* section = nullptr;
        for (const TTextLine& textLine : file_.lines) {
            const std::string& word = textLine.words[0];
            // Reading starts at word 1, since word 0 is the keyword already taken.
            TLineReader line(file_, textLine, 1);
            if (word == "picture") {
                TPictureSource picture;
                picture.line = &textLine;
                picture.name = line.Word();
                picture.width = line.Integer();
                picture.height = line.Integer();
                // Without a pattern clause the whole picture is a single pattern. With "96 40
                // pattern 48 40" the picture holds two patterns side by side, each 48 wide.
                picture.patternWidth = picture.width;
                picture.patternHeight = picture.height;
                if (line.HasMore()) {
                    if (line.Word() != "pattern") line.Fail("expected pattern W H");
                    picture.patternWidth = line.Integer();
                    picture.patternHeight = line.Integer();
                }
                line.ExpectEnd();
                if (picture.width < 1 || picture.height < 1 || picture.width > 1024 || picture.height > 1024)
                    line.Fail("picture size out of range");
                pictures_.push_back(picture);
                // The pointer must go to the stored copy, not to the local record, which is gone
                // at the end of this block.
                section = &pictures_.back().paint;
            } else if (word == "ingredient") {
                const int type = line.Integer();
                // The range tests stand before the array access, so a bad number fails before it
                // is used as an index.
                if (type < 0 || type >= IngredientTypeCount || ingredients_[size_t(type)].line)
                    line.Fail("ingredient types are 0 to 31, each once");
                TIngredientSource& source = ingredients_[size_t(type)];
                source.line = &textLine;
                source.emoji = ParseEmojiWord(line.Word());
                source.badge = ReadColour(line, tools_.palette);
                source.english = line.Word();
                source.russian = line.Word();
                // Without an option the shape follows from the type: type 5 gives 5 % 4 = 1, a
                // rounded square. The diamond, number 4, is out of reach of this rule and has to
                // be asked for by name.
                source.shape = type % 4;
                std::string shape;
                if (line.TakeOption("shape", shape)) {
                    // -1 marks a name not found, so an unknown word fails instead of falling back
                    // to the default shape.
                    source.shape = -1;
                    for (int i = 0; i < 5; ++i)
                        if (shape == ShapeNames[i]) source.shape = i;
                    if (source.shape < 0) line.Fail("shape is circle, square, flower, hexagon or diamond");
                }
                line.ExpectEnd();
                section = nullptr;
            } else if (word == "cake") {
                const int cake = line.Integer();
                if (cake < 0 || cake >= CookSchoolLevelCount || cakes_[size_t(cake)].line)
                    line.Fail("cakes are 0 to 14, each once");
                TCakeSource& source = cakes_[size_t(cake)];
                source.line = &textLine;
                source.tiers = line.Integer();
                if (source.tiers < 1 || source.tiers > 3) line.Fail("a cake has 1 to 3 tiers");
                source.body = ReadColour(line, tools_.palette);
                source.icing = ReadColour(line, tools_.palette);
                source.topping = ParseEmojiWord(line.Word());
                source.english = line.Word();
                source.russian = line.Word();
                line.ExpectEnd();
                section = nullptr;
            } else if (word == "step") {
                const int cake = line.Integer();
                // The cake must have been read earlier in the file, though its steps need not
                // follow it directly. They are kept in the order in which they appear.
                if (cake < 0 || cake >= CookSchoolLevelCount || !cakes_[size_t(cake)].line)
                    line.Fail("a step follows its cake");
                std::string english = line.Word(), russian = line.Word();
                line.ExpectEnd();
                cakes_[size_t(cake)].steps.emplace_back(english, russian);
            } else if (section != nullptr) {
                section->push_back(&textLine);
            } else {
                line.Fail("a painting line outside a picture");
            }
        }
        // The first gap found ends the build. These messages name the file but no line, as a
        // missing record has none.
        for (int type = 0; type < IngredientTypeCount; ++type)
            if (!ingredients_[size_t(type)].line)
                throw TContentError(file_.path + ": ingredient " + std::to_string(type) + " missing");
        for (int cake = 0; cake < CookSchoolLevelCount; ++cake) {
            if (!cakes_[size_t(cake)].line) throw TContentError(file_.path + ": cake " + std::to_string(cake) + " missing");
            if (cakes_[size_t(cake)].steps.size() < 2 || cakes_[size_t(cake)].steps.size() > 5)
                throw TContentError(file_.path + ": cake " + std::to_string(cake) + " needs 2 to 5 steps");
        }
    }

    // Picks the edition's language from a step's pair, returning a reference into the record
    // rather than a copy.
    const std::string& Name(const std::pair<std::string, std::string>& words) const {
        return language_ == 1 ? words.second : words.first;
    }
    const std::string& IngredientName(int type) const {
        const TIngredientSource& source = ingredients_[size_t(type)];
        return language_ == 1 ? source.russian : source.english;
    }

    // Of the picture record only the pattern size is used here. The "cs_" prefix belongs to the
    // preview file alone; the archive entry keeps the bare name.
    void Add(std::vector<TArchiveEntry>& entries, const std::string& name, const TSurface& surface,
             const TPictureSource& picture) {
        if (!previewDir_.empty()) WritePreviewPng(surface, previewDir_ / ("cs_" + name + ".png"));
        entries.push_back({name, RecordTypeImage,
                           EncodeImageRecord(ImageFromSurface(surface, picture.patternWidth, picture.patternHeight))});
    }
    void Add(std::vector<TArchiveEntry>& entries, const std::string& name, const TSurface& surface) {
        // A stand-alone picture is its own single pattern, so a temporary record carries just the
        // surface's size to the other overload.
        TPictureSource whole;
        whole.patternWidth = surface.Width();
        whole.patternHeight = surface.Height();
        Add(entries, name, surface, whole);
    }

    // The painting lines, with two drawings of this file's own: the board's cells and the
    // recipe tablet (both patterns).
    TSurface PaintPicture(const TPictureSource& picture) {
        TSurface surface(CAIRO_FORMAT_ARGB32, picture.width, picture.height);
        const TContext context(surface);
        TScene scene{context.Get(), picture.width, picture.height, tools_};
        // Ordinary painting lines are collected here and handed over as a group. The group must be
        // flushed before either of this file's own drawings, or lines written earlier in the text
        // would land on top of it.
        std::vector<const TTextLine*> run;
        const auto flush = [&] {
            if (!run.empty()) PaintSceneLines(scene, file_, run);
            run.clear();
        };
        for (const TTextLine* line : picture.paint) {
            const std::string& word = line->words[0];
            if (word == "board8x8") {
                flush();
                PaintBoardCells(context.Get());
            } else if (word == "recipetablet") {
                flush();
                // In a picture 96 wide with patterns of 48, the loop paints a plain tablet at x 0
                // and a glowing one at x 48. Only pattern 1 is lit.
                for (int pattern = 0; pattern * picture.patternWidth < picture.width; ++pattern)
                    PaintTablet(context.Get(), pattern * picture.patternWidth, picture.patternWidth,
                                picture.patternHeight, pattern == 1);
            } else {
                run.push_back(line);
            }
        }
        // Paints the lines left after the last special drawing, or all of them when there was
        // none.
        flush();
        return surface;
    }

    static void PaintBoardCells(cairo_t* cr) {
        for (int c = 0; c < 8; ++c) {
            for (int r = 0; r < 8; ++r) {
                const double x = BoardCellsLeft + CellSize * c, y = BoardCellsTop + CellSize * r;
                // The inset of 2 on each side leaves a gap of 4 between neighbouring cells.
                RoundedRectangle(cr, x + 2, y + 2, CellSize - 4, CellSize - 4, 9);
                const bool light = (c + r) % 2 == 0;
                SetColour(cr, light ? TColour{1.0, 0.93, 0.86, 1} : TColour{0.98, 0.84, 0.80, 1});
                // Preserving the path lets the stroke below trace the same rounded rectangle.
                cairo_fill_preserve(cr);
                SetColour(cr, TColour{0.64, 0.38, 0.23, 0.35});
                cairo_set_line_width(cr, 1.2);
                cairo_stroke(cr);
            }
        }
    }

    // A little easel card with a recipe scroll; the second pattern glows for the pointer.
    void PaintTablet(cairo_t* cr, double left, int width, int height, bool lit) {
        cairo_save(cr);
        // From here on x is counted from the pattern's own left edge, so both patterns share the
        // same coordinates.
        cairo_translate(cr, left, 0);
        if (lit) {
            // The glow fades to nothing at half the pattern's width. A gradient continues its last
            // colour outwards, here fully transparent, so painting the whole surface leaves the
            // neighbouring pattern alone.
            cairo_pattern_t* glow = cairo_pattern_create_radial(width / 2.0, height / 2.0, 4, width / 2.0, height / 2.0,
                                                                width / 2.0);
            AddColourStop(glow, 0, {1.0, 0.95, 0.55, 0.9});
            AddColourStop(glow, 1, {1.0, 0.95, 0.55, 0.0});
            cairo_set_source(cr, glow);
            cairo_paint(cr);
            // The context keeps its own reference to its source, so dropping this one after use
            // frees the pattern once the source changes.
            cairo_pattern_destroy(glow);
        }
        // The legs go first because the card, from y 9 to 39, has to cover their upper ends at y
        // 30.
        cairo_move_to(cr, 14, height - 1.0);
        cairo_line_to(cr, 20, 30);
        cairo_move_to(cr, width - 14.0, height - 1.0);
        cairo_line_to(cr, width - 20.0, 30);
        StrokeOutline(cr, {0.48, 0.25, 0.13, 1}, 3);
        RoundedRectangle(cr, 7, 9, width - 14, 30, 5);
        SetColour(cr, lit ? TColour{1.0, 0.98, 0.86, 1} : TColour{1.0, 0.95, 0.84, 1});
        cairo_fill_preserve(cr);
        StrokeOutline(cr, Outline, 1.6);
        tools_.emoji.Draw(cr, U'\U0001F4DC', width / 2.0, 24, 22);
        cairo_restore(cr);
    }

    // An emoji on a badge: the badge's shape goes round with the type (a circle, a
    // rounded square, a flower, a hexagon), its colour is the ingredient's own.
    TSurface PaintPiece(int type) {
        const TIngredientSource& source = ingredients_[size_t(type)];
        TSurface surface(CAIRO_FORMAT_ARGB32, PieceSize, PieceSize);
        const TContext context(surface);
        cairo_t* cr = context.Get();
        // The centre is 27 and the radius 24; the 3 pixels left over make room for the outline and
        // the lowered shadow.
        const double c = PieceSize / 2.0, r = PieceSize / 2.0 - 3;
        // Builds the badge's path moved by (dx, dy), so the shadow and the badge are the same
        // shape drawn twice.
        const auto shape = [&](double dx, double dy) {
            cairo_new_path(cr);
            switch (source.shape) {
            case 0: cairo_arc(cr, c + dx, c + dy, r, 0, 2 * Pi); break;
            case 1: RoundedRectangle(cr, 3 + dx, 3 + dy, PieceSize - 6, PieceSize - 6, 11); break;
            case 2:
                // The radius swings six times per turn between 0.8 r and r (19.2 and 24), which
                // makes six petals. The 96 short chords turn 3.75 degrees each.
                for (int i = 0; i <= 96; ++i) {
                    const double a = 2 * Pi * i / 96;
                    const double rr = r * (0.9 + 0.1 * std::cos(6 * a));
                    const double x = c + dx + rr * std::cos(a), y = c + dy + rr * std::sin(a);
                    if (i == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
                break;
            case 4:
                // The tips reach 25 from the centre, one past r. Both control points of a side
                // coincide, for the upper right at (13.2, -10.8) from the centre, which bends the
                // side slightly inwards.
                cairo_move_to(cr, c + dx, c + dy - r - 1);
                cairo_curve_to(cr, c + dx + r * 0.55, c + dy - r * 0.45, c + dx + r * 0.55, c + dy - r * 0.45,
                               c + dx + r + 1, c + dy);
                cairo_curve_to(cr, c + dx + r * 0.55, c + dy + r * 0.45, c + dx + r * 0.55, c + dy + r * 0.45,
                               c + dx, c + dy + r + 1);
                cairo_curve_to(cr, c + dx - r * 0.55, c + dy + r * 0.45, c + dx - r * 0.55, c + dy + r * 0.45,
                               c + dx - r - 1, c + dy);
                cairo_curve_to(cr, c + dx - r * 0.55, c + dy - r * 0.45, c + dx - r * 0.55, c + dy - r * 0.45,
                               c + dx, c + dy - r - 1);
                cairo_close_path(cr);
                break;
            default:
                for (int i = 0; i < 6; ++i) {
                    // Starting at 30 degrees puts corners at the top and bottom and leaves the
                    // left and right sides upright.
                    const double a = Pi / 6 + Pi / 3 * i;
                    const double x = c + dx + r * std::cos(a), y = c + dy + r * std::sin(a);
                    if (i == 0) cairo_move_to(cr, x, y);
                    else cairo_line_to(cr, x, y);
                }
                cairo_close_path(cr);
                break;
            }
        };
        // The shadow is painted first and 1.5 lower, so only its lower rim shows from under the
        // badge.
        shape(0, 1.5);
        SetColour(cr, {0.36, 0.18, 0.1, 0.3});
        cairo_fill(cr);
        shape(0, 0);
        FillVertical(cr, 3, PieceSize - 3, source.badge.Shade(0.35), source.badge.Shade(-0.08), true);
        StrokeOutline(cr, source.badge.Shade(-0.45), 2);
        tools_.emoji.Draw(cr, source.emoji, c, c, 38);
        return surface;
    }

    // The cake is twice the fly-to offsets wide and high, so the ingredients meet in its
    // middle; where that leaves it short of its shelf, the picture reaches down to the
    // shelf line, where the plate stands.
    TSurface PaintCake(int cake) {
        const TCookSchool_Level& recipe = Recipe(cake);
        // The distance from the cake's top to the shelf line, plus 2: the row on which the plate's
        // lower edge will rest.
        const int foot = ShelfLine(cake) - recipe.cakeTop + 2;
        // With flyToY 35 and foot 80 the height is max(70, 80) = 80. When foot is the smaller, the
        // plate still stands at foot and the rows below it stay empty.
        const int width = 2 * recipe.flyToX, height = std::max(2 * recipe.flyToY, foot);
        TSurface surface(CAIRO_FORMAT_ARGB32, width, height);
        const TContext context(surface);
        DrawCake(context.Get(), cakes_[size_t(cake)], 0, 0, width, foot, cake);
        return surface;
    }

    // Draws the plate, then the tiers from top to bottom, then the topping over them. The foot is
    // measured from top and is where the plate ends. The seed only varies the lengths of the
    // drips, and both callers pass the cake's number, so a cake has the same drips on the shelf
    // and on its recipe page.
    void DrawCake(cairo_t* cr, const TCakeSource& source, double left, double top, double width, double foot, int seed) {
        // The plate.
        cairo_save(cr);
        cairo_translate(cr, left + width / 2, top + foot - 4);
        cairo_scale(cr, width / 2 - 1, 4);
        cairo_arc(cr, 0, 0, 1, 0, 2 * Pi);
        // Restoring before the stroke keeps the path an ellipse but gives the pen an even width;
        // under the scale the line would be stretched with it.
        cairo_restore(cr);
        SetColour(cr, {1, 1, 1, 1});
        cairo_fill_preserve(cr);
        StrokeOutline(cr, {0.6, 0.6, 0.7, 1}, 1);
        // For width 100 and foot 90 this is min(28, 32.4) = 28. The body then starts at 16.8 and
        // ends at 84, so three tiers are 22.4 high each.
        const double toppingSize = std::max(12.0, std::min(width * 0.28, foot * 0.36));
        const double bodyTop = top + toppingSize * 0.6;
        const double bodyHeight = top + foot - 6 - bodyTop;
        const double tierHeight = bodyHeight / source.tiers;
        for (int tier = 0; tier < source.tiers; ++tier) {
            // Tier 0 is the top one and shrinks most. For three tiers at width 100 the widths come
            // to about 56, 74 and 92; a single tier keeps the full 92.
            const double shrink = 0.14 * (source.tiers - 1 - tier);
            const double w = (width - 8) * (1 - shrink * (source.tiers > 1 ? 1.4 : 0));
            const double x = left + (width - w) / 2;
            const double y = bodyTop + tierHeight * tier;
            // The extra pixel of height reaches under the next tier, which is drawn later and
            // covers the seam.
            RoundedRectangle(cr, x, y, w, tierHeight + 1, std::min(6.0, tierHeight / 3));
            FillRounded(cr, x, x + w, source.body);
            StrokeOutline(cr, Outline.WithAlpha(0.7), 1.1);
            // Icing: a band over the top of the tier with round drips hanging from it.
            const int drips = std::max(3, int(w / 11));
            // The drips stand edge to edge across the tier less 2 at each side: for w 92 there are
            // 8 of them with radius 88 / 8 / 2 = 5.5.
            const double band = std::max(2.5, tierHeight * 0.2), radius = (w - 4) / drips / 2;
            SetColour(cr, source.icing);
            RoundedRectangle(cr, x - 1, y - 1.5, w + 2, band + 1.5, std::min(4.0, band));
            cairo_fill(cr);
            for (int d = 0; d < drips; ++d) {
                const double cx = x + 2 + radius + 2 * radius * d;
                // A sine of the cake and drip numbers gives uneven lengths without random numbers,
                // so every build paints the same drips. They hang 0.4 to 1.3 radii below the band.
                const double depth = band + radius * (0.4 + 0.9 * std::fabs(std::sin(seed * 1.7 + d * 2.3)));
                cairo_move_to(cr, cx - radius, y + band - 0.5);
                cairo_line_to(cr, cx - radius, y + depth - radius);
                // Going from Pi down to 0 runs through the lower half of the circle, as y points
                // down; cairo_arc with the same angles would round the drip's top instead.
                cairo_arc_negative(cr, cx, y + depth - radius, radius, Pi, 0);
                cairo_line_to(cr, cx + radius, y + band - 0.5);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            // A shine along the icing.
            cairo_move_to(cr, x + 4, y + band * 0.45);
            cairo_line_to(cr, x + w * 0.45, y + band * 0.45);
            SetColour(cr, {1, 1, 1, 0.6});
            cairo_set_line_width(cr, std::max(1.0, band * 0.3));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_stroke(cr);
            // A row of dots on the tier's side.
            for (int d = 1; d < drips; d += 2) {
                cairo_new_path(cr);
                cairo_arc(cr, x + w * d / drips, y + tierHeight * 0.74, std::max(1.2, tierHeight * 0.07), 0, 2 * Pi);
                SetColour(cr, source.body.Shade(-0.25));
                cairo_fill(cr);
            }
        }
        // Last of all, so that the topping overlaps the icing of the top tier.
        tools_.emoji.Draw(cr, source.topping, left + width / 2, bodyTop - toppingSize * 0.15, toppingSize);
    }

    // Writes `text` from (x, y) downwards, broken into lines `width` wide; returns the
    // baseline after the last line.
    double WrappedText(cairo_t* cr, const std::string& text, double x, double y, double width, double lineHeight) {
        // Breaks greedily at spaces, measuring with the font already selected on the context. An
        // empty text draws nothing and returns y unchanged.
        std::string lineText;
        size_t start = 0;
        while (start <= text.size()) {
            size_t end = text.find(' ', start);
            if (end == std::string::npos) end = text.size();
            const std::string word = text.substr(start, end - start);
            const std::string candidate = lineText.empty() ? word : lineText + " " + word;
            cairo_text_extents_t extents;
            cairo_text_extents(cr, candidate.c_str(), &extents);
            // A word wider than the whole line is let through when the line is empty: it stands
            // alone and runs over the width, instead of being split or producing an empty line.
            if (extents.x_advance > width && !lineText.empty()) {
                cairo_move_to(cr, x, y);
                cairo_show_text(cr, lineText.c_str());
                y += lineHeight;
                lineText = word;
            } else {
                lineText = candidate;
            }
            start = end + 1;
        }
        // The loop writes a line only when the next word no longer fits, so the last one is still
        // waiting here.
        if (!lineText.empty()) {
            cairo_move_to(cr, x, y);
            cairo_show_text(cr, lineText.c_str());
            y += lineHeight;
        }
        return y;
    }

    // The background and both headings of a recipe page. It leaves its own font and colour set on
    // the context, so the page painters select theirs before they write.
    void PaintPaper(cairo_t* cr, int cake, const std::string& heading) {
        RoundedRectangle(cr, 4, 6, PageWidth - 8, PageHeight - 8, 16);
        SetColour(cr, {0.36, 0.18, 0.1, 0.25});
        cairo_fill(cr);
        RoundedRectangle(cr, 2, 2, PageWidth - 8, PageHeight - 8, 16);
        FillVertical(cr, 2, PageHeight - 6, {1.0, 0.98, 0.92, 1}, {0.98, 0.91, 0.80, 1}, true);
        StrokeOutline(cr, {0.64, 0.38, 0.23, 1}, 3);
        // Ten rules, at y 84, 110 and so on to 318. The half pixel centres a line of width 1 on
        // one row of pixels and keeps it sharp.
        for (double y = 84; y < PageHeight - 20; y += 26) {
            cairo_move_to(cr, 24, y + 0.5);
            cairo_line_to(cr, PageWidth - 30, y + 0.5);
        }
        SetColour(cr, {0.80, 0.62, 0.50, 0.35});
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
        const TCakeSource& source = cakes_[size_t(cake)];
        SelectFont(cr, tools_.faces.Face("comfortaa-bold"), 24);
        SetColour(cr, {0.78, 0.22, 0.40, 1});
        const std::string& title = language_ == 1 ? source.russian : source.english;
        cairo_text_extents_t extents;
        cairo_text_extents(cr, title.c_str(), &extents);
        // A title too wide at size 24 is scaled down to 470 pixels: one measuring 600 gets size 24
        // * 470 / 600 = 18.8.
        const double size = extents.x_advance > PageWidth - 50 ? 24 * (PageWidth - 50) / extents.x_advance : 24;
        SelectFont(cr, tools_.faces.Face("comfortaa-bold"), size);
        // Measured again because centring needs the width at the final size.
        cairo_text_extents(cr, title.c_str(), &extents);
        cairo_move_to(cr, (PageWidth - extents.x_advance) / 2, 40);
        cairo_show_text(cr, title.c_str());
        SelectFont(cr, tools_.faces.Face("pt-sans-italic"), 18);
        SetColour(cr, {0.55, 0.35, 0.25, 1});
        cairo_text_extents(cr, heading.c_str(), &extents);
        cairo_move_to(cr, (PageWidth - extents.x_advance) / 2, 66);
        cairo_show_text(cr, heading.c_str());
    }

    // Page one: the cake and what goes into it, with the amounts the slots asked for.
    TSurface PaintIngredientPage(int cake) {
        TSurface surface(CAIRO_FORMAT_ARGB32, PageWidth, PageHeight);
        const TContext context(surface);
        cairo_t* cr = context.Get();
        PaintPaper(cr, cake, language_ == 1 ? "Ингредиенты" : "Ingredients");
        const TCookSchool_Level& recipe = Recipe(cake);
        // The cake on a round doily at the left.
        cairo_new_path(cr);
        cairo_arc(cr, 130, 200, 96, 0, 2 * Pi);
        SetColour(cr, {1, 1, 1, 0.7});
        cairo_fill_preserve(cr);
        // Cairo copies the dash lengths, so the temporary array may end with this statement.
        cairo_set_dash(cr, std::array<double, 2>{4, 4}.data(), 2, 0);
        StrokeOutline(cr, {0.85, 0.6, 0.7, 1}, 2);
        // Back to solid lines, or the cake's outlines would be dashed as well.
        cairo_set_dash(cr, nullptr, 0, 0);
        // The largest scale that fits the cake into 150 by 130. With fly-to offsets 40 and 35 it
        // is min(1.875, 1.857) = 1.857.
        const double scale = std::min(150.0 / (2 * recipe.flyToX), 130.0 / (2 * recipe.flyToY));
        cairo_save(cr);
        // Brings the cake's middle onto the doily's centre at (130, 200).
        cairo_translate(cr, 130 - recipe.flyToX * scale, 200 - recipe.flyToY * scale);
        cairo_scale(cr, scale, scale);
        // The foot here is the bottom of the cake's box, not the shelf line as in PaintCake, so
        // the picture stays centred on the doily.
        DrawCake(cr, cakes_[size_t(cake)], 0, 0, 2 * recipe.flyToX, 2 * recipe.flyToY, cake);
        cairo_restore(cr);
        double y = 96;
        for (int i = 0; i < recipe.ingredientCount; ++i) {
            // The types and required amounts are parallel lists, valid up to ingredientCount.
            const int type = recipe.types[size_t(i)];
            tools_.emoji.Draw(cr, ingredients_[size_t(type)].emoji, 262, y + 10, 26);
            SelectFont(cr, tools_.faces.Face("pt-sans-bold"), 19);
            SetColour(cr, Cocoa);
            cairo_move_to(cr, 284, y + 17);
            cairo_show_text(cr, IngredientName(type).c_str());
            const std::string amount = "x " + std::to_string(recipe.required[size_t(i)]);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, amount.c_str(), &extents);
            SetColour(cr, {0.78, 0.22, 0.40, 1});
            // The amounts end at x 484 whatever their number of digits.
            cairo_move_to(cr, PageWidth - 36 - extents.x_advance, y + 17);
            cairo_show_text(cr, amount.c_str());
            y += 40;
        }
        return surface;
    }

    // Page two: the method, numbered.
    TSurface PaintMethodPage(int cake) {
        TSurface surface(CAIRO_FORMAT_ARGB32, PageWidth, PageHeight);
        const TContext context(surface);
        cairo_t* cr = context.Get();
        PaintPaper(cr, cake, language_ == 1 ? "Приготовление" : "Method");
        double y = 104;
        int number = 1;
        for (const auto& step : cakes_[size_t(cake)].steps) {
            // The disc's centre lies 6 above the baseline, which sets the digit about in its
            // middle.
            cairo_arc(cr, 44, y - 6, 13, 0, 2 * Pi);
            SetColour(cr, {0.96, 0.55, 0.69, 1});
            cairo_fill(cr);
            SelectFont(cr, tools_.faces.Face("pt-sans-bold"), 17);
            SetColour(cr, {1, 1, 1, 1});
            const std::string digit = std::to_string(number++);
            cairo_text_extents_t extents;
            cairo_text_extents(cr, digit.c_str(), &extents);
            cairo_move_to(cr, 44 - extents.x_advance / 2, y);
            cairo_show_text(cr, digit.c_str());
            SelectFont(cr, tools_.faces.Face("pt-sans"), 19);
            SetColour(cr, Cocoa);
            // WrappedText returns the baseline after the step, and 22 more separates it from the
            // next: one line advances y by 46, two lines by 70. Five steps of one line each stand
            // at 104, 150, 196, 242 and 288.
            y = WrappedText(cr, Name(step), 68, y, PageWidth - 110, 24) + 22;
        }
        // Drops the current point left by the last step's text before the topping is drawn.
        cairo_new_path(cr);
        tools_.emoji.Draw(cr, cakes_[size_t(cake)].topping, PageWidth - 50, PageHeight - 46, 40, 12);
        return surface;
    }

    const TTextFile& file_;
    TArtTools& tools_;
    std::filesystem::path previewDir_;
    int language_ = 0;
    std::deque<TPictureSource> pictures_;  // a deque: sections point into it as it grows
    std::array<TIngredientSource, IngredientTypeCount> ingredients_{};
    std::array<TCakeSource, CookSchoolLevelCount> cakes_{};
};

}  // namespace

void BuildCookSchool(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                     const std::filesystem::path& previewDir) {
    const TTextFile file = ReadTextFile(contentDir / "cookschool.txt");
    const std::filesystem::path dataDir = gameDir / "data";
    std::error_code error;
    // The error code form does not throw on failure.
    std::filesystem::create_directories(dataDir, error);
    try {
        TCookSchoolBuild(file, tools, previewDir, tools.strings.Language()).Build(dataDir);
    } catch (const std::invalid_argument& fault) {
        throw TContentError(file.path + ": " + fault.what());
    }
}

}  // namespace tortivane::content
