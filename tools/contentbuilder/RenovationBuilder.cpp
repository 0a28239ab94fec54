/*
 * Turns the text of the renovation puzzle into one tile map and fifteen level archives.
 * BuildRenovation reads the file, checks the town pictures and runs a TRenovationBuild, which
 * first sorts the lines into the cut and the drawing lines per level. It then writes the map,
 * paints the shared frame and, level by level, paints the picture and derives the ghost and the
 * tiles from it. TilePath is the one source of the cut's shape, used by tiles and ghost alike, and
 * the row-by-row numbering of the tiles ties the map to the image names in the archives.
 */
#include "tools/contentbuilder/RenovationBuilder.h"

#include <array>
#include <cmath>
#include <deque>

#include "play/MapWriter.h"
#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

// Sets the size of the level table, the number of archives and, plus one, the number of town
// stages required. The error text in SortLines spells out 15 and has to change with it.
constexpr int LevelCount = 15;
constexpr int FrameWidth = 8;  // the frame stands at (53, 72), 8 pixels round the picture at (61, 80)

// The cut: a grid of cells, each tile one cell and a margin on every side where its
// tabs reach into the neighbours.
struct TCut {
    // All zero until SortLines fills them in. With cells of 60 by 50 and a margin of 10, five
    // columns make a picture 300 wide, while a tile image is 80 by 70, so neighbouring tile images
    // overlap.
    int columns = 0, rows = 0, cellWidth = 0, cellHeight = 0, margin = 0;
    int Width() const { return columns * cellWidth; }
    int Height() const { return rows * cellHeight; }
    int TileWidth() const { return cellWidth + 2 * margin; }
    int TileHeight() const { return cellHeight + 2 * margin; }
};

// The drawing lines of one level. The line pointer doubles as the mark that the level was seen,
// and the pointers lead into the text file's own lines, which must stay alive and unmoved. An
// empty paint list is accepted.
struct TLevelSource {
    const TTextLine* line = nullptr;
    std::vector<const TTextLine*> paint;
};

// Whether the tab of the edge right of (column, row) (vertical) or below it points right
// or down: a fixed scramble, so every build cuts the same way and neighbours mix.
int TabSign(int column, int row, bool vertical) {
    const unsigned mix = unsigned(column * 73856093) ^ unsigned(row * 19349663) ^ (vertical ? 83492791u : 0u);
    return ((mix >> 3) & 1u) != 0 ? 1 : -1;
}

// One edge from (x0, y0) to (x1, y1) with a tab bulging out (sign +1) or a blank biting in
// (-1) along the outward normal (dy, -dx) of the clockwise outline; sign 0 is a straight
// edge of the picture's border.
void EdgePath(cairo_t* cr, double x0, double y0, double x1, double y1, int sign, double depth) {
    if (sign == 0) {
        cairo_line_to(cr, x1, y1);
        return;
    }
    const double length = std::hypot(x1 - x0, y1 - y0);
    const double ux = (x1 - x0) / length, uy = (y1 - y0) / length;
    // For the top edge, walked left to right, the direction is (1, 0) and the normal (0, -1),
    // which points up and out of the tile; a sign of -1 turns it inwards.
    const double nx = uy * sign, ny = -ux * sign;
    const auto point = [&](double along, double out, double& px, double& py) {
        px = x0 + ux * along * length + nx * out * depth;
        py = y0 + uy * along * length + ny * out * depth;
    };
    // Neck, round head, neck: (along the edge, out from it) in edge and tab units.
    static constexpr double Curve[][6] = {
        {0.40, 0.00, 0.43, 0.22, 0.39, 0.45},
        {0.33, 0.80, 0.40, 1.00, 0.50, 1.00},
        {0.60, 1.00, 0.67, 0.80, 0.61, 0.45},
        {0.57, 0.22, 0.60, 0.00, 0.64, 0.00},
    };
    double px, py;
    point(0.36, 0, px, py);
    cairo_line_to(cr, px, py);
    // The curve is symmetric about the middle of the edge: 0.36 mirrors 0.64, 0.33 mirrors 0.67.
    // The neighbour walks the same edge backwards with the opposite sign and so traces the same
    // line. An uneven change to the table would leave gaps or overlaps between tiles.
    for (const auto& c : Curve) {
        double ax, ay, bx, by, ex, ey;
        point(c[0], c[1], ax, ay);
        point(c[2], c[3], bx, by);
        point(c[4], c[5], ex, ey);
        cairo_curve_to(cr, ax, ay, bx, by, ex, ey);
    }
    cairo_line_to(cr, x1, y1);
}

// The outline of tile (column, row) with the cell's top-left corner at (left, top).
void TilePath(cairo_t* cr, const TCut& cut, int column, int row, double left, double top) {
    const double right = left + cut.cellWidth, bottom = top + cut.cellHeight;
    // The head reaches 0.92 of the margin, which keeps the tab inside the tile image: with a
    // margin of 20 it ends 1.6 pixels short of the edge.
    const double depth = cut.margin * 0.92;
    // An inner edge belongs to the tile above or to the left of it. The other tile asks for the
    // same edge and negates the sign, so a tab meets a blank: the edge right of (0, 0) gives -1
    // there and +1 for the left side of (1, 0).
    const int topSign = row == 0 ? 0 : -TabSign(column, row - 1, false);
    const int rightSign = column == cut.columns - 1 ? 0 : TabSign(column, row, true);
    const int bottomSign = row == cut.rows - 1 ? 0 : TabSign(column, row, false);
    const int leftSign = column == 0 ? 0 : -TabSign(column - 1, row, true);
    cairo_move_to(cr, left, top);
    // The sides must be walked clockwise, as EdgePath takes its outward normal from the walking
    // direction.
    EdgePath(cr, left, top, right, top, topSign, depth);
    EdgePath(cr, right, top, right, bottom, rightSign, depth);
    EdgePath(cr, right, bottom, left, bottom, bottomSign, depth);
    EdgePath(cr, left, bottom, left, top, leftSign, depth);
    cairo_close_path(cr);
}

// Meant for a single Build: a second one would find the levels already taken and fail. The text
// file, tools and town pictures are held by reference and must outlive the object.
class TRenovationBuild {
public:
    TRenovationBuild(const TTextFile& file, TArtTools& tools, std::filesystem::path previewDir, const TTownPictures& town)
        : file_(file), tools_(tools), previewDir_(std::move(previewDir)), town_(town) {}

    // SortLines has to come first, because it fills the cut and the levels that everything after
    // it reads.
    void Build(const std::filesystem::path& dataDir) {
        SortLines();
        std::vector<TObjectInfo> tiles;
        for (int row = 0; row < cut_.rows; ++row) {
            for (int column = 0; column < cut_.columns; ++column) {
                TObjectInfo tile;
                // The image starts one margin before its cell: with cells 60 wide and a margin of
                // 10, column 2 gives 110, and the cell inside the image begins at 120.
                tile.x = column * cut_.cellWidth - cut_.margin;
                tile.y = row * cut_.cellHeight - cut_.margin;
                // The tile is not in the list yet, so the list's size is its index: z runs 101,
                // 103, 105, and the names run tile0, tile1 in the same order. LevelEntries must
                // number the tiles the same way.
                tile.z = 101 + 2 * int(tiles.size());
                tile.image = TileName(int(tiles.size()));
                tiles.push_back(tile);
            }
        }
        Write(dataDir / "elevel.map", EncodeMapFile({"elevel_back", 0, 0, 0, 0}, tiles));
        // The frame depends on the cut alone, so it is painted once and handed to all levels.
        const TImageData frame = Finish(PaintFrame(), "border");
        for (int level = 1; level <= LevelCount; ++level) Write(dataDir / ("elevel" + std::to_string(level) + ".fgg"),
                                                                BuildArchive(LevelEntries(level, frame)));
    }

private:
    static std::string TileName(int index) { return "tile" + std::to_string(index); }

    // Throws at the first failed write; files written before that stay on disk.
    void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        if (!WriteFileBytes(path.string(), bytes)) throw TContentError(path.string() + ": cannot write");
    }

    // "cut COLUMNS ROWS CELL_W CELL_H MARGIN" first; then "level N" opens the painting of
    // level N's picture, in picture coordinates.
    void SortLines() {
        if (file_.lines.empty() || file_.lines[0].words[0] != "cut") throw TContentError(file_.path + ": cut line first");
        TLineReader cutLine(file_, file_.lines[0], 1);
        cut_.columns = cutLine.Integer();
        cut_.rows = cutLine.Integer();
        cut_.cellWidth = cutLine.Integer();
        cut_.cellHeight = cutLine.Integer();
        cut_.margin = cutLine.Integer();
        cutLine.ExpectEnd();
        // A margin of a third is still accepted: with cells of 60 by 70, 20 passes and 21 fails,
        // since 63 is more than 60. The test also forces positive cell sizes, which EdgePath
        // needs.
        if (cut_.columns * cut_.rows < 3 || cut_.margin < 4 || cut_.margin * 3 > std::min(cut_.cellWidth, cut_.cellHeight))
            cutLine.Fail("a cut needs three tiles or more and tabs smaller than a third of a cell");
        std::vector<const TTextLine*>* section = nullptr;
        for (size_t i = 1; i < file_.lines.size(); ++i) {
            const TTextLine& textLine = file_.lines[i];
            if (textLine.words[0] == "level") {
                TLineReader line(file_, textLine, 1);
                const int level = line.Integer();
                line.ExpectEnd();
                // The index below is only valid because a level out of range fails here first.
                if (level < 1 || level > LevelCount || levels_[size_t(level - 1)].line)
                    line.Fail("levels are 1 to 15, each once");
                levels_[size_t(level - 1)].line = &textLine;
                // Later drawing lines go to this list until the next level line. The levels sit in
                // a fixed array, so the pointer stays good.
                section = &levels_[size_t(level - 1)].paint;
            } else if (!section) {
                TLineReader(file_, textLine).Fail("drawing before the first level");
            } else {
                section->push_back(&textLine);
            }
        }
        for (int level = 0; level < LevelCount; ++level)
            if (!levels_[size_t(level)].line) throw TContentError(file_.path + ": level " + std::to_string(level + 1) + " missing");
    }

    std::vector<TArchiveEntry> LevelEntries(int level, const TImageData& frame) {
        // The suffix goes into preview names only; inside the archives the names are the same for
        // all levels, which is what lets one map serve them all.
        const std::string suffix = "_" + std::to_string(level);
        const TSurface picture(CAIRO_FORMAT_ARGB32, cut_.Width(), cut_.Height());
        {
            // The context ends with this block, so the picture is finished before the ghost and
            // the tiles read from it.
            const TContext context(picture);
            TScene scene{context.Get(), picture.Width(), picture.Height(), tools_};
            PaintSceneLines(scene, file_, levels_[size_t(level - 1)].paint);
        }
        std::vector<TArchiveEntry> entries;
        const auto add = [&](const std::string& name, const TImageData& image) {
            entries.push_back({name, RecordTypeImage, EncodeImageRecord(image)});
        };
        add("elevel_back", Finish(PaintGhost(picture), "elevel_back" + suffix));
        add("elevel_backc", Finish(picture, "elevel_backc" + suffix));
        add("border", frame);
        add("map_back", town_.back);
        // Level 1 carries f0 and f1, level 15 carries f14 and f15; that is why sixteen stages are
        // needed.
        add("f" + std::to_string(level - 1), town_.stages.at(size_t(level - 1)));
        add("f" + std::to_string(level), town_.stages.at(size_t(level)));
        int index = 0;
        // Rows outside, columns inside, as in Build. Tile previews are written for level 1 alone:
        // the other levels pass an empty name, which Finish takes as no preview.
        for (int row = 0; row < cut_.rows; ++row)
            for (int column = 0; column < cut_.columns; ++column, ++index)
                add(TileName(index), Finish(PaintTile(picture, column, row), level == 1 ? TileName(index) : ""));
        return entries;
    }

    // The tile: the picture seen through its outline, with a light rim on the lit side and
    // a thin dark line round it, as a cut piece of card shows.
    TSurface PaintTile(const TSurface& picture, int column, int row) {
        TSurface tile(CAIRO_FORMAT_ARGB32, cut_.TileWidth(), cut_.TileHeight());
        const TContext context(tile);
        cairo_t* cr = context.Get();
        TilePath(cr, cut_, column, row, cut_.margin, cut_.margin);
        // The clip stays on for the whole function, so the strokes below show only the part that
        // falls inside the tile.
        cairo_clip_preserve(cr);
        // Moves the picture so that this tile's cell lands at the margin: for column 2, cells of
        // 60 and a margin of 10 the offset is -110, which puts picture x 120 at 10.
        cairo_set_source_surface(cr, picture.Get(), cut_.margin - column * cut_.cellWidth,
                                 cut_.margin - row * cut_.cellHeight);
        cairo_paint(cr);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_save(cr);
        // Shifted by 1.2, the 2.4 wide line covers 0 to 2.4 pixels inside the tile on its left and
        // top and falls outside the clip on its right and bottom, so the light seems to come from
        // the upper left.
        cairo_translate(cr, 1.2, 1.2);
        // Clearing the path is needed because clip_preserve kept the unshifted outline, which
        // would otherwise be stroked in the rim's colour too.
        cairo_new_path(cr);
        TilePath(cr, cut_, column, row, cut_.margin, cut_.margin);
        cairo_set_source_rgba(cr, 1, 0.97, 0.88, 0.55);
        cairo_set_line_width(cr, 2.4);
        cairo_stroke(cr);
        cairo_restore(cr);
        cairo_new_path(cr);
        TilePath(cr, cut_, column, row, cut_.margin, cut_.margin);
        cairo_set_source_rgba(cr, 0.29, 0.16, 0.08, 0.75);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
        return tile;
    }

    // The board under the tiles: the picture faint on cream, the cut drawn on it, so the
    // player sees where a tile belongs.
    TSurface PaintGhost(const TSurface& picture) {
        TSurface ghost(CAIRO_FORMAT_ARGB32, cut_.Width(), cut_.Height());
        const TContext context(ghost);
        cairo_t* cr = context.Get();
        // The picture in grey under a cream veil: its shapes guide, its colours are the tiles'.
        cairo_set_source_surface(cr, picture.Get(), 0, 0);
        cairo_paint(cr);
        // This operator keeps the brightness below and takes the saturation of the source; a grey
        // source has none, so the picture loses its colour. The operator must go back to OVER
        // before the veil, which would otherwise not cover.
        cairo_set_operator(cr, CAIRO_OPERATOR_HSL_SATURATION);
        cairo_set_source_rgb(cr, 0.5, 0.5, 0.5);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_set_source_rgba(cr, 0.98, 0.93, 0.84, 0.72);
        cairo_paint(cr);
        cairo_set_line_width(cr, 1.2);
        cairo_set_source_rgba(cr, 0.45, 0.27, 0.16, 0.35);
        // An inner edge is drawn twice, once by either tile, so its opacity comes to about 0.58
        // against 0.35 for a single pass.
        for (int row = 0; row < cut_.rows; ++row)
            for (int column = 0; column < cut_.columns; ++column) {
                cairo_new_path(cr);
                TilePath(cr, cut_, column, row, column * cut_.cellWidth, row * cut_.cellHeight);
                cairo_stroke(cr);
            }
        return ghost;
    }

    // A caramel frame with icing dots, open in the middle.
    TSurface PaintFrame() {
        const int width = cut_.Width() + 2 * FrameWidth, height = cut_.Height() + 2 * FrameWidth;
        TSurface frame(CAIRO_FORMAT_ARGB32, width, height);
        const TContext context(frame);
        cairo_t* cr = context.Get();
        // With the even-odd rule the inner rectangle cuts a hole in the rounded one, so the middle
        // stays transparent. Both outlines remain in the path, and the stroke edges the frame
        // outside and inside.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        RoundedRectangle(cr, 0, 0, width, height, 7);
        cairo_rectangle(cr, FrameWidth, FrameWidth, cut_.Width(), cut_.Height());
        cairo_pattern_t* wood = cairo_pattern_create_linear(0, 0, width, height);
        cairo_pattern_add_color_stop_rgb(wood, 0, 0.86, 0.55, 0.28);
        cairo_pattern_add_color_stop_rgb(wood, 0.5, 0.72, 0.40, 0.18);
        cairo_pattern_add_color_stop_rgb(wood, 1, 0.58, 0.30, 0.13);
        cairo_set_source(cr, wood);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(wood);
        cairo_set_source_rgba(cr, 0.35, 0.18, 0.08, 0.9);
        cairo_set_line_width(cr, 1.5);
        cairo_stroke(cr);
        cairo_set_source_rgba(cr, 1, 0.95, 0.97, 0.95);
        const double middle = FrameWidth / 2.0;
        // The dots run down the middle of the frame's band, 24 pixels apart: a frame 316 wide gets
        // them from 16 to 304.
        for (double x = 16; x < width - 8; x += 24) {
            cairo_arc(cr, x, middle, 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, x, height - middle, 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        for (double y = 16; y < height - 8; y += 24) {
            cairo_arc(cr, middle, y, 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
            cairo_arc(cr, width - middle, y, 1.8, 0, 2 * M_PI);
            cairo_fill(cr);
        }
        return frame;
    }

    // Converts a painted surface to image data, and writes a PNG on the way when both the preview
    // folder and the name are non-empty.
    TImageData Finish(const TSurface& surface, const std::string& previewName) {
        if (!previewDir_.empty() && !previewName.empty())
            WritePreviewPng(surface, previewDir_ / (previewName + ".png"));
        return ImageFromSurface(surface, surface.Width(), surface.Height());
    }

    const TTextFile& file_;
    TArtTools& tools_;
    std::filesystem::path previewDir_;
    const TTownPictures& town_;
    TCut cut_;
    std::array<TLevelSource, LevelCount> levels_{};
};

}  // namespace

void BuildRenovation(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                     const std::filesystem::path& previewDir, const TTownPictures& town) {
    const TTextFile file = ReadTextFile(contentDir / "renovation.txt");
    const std::filesystem::path dataDir = gameDir / "data";
    std::error_code error;
    // The error code is not looked at: if the folder cannot be made, the first Write fails and
    // reports the path.
    std::filesystem::create_directories(dataDir, error);
    if (town.stages.size() != size_t(LevelCount + 1)) throw TContentError(file.path + ": the town map has no stages");
    try {
        // An invalid_argument from anywhere in the build is rethrown as TContentError with the
        // text file's path, so callers meet one kind of error.
        TRenovationBuild(file, tools, previewDir, town).Build(dataDir);
    } catch (const std::invalid_argument& fault) {
        throw TContentError(file.path + ": " + fault.what());
    }
}

}  // namespace tortivane::content
