/*
 * Turns the town's text into the map's object file and picture package, and hands the painted town
 * and the plant's stages back to the caller. BuildTownMap reads the text and runs one
 * TTownMapBuild, whose Build first sorts the lines into sections and checks them, then paints. The
 * sections are lists of pointers into the text's lines, so the text must outlive the build. A
 * building is painted into the whole town and also gets a picture cut to its box, from which its
 * glow and its mask for the sign check are made. Both files are written last, so a fault found
 * earlier leaves them untouched.
 */
#include "tools/contentbuilder/TownMapBuilder.h"

#include <algorithm>
#include <array>
#include <deque>
#include <map>
#include <set>

#include "play/MapSprites.h"
#include "play/MapWriter.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/util/Cp1251.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/CookerArt.h"
#include "tools/contentbuilder/ScenePicture.h"
#include "tools/contentbuilder/TownLabelRule.h"

namespace tortivane::content {

namespace {

constexpr int MapWidth = 650, MapHeight = 600;
// SortLines spells this range out in its error text (0 to 15), so the two change together.
constexpr int StageCount = 16;
// Of the 11 pixels of GlowMargin the spread takes 5, which leaves 6 for the blur to fade out in
// before the picture's edge.
constexpr int GlowSpread = 5;
// Where the narrator stands on the map while he speaks (he rises at the left edge).
constexpr int NarratorLeft = 30, NarratorTop = 380;
// The poses of the map's hint pop-ups (time running out, time up, the map's first hint)
// and the pose he rises in.
constexpr int MapPoses[] = {0, 1, 7, 8};

// A building of the map: its place ids (one, or the plant's fifteen), its picture's size
// and name, its names, and the lines that paint it in map coordinates.
struct TPlaceSource {
    // The line that opened the section, kept so that later checks can name it in their errors.
    const TTextLine* line = nullptr;
    // Both ends belong to the range; a "place" has the same id in both.
    int firstId = 0, lastId = 0;
    bool plant = false;  // the plant of every level, drawn by its stages
    // Only the box's size comes from the text; its corner is GlowPoint(id) plus GlowMargin, so a
    // plant has a corner for each id.
    int width = 0, height = 0;
    std::string english, russian;
    std::vector<const TTextLine*> paint;
};

struct TStageSource {
    // Null until the "stage" line is met, which is how a repeated stage and a missing one are
    // noticed.
    const TTextLine* line = nullptr;
    int width = 0, height = 0;
    std::vector<const TTextLine*> paint;
};

// The name is the entry's name in the package, the scene the stem of the .scene file it is
// rendered from.
struct TPictureSource {
    std::string name, scene;
};

// CheckPlaces counts these same three groups to find out whether an id is missing, so a new group
// has to be added there too.
bool ValidPlaceId(int id) {
    return (id >= FirstScenePlace && id <= LastScenePlace) || id == CookSchoolPlace ||
           (id >= FirstPlantPlace && id <= LastPlantPlace);
}

// Good for one Build: the sections stay filled afterwards, so a second call would take its own
// stages for duplicates and fail.
class TTownMapBuild {
public:
    TTownMapBuild(const TTextFile& file, TArtTools& tools, std::filesystem::path contentDir,
                  std::filesystem::path previewDir)
        : file_(file), tools_(tools), contentDir_(std::move(contentDir)), previewDir_(std::move(previewDir)) {}

    TTownPictures Build(const std::filesystem::path& dataDir) {
        SortLines();
        CheckPlaces();
        TTownPictures shared;
        shared.back = PaintTown();
        std::vector<TArchiveEntry> entries;
        entries.push_back({"map_back", RecordTypeImage, EncodeImageRecord(shared.back)});
        // Kept as surfaces beside the finished images, because the plant's hit pictures are cut
        // out of them in the loop below.
        std::vector<TSurface> stages;
        for (int stage = 0; stage < StageCount; ++stage) {
            stages.push_back(PaintStage(stage));
            shared.stages.push_back(Finish(stages.back(), "f" + std::to_string(stage)));
        }
        TTownLabelScene labels;
        std::vector<TObjectInfo> objects;
        for (const TPlaceSource& place : places_) {
            for (int id = place.firstId; id <= place.lastId; ++id) {
                const TMapPoint glow = GlowPoint(id);
                TObjectInfo object;
                // GlowPoint gives the corner of the glow picture, and the building begins one
                // margin further in: a glow at (100, 50) puts the building at (111, 61).
                object.x = int(glow.x) + GlowMargin;
                object.y = int(glow.y) + GlowMargin;
                // Follows the order of the text, as PaintTown does, so a building painted over an
                // earlier one also has the higher z. With two places before the plant, its fifteen
                // ids take z 12 to 26.
                object.z = 10 + int(objects.size());
                object.kind = id;
                object.image = "map_b" + std::to_string(id);
                object.englishName = place.english;
                // The text is UTF-8 and the Russian name is stored in code page 1251; the English
                // name goes in as read.
                object.russianName = Utf8ToCp1251(place.russian);
                objects.push_back(object);
                const TSurface hit = place.plant ? PaintPlantHitPicture(place, id, stages, object.x, object.y)
                                                 : PaintHitPicture(place, object.x, object.y);
                labels.buildings[id] = MaskOf(hit, object.x, object.y);
                labels.names[id] = place.english;
                entries.push_back({object.image, RecordTypeImage, EncodeImageRecord(Finish(hit, object.image))});
                const TSurface light = PaintGlow(hit);
                entries.push_back(
                    {object.image + "_glow", RecordTypeImage, EncodeImageRecord(Finish(light, object.image + "_glow"))});
            }
        }
        for (int stage = 0; stage < StageCount; ++stage)
            entries.push_back({"f" + std::to_string(stage), RecordTypeImage, EncodeImageRecord(shared.stages[size_t(stage)])});
        std::map<std::string, TImageData> pictures;
        for (const TPictureSource& picture : pictures_) {
            const std::filesystem::path preview =
                previewDir_.empty() ? std::filesystem::path() : previewDir_ / (picture.name + ".png");
            pictures[picture.name] =
                RenderScenePicture(contentDir_ / "pictures" / (picture.scene + ".scene"), tools_, preview);
            entries.push_back({picture.name, RecordTypeImage, EncodeImageRecord(pictures[picture.name])});
        }
        // Needs the loops above to be done: the places fill the masks and names, and the "picture"
        // lines supply the two signs.
        CheckLabels(labels, pictures);
        Write(dataDir / "map.map", EncodeMapFile({"map_back", 0, 0, 0, 0}, objects));
        Write(dataDir / "map.fgg", BuildArchive(entries));
        return shared;
    }

private:
    void Write(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
        if (!WriteFileBytes(path.string(), bytes)) throw TContentError(path.string() + ": cannot write");
    }

    // Lines before the first section paint the ground; "place" and "plant" open a
    // building, "stage N W H" one of the plant's stages, "front" what stands before every
    // building; "picture NAME SCENE" adds a picture of content/pictures.
    void SortLines() {
        std::vector<const TTextLine*>* section = &ground_;
        for (const TTextLine& textLine : file_.lines) {
            // Relies on the reader delivering no line without words.
            const std::string& word = textLine.words[0];
            if (word == "place" || word == "plant") {
                TLineReader line(file_, textLine, 1);
                TPlaceSource place;
                place.line = &textLine;
                place.firstId = line.Integer();
                place.plant = word == "plant";
                // A "plant" line carries two ids before its size and a "place" line one, so the
                // number of words read depends on the keyword.
                place.lastId = place.plant ? line.Integer() : place.firstId;
                place.width = line.Integer();
                place.height = line.Integer();
                place.english = line.Word();
                place.russian = line.Word();
                line.ExpectEnd();
                places_.push_back(place);
                section = &places_.back().paint;
            } else if (word == "stage") {
                TLineReader line(file_, textLine, 1);
                const int number = line.Integer();
                // The range is tested first because the number is then used as an index.
                if (number < 0 || number >= StageCount || stages_[size_t(number)].line)
                    line.Fail("stages are 0 to 15, each once");
                stages_[size_t(number)].line = &textLine;
                stages_[size_t(number)].width = line.Integer();
                stages_[size_t(number)].height = line.Integer();
                line.ExpectEnd();
                section = &stages_[size_t(number)].paint;
            } else if (word == "front") {
                // Repeated "front" sections gather in one list. No keyword leads back to the
                // ground, so ground lines have to come before the first section.
                section = &front_;
            } else if (word == "picture") {
                TLineReader line(file_, textLine, 1);
                TPictureSource picture;
                picture.name = line.Word();
                picture.scene = line.Word();
                line.ExpectEnd();
                // The current section stays open, so paint lines after a "picture" line still
                // belong to the building, stage or front before it.
                pictures_.push_back(picture);
            } else {
                section->push_back(&textLine);
            }
        }
    }

    // Every place id of the town once; every stage there; names that fit their sign.
    void CheckPlaces() {
        std::set<int> ids;
        for (const TPlaceSource& place : places_) {
            // Reads nothing; it is there so that Fail can name the line of this building.
            TLineReader line(file_, *place.line, 1);
            for (int id = place.firstId; id <= place.lastId; ++id) {
                if (!ValidPlaceId(id)) line.Fail("no building has place id " + std::to_string(id));
                if (!ids.insert(id).second) line.Fail("place id " + std::to_string(id) + " twice");
            }
            if (place.width < 8 || place.height < 8 || place.width > MapWidth || place.height > MapHeight)
                line.Fail("building size out of range");
        }
        // The ids in the set are valid and distinct, so reaching the full count proves that none
        // is missing. The first + 1 closes the scene range, the second is the cook school and the
        // last closes the plant's range.
        if (ids.size() != size_t(LastScenePlace - FirstScenePlace + 1 + 1 + LastPlantPlace - FirstPlantPlace + 1))
            throw TContentError(file_.path + ": every scene building, the cook school and the plant need a place");
        for (int stage = 0; stage < StageCount; ++stage)
            if (!stages_[size_t(stage)].line) throw TContentError(file_.path + ": stage " + std::to_string(stage) + " missing");
        // Collected over all buildings, so that one run reports them together. The plant is left
        // out because its picture comes from the stages, which PaintPlantHitPicture measures
        // against the box of each id.
        std::string outside;
        for (const TPlaceSource& place : places_)
            if (!place.plant) outside += OutsideBox(place);
        if (!outside.empty()) throw TContentError(file_.path + ": buildings leave their boxes:" + outside);
    }

    // The hit picture, its glow and the label check see a building only inside its box, so
    // what the town paints of it must stay there. Empty when it does.
    std::string OutsideBox(const TPlaceSource& place) {
        const TMapPoint glow = GlowPoint(place.firstId);
        const int x = int(glow.x) + GlowMargin, y = int(glow.y) + GlowMargin;
        // Painted on a surface of the whole map, so that strokes beyond the box show up and can be
        // counted. What falls off the map itself is not seen.
        const TSurface whole = NewSurface(MapWidth, MapHeight);
        Paint(whole, place.paint, 0, 0);
        const TMapMask mask = MaskOf(whole, 0, 0);
        const int outside = SolidOutside(mask, x, y, place.width, place.height);
        if (outside == 0) return {};
        return "\n  line " + std::to_string(place.line->number) + ", place " + std::to_string(place.firstId) + ": " +
               std::to_string(outside) + " px of the building lie outside its box at (" + std::to_string(x) + ", " +
               std::to_string(y) + "), " + std::to_string(place.width) + " x " + std::to_string(place.height) +
               "; it is drawn over " + Extent(mask);
    }

    // Gives the first and last solid column and row, both included, in map coordinates. The mask
    // must hold a solid pixel, since the start values are inverted (right is -1); both callers ask
    // only after SolidOutside has counted one.
    static std::string Extent(const TMapMask& mask) {
        int left = mask.width, top = mask.height, right = -1, bottom = -1;
        for (int v = 0; v < mask.height; ++v)
            for (int u = 0; u < mask.width; ++u)
                if (mask.Solid(mask.left + u, mask.top + v)) {
                    left = std::min(left, u);
                    right = std::max(right, u);
                    top = std::min(top, v);
                    bottom = std::max(bottom, v);
                }
        return "(" + std::to_string(mask.left + left) + ", " + std::to_string(mask.top + top) + ") to (" +
               std::to_string(mask.left + right) + ", " + std::to_string(mask.top + bottom) + ")";
    }

    // Counts pixels that are at least half covered, so a faint shadow or soft edge may cross the
    // box. The right and bottom ends are exclusive: with x 100 and width 50, column 149 is inside
    // and 150 outside.
    static int SolidOutside(const TMapMask& mask, int x, int y, int width, int height) {
        int outside = 0;
        for (int v = mask.top; v < mask.top + mask.height; ++v)
            for (int u = mask.left; u < mask.left + mask.width; ++u)
                if (mask.Solid(u, v) && (u < x || v < y || u >= x + width || v >= y + height)) ++outside;
        return outside;
    }

    static TMapMask MaskOf(const TSurface& surface, int left, int top) {
        TMapMask mask{left, top, surface.Width(), surface.Height(), {}};
        // Alpha is the top byte, so 0x80FF0000 gives 0x80. The pixels must come row by row without
        // padding, as TMapMask stores them.
        for (const uint32_t pixel : StraightArgbPixels(surface)) mask.alpha.push_back(uint8_t(pixel >> 24));
        return mask;
    }

    // Looks at the image's first pattern alone.
    static TMapMask MaskOf(const TImageData& image) {
        const TRect rect = image.PatternRect(0);
        const std::vector<uint32_t>& texture = image.textures[size_t(image.PatternTexture(0))];
        TMapMask mask{0, 0, rect.width, rect.height, {}};
        for (int v = 0; v < rect.height; ++v)
            for (int u = 0; u < rect.width; ++u) {
                // The pattern is a part of its texture, so rows are textureWidth apart, not
                // rect.width. With a texture 64 wide and the pattern at (2, 1), its pixel (3, 4)
                // is at 5 * 64 + 5 = 325.
                const uint32_t pixel = texture[size_t(rect.top + v) * size_t(image.textureWidth) + size_t(rect.left + u)];
                // This format's top byte carries no alpha, so its pixels count as fully covered.
                mask.alpha.push_back(image.format == TPixelFormat::X8R8G8B8 ? 255 : uint8_t(pixel >> 24));
            }
        return mask;
    }

    // Every sign of every level against the drawn buildings and the narrator's arms.
    void CheckLabels(TTownLabelScene& labels, const std::map<std::string, TImageData>& pictures) {
        // Asked for by name first, because at() below would throw std::out_of_range, which
        // BuildTownMap does not turn into a content error.
        for (const char* name : {"map_label", "map_label2"})
            if (!pictures.count(name)) throw TContentError(file_.path + ": the picture " + name + " is missing");
        labels.sign = MaskOf(pictures.at("map_label"));
        labels.wideSign = MaskOf(pictures.at("map_label2"));
        for (const int pose : MapPoses) labels.arms[pose] = MaskOf(PaintCookerArms(pose), NarratorLeft, NarratorTop);
        const std::vector<std::string> faults = CheckTownLabels(labels, CampaignMapViews());
        if (faults.empty()) return;
        std::string message = file_.path + ": the signs break the map's rules:";
        for (const std::string& fault : faults) message += "\n  " + fault;
        throw TContentError(message);
    }

    TSurface NewSurface(int width, int height) const { return TSurface(CAIRO_FORMAT_ARGB32, width, height); }

    // Shifts the origin, so that lines written in map coordinates land in a smaller picture: with
    // dx = -111, map x 120 falls on column 9. The scene takes the size of this surface, so a
    // command that draws by the scene's width comes out differently in the town and in a box.
    void Paint(const TSurface& surface, const std::vector<const TTextLine*>& lines, double dx, double dy) {
        const TContext context(surface);
        cairo_translate(context.Get(), dx, dy);
        TScene scene{context.Get(), surface.Width(), surface.Height(), tools_};
        PaintSceneLines(scene, file_, lines);
    }

    // Later lines cover earlier ones: the ground, the buildings in the order of the text, then the
    // front. The plant's stages are not painted in, as they are pictures of their own.
    TImageData PaintTown() {
        const TSurface town = NewSurface(MapWidth, MapHeight);
        Paint(town, ground_, 0, 0);
        for (const TPlaceSource& place : places_) Paint(town, place.paint, 0, 0);
        Paint(town, front_, 0, 0);
        return Finish(town, "map_back");
    }

    // The building alone, cut to its box: where a press finds it.
    TSurface PaintHitPicture(const TPlaceSource& place, int x, int y) {
        // Neighbours and the front are left out, so a part of the building hidden behind them
        // still belongs to its hit picture and its mask.
        TSurface hit = NewSurface(place.width, place.height);
        Paint(hit, place.paint, -x, -y);
        return hit;
    }

    // The plant of one level is its stage as the map shows it then, cut to its box there.
    TSurface PaintPlantHitPicture(const TPlaceSource& place, int id, const std::vector<TSurface>& stages, int x, int y) {
        // Counted from 0 here: the plant's third id gives 2, is cut from stage 2 and is reported
        // as level 3.
        const int level = id - place.firstId;
        const TMapPoint at = PlantStagePoint(level);
        const TSurface& stage = stages[size_t(level)];
        const TMapMask mask = MaskOf(stage, int(at.x), int(at.y));
        // Measured here and not in CheckPlaces, because the stage has to be painted first.
        const int outside = SolidOutside(mask, x, y, place.width, place.height);
        if (outside > 0)
            TLineReader(file_, *stages_[size_t(level)].line, 1)
                .Fail("stage " + std::to_string(level) + ": " + std::to_string(outside) +
                      " px of the plant lie outside its box in level " + std::to_string(level + 1) + " at (" +
                      std::to_string(x) + ", " + std::to_string(y) + "), " + std::to_string(place.width) + " x " +
                      std::to_string(place.height) + "; it is drawn over " + Extent(mask));
        TSurface hit = NewSurface(place.width, place.height);
        const TContext context(hit);
        // Places the stage relative to the box: drawn at map x 300 with the box at 310, it starts
        // at -10, and its first ten columns are cut off.
        cairo_set_source_surface(context.Get(), stage.Get(), at.x - x, at.y - y);
        cairo_paint(context.Get());
        return hit;
    }

    // A warm light around the building's outline, soft at the edge.
    TSurface PaintGlow(const TSurface& hit) {
        // Larger by one margin on all four sides, which is why the hit picture is drawn at
        // (GlowMargin, GlowMargin) and Build moves the object by the same amount.
        TSurface light = NewSurface(hit.Width() + 2 * GlowMargin, hit.Height() + 2 * GlowMargin);
        {
            const TContext context(light);
            cairo_t* cr = context.Get();
            cairo_set_source_rgba(cr, 1.0, 0.93, 0.45, 1.0);
            // Stamps the shape nine times, at offsets -5, 0 and 5 both ways, which widens it by
            // five pixels on each side.
            for (int dy = -GlowSpread; dy <= GlowSpread; dy += GlowSpread)
                for (int dx = -GlowSpread; dx <= GlowSpread; dx += GlowSpread)
                    cairo_mask_surface(cr, hit.Get(), GlowMargin + dx, GlowMargin + dy);
        }
        BlurSurface(light, 4);
        // Mostly a halo: the building keeps its colours under the light.
        {
            const TContext context(light);
            // Takes light away where the building is: under a solid pixel, full light keeps 1 -
            // 0.7 = 0.3 of its strength. Done after the blur, so the cut follows the building's
            // sharp outline.
            cairo_set_operator(context.Get(), CAIRO_OPERATOR_DEST_OUT);
            cairo_set_source_rgba(context.Get(), 0, 0, 0, 0.7);
            cairo_mask_surface(context.Get(), hit.Get(), GlowMargin, GlowMargin);
        }
        return light;
    }

    // A stage is painted in the town's coordinates and cut out where the game draws it, so
    // the plant stands still from stage to stage whatever its picture's corner.
    TSurface PaintStage(int number) {
        const TStageSource& stage = stages_[size_t(number)];
        const TMapPoint at = PlantStagePoint(number);
        TSurface picture = NewSurface(stage.width, stage.height);
        // The same point places the stage in PaintPlantHitPicture, so both must go on using
        // PlantStagePoint.
        Paint(picture, stage.paint, -at.x, -at.y);
        return picture;
    }

    // The town, stages, hit pictures and glows pass through here on their way to the package,
    // which is how they get their previews.
    TImageData Finish(const TSurface& surface, const std::string& name) {
        if (!previewDir_.empty()) WritePreviewPng(surface, previewDir_ / (name + ".png"));
        return ImageFromSurface(surface, surface.Width(), surface.Height());
    }

    const TTextFile& file_;
    TArtTools& tools_;
    std::filesystem::path contentDir_, previewDir_;
    // Not owned: these point into file_.lines.
    std::vector<const TTextLine*> ground_, front_;
    std::deque<TPlaceSource> places_;  // a deque: sections point into it as it grows
    // Indexed by the stage's number, whatever the order of the "stage" lines.
    std::array<TStageSource, StageCount> stages_{};
    std::vector<TPictureSource> pictures_;
};

}  // namespace

TTownPictures BuildTownMap(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                  const std::filesystem::path& previewDir) {
    const TTextFile file = ReadTextFile(contentDir / "townmap.txt");
    const std::filesystem::path dataDir = gameDir / "data";
    // Takes the error instead of an exception and does not look at it; Write throws if the files
    // cannot be written.
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    try {
        return TTownMapBuild(file, tools, contentDir, previewDir).Build(dataDir);
    } catch (const std::invalid_argument& fault) {
        throw TContentError(file.path + ": " + fault.what());
    }
}

}  // namespace tortivane::content
