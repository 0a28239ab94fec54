/*
 * Renders town maps from the game's data files and lays them out on captioned sheets. The function
 * at the end builds one TTownSheet, which loads the archive, font, language and catalogue once;
 * each call to Level or Stage then paints a fresh surface from them, background first, plant next,
 * signs last. TGrid scales and crops those surfaces into its cells, and its sheet is written once
 * the cells are filled. An archive, image or font that cannot be read ends the run with a
 * TContentError.
 */
#include "tools/contentbuilder/TownContactSheet.h"

#include <cmath>
#include <string>
#include <vector>

#include "play/LevelCatalogue.h"
#include "play/MapLoader.h"
#include "play/MapSprites.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/formats/FontRecord.h"
#include "shell/formats/ImageRecord.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

constexpr int MapWidth = 650, MapHeight = 600;
constexpr int NameFont = 14;      // the font the map writes names with
constexpr int ShownGlow = 150;    // the top of the lights' breathing
// Drawn on the sign of every scene whatever the level, so the figure in the pictures says nothing
// about that level.
constexpr const char* ShownCount = "10";
// The part of the town around the plant, for the stages side by side.
constexpr int PlantLeft = 168, PlantTop = 128, PlantWidth = 190, PlantHeight = 196;

// Gives back an opened archive or throws, so callers need no check of their own before reading
// records.
TASDb OpenArchive(const std::filesystem::path& path) {
    TASDb archive;
    archive.SetFileName(path.string());
    if (!archive.Open()) throw TContentError(path.string() + ": cannot read the archive");
    return archive;
}

TImageData ReadImage(const TASDb& archive, const std::string& name) {
    std::vector<uint8_t> bytes;
    TImageData image;
    if (!archive.ReadRecord(name, bytes) || !DecodeImageRecord(bytes, image, nullptr))
        throw TContentError(archive.FileName() + ": no readable image " + name);
    return image;
}

TSurface ReadPicture(const TASDb& archive, const std::string& name) { return SurfaceFromImage(ReadImage(archive, name), 0); }

// The font the game numbers NUMBER, counting on from data.fgg through gdata.fgg.
TFontData ReadFont(const std::filesystem::path& dataDir, int number) {
    // Runs on across both archives and is not reset between them: if data.fgg held 10 fonts,
    // number 14 would be the fifth font of gdata.fgg.
    int counted = 0;
    for (const char* name : {"data.fgg", "gdata.fgg"}) {
        const TASDb archive = OpenArchive(dataDir / name);
        for (int i = 0; i < archive.RecordCount(); ++i) {
            // The order of the two tests matters: counted goes up only for font records, so
            // records of other types in between do not shift the numbering.
            if (archive.Record(i).type != RecordTypeFont || counted++ != number) continue;
            std::vector<uint8_t> bytes;
            TFontData font;
            if (!archive.ReadRecordAt(i, bytes) || !DecodeFontRecord(bytes, font))
                throw TContentError(archive.FileName() + ": font " + std::to_string(number) + " is damaged");
            return font;
        }
    }
    throw TContentError(dataDir.string() + ": no font " + std::to_string(number));
}

// Only the first byte of the settings file decides. A '1' gives 1, which makes Place write the
// Russian names; any other byte, or a missing or empty file, gives 0 and the English ones.
int Language(const std::filesystem::path& dataDir) {
    std::vector<uint8_t> bytes;
    if (!ReadFileBytes((dataDir / "game_settings.ini").string(), bytes) || bytes.empty()) return 0;
    return bytes.front() == '1' ? 1 : 0;
}

// The game's text drawing: glyph cells side by side, each advancing by its width and the
// font's spacing, in one colour.
class TFontPainter {
public:
    explicit TFontPainter(TFontData font) : font_(std::move(font)) {}

    int Width(const std::string& text) const {
        int width = 0;
        // The cast keeps bytes above 127 from turning into negative character codes where char is
        // signed.
        for (const char c : text) width += Advance(font_.GlyphIndex(uint8_t(c)));
        return width;
    }

    void Draw(cairo_t* cr, const std::string& text, double x, double y) const {
        for (const char c : text) {
            const int glyph = font_.GlyphIndex(uint8_t(c));
            // A character without a glyph draws nothing, yet x still moves on by the font's
            // spacing, just as Width counts it.
            if (glyph >= 0) {
                const TSurface cell = SurfaceFromImage(font_.image, glyph);
                const TGlyphSize size = font_.glyphs[size_t(glyph)];
                cairo_save(cr);
                // A cell may be larger than its glyph's stated size, so the clip keeps the rest of
                // the cell off the map. Save and restore confine the clip to this one character.
                cairo_rectangle(cr, x, y, std::min(size.width, cell.Width()), std::min(size.height, cell.Height()));
                cairo_clip(cr);
                cairo_set_source_rgb(cr, 0, 0, 0);
                // The cell serves as a mask: its alpha decides where the black source lands, and
                // its own colours are ignored.
                cairo_mask_surface(cr, cell.Get(), x, y);
                cairo_restore(cr);
            }
            x += Advance(glyph);
        }
    }

private:
    // Shared by Width and Draw so that measured and drawn text agree; centring in Place relies on
    // that. The spacing is added after the last character too.
    int Advance(int glyph) const { return (glyph >= 0 ? font_.glyphs[size_t(glyph)].width : 0) + font_.spacing; }

    TFontData font_;
};

void PaintAt(cairo_t* cr, const TSurface& picture, double x, double y, double alpha = 1) {
    cairo_set_source_surface(cr, picture.Get(), x, y);
    cairo_paint_with_alpha(cr, alpha);
}

class TTownSheet {
public:
    explicit TTownSheet(const std::filesystem::path& gameDir)
        : dataDir_(gameDir / "data"), package_(OpenArchive(dataDir_ / "map.fgg")),
          font_(ReadFont(dataDir_, NameFont)), language_(Language(dataDir_)),
          back_(ReadPicture(package_, "map_back")), arrow_(ReadPicture(package_, "map_arrow")) {
        std::vector<uint8_t> bytes;
        if (!ReadFileBytes((dataDir_ / "map.map").string(), bytes) || !map_.LoadFromMemory(bytes))
            throw TContentError("map.map: " + (map_.Error().empty() ? "cannot read" : map_.Error()));
        BuildLevelCatalogue(catalogue_);
    }

    // The town of a level (counted from 1) with the plant's stage, its scenes and the cook
    // school open.
    TSurface Level(int level) const {
        TSurface town(CAIRO_FORMAT_RGB24, MapWidth, MapHeight);
        const TContext context(town);
        cairo_t* cr = context.Get();
        PaintAt(cr, back_, 0, 0);
        // Levels count from 1 and stages from 0, so level 1 shows f0 and level 15 shows f14. The
        // final stage, f15, appears only through Stage.
        const TMapPoint stage = PlantStagePoint(level - 1);
        PaintAt(cr, ReadPicture(package_, "f" + std::to_string(level - 1)), stage.x, stage.y);
        for (const TObjectInfo& object : map_.objects)
            if (Open(level, object.kind)) Place(cr, level, object);
        return town;
    }

    // Stage N as the map shows it, with its level's plant open (f15 closes the last level).
    TSurface Stage(int number) const {
        TSurface town(CAIRO_FORMAT_RGB24, MapWidth, MapHeight);
        const TContext context(town);
        cairo_t* cr = context.Get();
        PaintAt(cr, back_, 0, 0);
        const TMapPoint at = PlantStagePoint(number);
        PaintAt(cr, ReadPicture(package_, "f" + std::to_string(number)), at.x, at.y);
        // Stage 3 looks for place FirstPlantPlace + 3 and lays out its sign for level 4. The last
        // stage has no following level, so it gets no sign.
        if (number < CampaignLevels)
            for (const TObjectInfo& object : map_.objects)
                if (object.kind == FirstPlantPlace + number) Place(cr, number + 1, object);
        return town;
    }

private:
    // Expects a level from 1 to CampaignLevels, as the catalogue is indexed with level - 1
    // unchecked. The cook school is answered first because it counts as open on every level,
    // whatever the catalogue lists.
    bool Open(int level, int id) const {
        if (id == CookSchoolPlace) return true;
        const TLocation& location = catalogue_[size_t(level - 1)];
        for (int scene = 0; scene < location.sceneCount; ++scene)
            if (location.places[size_t(scene)].placeId == id) return true;
        return false;
    }

    // What an open place draws: its light, the arrow, the sign, the name and the count.
    void Place(cairo_t* cr, int level, const TObjectInfo& object) const {
        const int id = object.kind;
        // Never painted: only its pattern size is needed, as the building's rectangle from which
        // LayoutSign places the sign and arrow.
        const TImageData hit = ReadImage(package_, object.image);
        const TSurface sign = ReadPicture(package_, IsScenePlace(id) ? "map_label" : "map_label2");
        const TSignLayout layout =
            LayoutSign(id, level, object.x, object.y, hit.patternWidth, hit.patternHeight, sign.Width(), sign.Height());
        const TMapPoint glow = GlowPoint(id);
        // Painted first, so the arrow and sign lie over the light. 150 of 255 gives an opacity of
        // about 0.59.
        PaintAt(cr, ReadPicture(package_, object.image + "_glow"), glow.x, glow.y, ShownGlow / 255.0);
        cairo_save(cr);
        // The origin moves to the arrow's point before turning, and the picture is then painted
        // half its size up and left, so it turns about its own middle. The restore brings back map
        // coordinates for the sign.
        cairo_translate(cr, layout.arrow.x, layout.arrow.y);
        cairo_rotate(cr, layout.arrowAngle);
        PaintAt(cr, arrow_, -arrow_.Width() / 2.0, -arrow_.Height() / 2.0);
        cairo_restore(cr);
        PaintAt(cr, sign, layout.sign.x, layout.sign.y);
        const std::string name = language_ == 1 ? object.russianName : object.englishName;
        // Centres the name on its point and rounds down to a whole pixel, which keeps the glyphs
        // from blurring: a 61 px name around x = 100 starts at 69, not 69.5.
        font_.Draw(cr, name, std::floor(layout.namePoint.x - font_.Width(name) / 2.0), layout.namePoint.y);
        if (IsScenePlace(id))
            font_.Draw(cr, ShownCount, std::floor(layout.countPoint.x - font_.Width(ShownCount) / 2.0),
                       layout.countPoint.y);
    }

    // Members are initialised in this order, and the later ones read from dataDir_ and package_,
    // so those two must stay declared first.
    std::filesystem::path dataDir_;
    TASDb package_;
    TFontPainter font_;
    int language_;
    TSurface back_, arrow_;
    TMapLoader map_;
    TLocationsInfo catalogue_;
};

// Captioned cells on a dark sheet, a number of them a row.
class TGrid {
public:
    // Rows are rounded up: 15 cells at 5 a row make (15 + 4) / 5 = 3 rows. With 325 by 300 cells
    // the sheet is 5 * 333 + 8 = 1673 wide and 3 * 330 + 8 = 998 high, each row including its
    // caption band.
    TGrid(int columns, int count, int cellWidth, int cellHeight)
        : columns_(columns), cellWidth_(cellWidth), cellHeight_(cellHeight),
          sheet_(CAIRO_FORMAT_RGB24, columns * (cellWidth + Gap) + Gap,
                 (count + columns - 1) / columns * (cellHeight + Gap + Label) + Gap) {
        const TContext context(sheet_);
        cairo_set_source_rgb(context.Get(), 0.23, 0.13, 0.09);
        cairo_paint(context.Get());
    }

    // The picture scaled, its point (left, top) at the cell's corner, cut to the cell.
    void Paste(int index, const TSurface& picture, double scale, double left, double top, const std::string& caption) {
        const TContext context(sheet_);
        cairo_t* cr = context.Get();
        // The integer division picks the row before the multiplication. Index 7 at 5 a row is
        // column 2, row 1, so with 325 by 300 cells x = 8 + 2 * 333 = 674 and y = 8 + 330 = 338.
        const double x = Gap + index % columns_ * (cellWidth_ + Gap), y = Gap + index / columns_ * (cellHeight_ + Gap + Label);
        cairo_save(cr);
        cairo_rectangle(cr, x, y + Label, cellWidth_, cellHeight_);
        cairo_clip(cr);
        cairo_translate(cr, x, y + Label);
        cairo_scale(cr, scale, scale);
        // The scale is already in force, so left and top count in the picture's own pixels, not
        // the sheet's.
        cairo_set_source_surface(cr, picture.Get(), -left, -top);
        // The filter belongs to the source pattern, so it has to be set after the source is
        // chosen; a new source would drop it.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
        cairo_restore(cr);
        // Comes after the restore, since the caption sits in the band above the cell, outside the
        // clip, and must not be scaled.
        cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
        cairo_set_font_size(cr, 13);
        cairo_move_to(cr, x + 2, y + 16);
        cairo_set_source_rgb(cr, 1, 0.93, 0.8);
        cairo_show_text(cr, caption.c_str());
    }

    const TSurface& Sheet() const { return sheet_; }

private:
    static constexpr int Gap = 8, Label = 22;
    int columns_, cellWidth_, cellHeight_;
    TSurface sheet_;
};

}  // namespace

void WriteTownContactSheet(const std::filesystem::path& gameDir, const std::filesystem::path& outDir) {
    std::error_code error;
    // With the error code a failure does not throw a filesystem exception and can be reported as a
    // TContentError. A folder that already exists is no error.
    std::filesystem::create_directories(outDir, error);
    if (error) throw TContentError(outDir.string() + ": cannot make the folder");
    const TTownSheet town(gameDir);

    // Every level's map at half size, five a row.
    TGrid maps(5, CampaignLevels, MapWidth / 2, MapHeight / 2);
    for (int level = 1; level <= CampaignLevels; ++level) {
        // The same surface goes out at full size and then into the grid at half size, so each map
        // is painted once. An exception at a later level leaves the files already written in
        // place.
        const TSurface picture = town.Level(level);
        WritePreviewPng(picture, outDir / ("map_level" + std::to_string(level) + ".png"));
        maps.Paste(level - 1, picture, 0.5, 0, 0, "level " + std::to_string(level));
    }
    WritePreviewPng(maps.Sheet(), outDir / "map_sheet.png");

    // The plant's sixteen stages at full size, eight a row, each with its level's sign.
    TGrid stages(8, CampaignLevels + 1, PlantWidth, PlantHeight);
    // The stage number doubles as the cell index, and the loop includes CampaignLevels itself
    // because there is one more stage than there are levels.
    for (int number = 0; number <= CampaignLevels; ++number)
        stages.Paste(number, town.Stage(number), 1, PlantLeft, PlantTop,
                     "f" + std::to_string(number) +
                         (number < CampaignLevels ? ", level " + std::to_string(number + 1) : ", the end"));
    WritePreviewPng(stages.Sheet(), outDir / "plant_stages.png");
}

}  // namespace tortivane::content
