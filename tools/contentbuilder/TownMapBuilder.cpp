#include "tools/contentbuilder/TownMapBuilder.h"

#include <array>
#include <deque>
#include <set>

#include "play/MapSprites.h"
#include "play/MapWriter.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/util/Cp1251.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

constexpr int MapWidth = 650, MapHeight = 600;
constexpr int StageCount = 16;
constexpr int GlowSpread = 5;

// A building of the map: its place ids (one, or the plant's fifteen), its picture's size
// and name, its names, and the lines that paint it in map coordinates.
struct TPlaceSource {
    const TTextLine* line = nullptr;
    int firstId = 0, lastId = 0;
    int width = 0, height = 0;
    std::string image, english, russian;
    std::vector<const TTextLine*> paint;
};

struct TStageSource {
    const TTextLine* line = nullptr;
    int width = 0, height = 0;
    std::vector<const TTextLine*> paint;
};

struct TPictureSource {
    std::string name, scene;
};

bool ValidPlaceId(int id) {
    return (id >= FirstScenePlace && id <= LastScenePlace) || id == CookSchoolPlace ||
           (id >= FirstPlantPlace && id <= LastPlantPlace);
}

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
        std::vector<TObjectInfo> objects;
        std::set<std::string> drawn;
        for (const TPlaceSource& place : places_) {
            for (int id = place.firstId; id <= place.lastId; ++id) {
                const TMapPoint glow = GlowPoint(id);
                TObjectInfo object;
                object.x = int(glow.x) + GlowMargin;
                object.y = int(glow.y) + GlowMargin;
                object.z = 10 + int(objects.size());
                object.kind = id;
                object.image = place.image;
                object.englishName = place.english;
                object.russianName = Utf8ToCp1251(place.russian);
                objects.push_back(object);
                if (!drawn.insert(place.image).second) continue;
                const TSurface hit = PaintHitPicture(place, object.x, object.y);
                entries.push_back({place.image, RecordTypeImage, EncodeImageRecord(Finish(hit, place.image))});
                const TSurface light = PaintGlow(hit);
                entries.push_back(
                    {place.image + "_glow", RecordTypeImage, EncodeImageRecord(Finish(light, place.image + "_glow"))});
            }
        }
        for (int stage = 0; stage < StageCount; ++stage) {
            const std::string name = "f" + std::to_string(stage);
            shared.stages.push_back(Finish(PaintStage(stages_[size_t(stage)]), name));
            entries.push_back({name, RecordTypeImage, EncodeImageRecord(shared.stages.back())});
        }
        for (const TPictureSource& picture : pictures_) {
            const std::filesystem::path preview =
                previewDir_.empty() ? std::filesystem::path() : previewDir_ / (picture.name + ".png");
            entries.push_back({picture.name, RecordTypeImage,
                               EncodeImageRecord(RenderScenePicture(
                                   contentDir_ / "pictures" / (picture.scene + ".scene"), tools_, preview))});
        }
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
            const std::string& word = textLine.words[0];
            if (word == "place" || word == "plant") {
                TLineReader line(file_, textLine, 1);
                TPlaceSource place;
                place.line = &textLine;
                place.firstId = line.Integer();
                place.lastId = word == "plant" ? line.Integer() : place.firstId;
                place.width = line.Integer();
                place.height = line.Integer();
                place.english = line.Word();
                place.russian = line.Word();
                line.ExpectEnd();
                place.image = word == "plant" ? "map_plant" : "map_b" + std::to_string(place.firstId);
                places_.push_back(place);
                section = &places_.back().paint;
            } else if (word == "stage") {
                TLineReader line(file_, textLine, 1);
                const int number = line.Integer();
                if (number < 0 || number >= StageCount || stages_[size_t(number)].line)
                    line.Fail("stages are 0 to 15, each once");
                stages_[size_t(number)].line = &textLine;
                stages_[size_t(number)].width = line.Integer();
                stages_[size_t(number)].height = line.Integer();
                line.ExpectEnd();
                section = &stages_[size_t(number)].paint;
            } else if (word == "front") {
                section = &front_;
            } else if (word == "picture") {
                TLineReader line(file_, textLine, 1);
                TPictureSource picture;
                picture.name = line.Word();
                picture.scene = line.Word();
                line.ExpectEnd();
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
            TLineReader line(file_, *place.line, 1);
            for (int id = place.firstId; id <= place.lastId; ++id) {
                if (!ValidPlaceId(id)) line.Fail("no building has place id " + std::to_string(id));
                if (!ids.insert(id).second) line.Fail("place id " + std::to_string(id) + " twice");
            }
            if (place.width < 8 || place.height < 8 || place.width > MapWidth || place.height > MapHeight)
                line.Fail("building size out of range");
        }
        if (ids.size() != size_t(LastScenePlace - FirstScenePlace + 1 + 1 + LastPlantPlace - FirstPlantPlace + 1))
            throw TContentError(file_.path + ": every scene building, the cook school and the plant need a place");
        for (int stage = 0; stage < StageCount; ++stage)
            if (!stages_[size_t(stage)].line) throw TContentError(file_.path + ": stage " + std::to_string(stage) + " missing");
    }

    TSurface NewSurface(int width, int height) const { return TSurface(CAIRO_FORMAT_ARGB32, width, height); }

    void Paint(const TSurface& surface, const std::vector<const TTextLine*>& lines, double dx, double dy) {
        const TContext context(surface);
        cairo_translate(context.Get(), dx, dy);
        TScene scene{context.Get(), surface.Width(), surface.Height(), tools_};
        PaintSceneLines(scene, file_, lines);
    }

    TImageData PaintTown() {
        const TSurface town = NewSurface(MapWidth, MapHeight);
        Paint(town, ground_, 0, 0);
        for (const TPlaceSource& place : places_) Paint(town, place.paint, 0, 0);
        Paint(town, front_, 0, 0);
        return Finish(town, "map_back");
    }

    // The building alone, cut to its box: where a press finds it. A building the town
    // does not paint by itself (the plant, shown by its stages) is hit on its whole box.
    TSurface PaintHitPicture(const TPlaceSource& place, int x, int y) {
        TSurface hit = NewSurface(place.width, place.height);
        if (place.paint.empty()) {
            const TContext context(hit);
            RoundedRectangle(context.Get(), 2, 2, place.width - 4, place.height - 4, 12);
            cairo_set_source_rgba(context.Get(), 1, 1, 1, 1);
            cairo_fill(context.Get());
        } else {
            Paint(hit, place.paint, -x, -y);
        }
        return hit;
    }

    // A warm light around the building's outline, soft at the edge.
    TSurface PaintGlow(const TSurface& hit) {
        TSurface light = NewSurface(hit.Width() + 2 * GlowMargin, hit.Height() + 2 * GlowMargin);
        {
            const TContext context(light);
            cairo_t* cr = context.Get();
            cairo_set_source_rgba(cr, 1.0, 0.93, 0.45, 1.0);
            for (int dy = -GlowSpread; dy <= GlowSpread; dy += GlowSpread)
                for (int dx = -GlowSpread; dx <= GlowSpread; dx += GlowSpread)
                    cairo_mask_surface(cr, hit.Get(), GlowMargin + dx, GlowMargin + dy);
        }
        BlurSurface(light, 4);
        // Mostly a halo: the building keeps its colours under the light.
        {
            const TContext context(light);
            cairo_set_operator(context.Get(), CAIRO_OPERATOR_DEST_OUT);
            cairo_set_source_rgba(context.Get(), 0, 0, 0, 0.7);
            cairo_mask_surface(context.Get(), hit.Get(), GlowMargin, GlowMargin);
        }
        return light;
    }

    TSurface PaintStage(const TStageSource& stage) {
        TSurface picture = NewSurface(stage.width, stage.height);
        Paint(picture, stage.paint, 0, 0);
        return picture;
    }

    TImageData Finish(const TSurface& surface, const std::string& name) {
        if (!previewDir_.empty()) WritePreviewPng(surface, previewDir_ / (name + ".png"));
        return ImageFromSurface(surface, surface.Width(), surface.Height());
    }

    const TTextFile& file_;
    TArtTools& tools_;
    std::filesystem::path contentDir_, previewDir_;
    std::vector<const TTextLine*> ground_, front_;
    std::deque<TPlaceSource> places_;  // a deque: sections point into it as it grows
    std::array<TStageSource, StageCount> stages_{};
    std::vector<TPictureSource> pictures_;
};

}  // namespace

TTownPictures BuildTownMap(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools,
                  const std::filesystem::path& previewDir) {
    const TTextFile file = ReadTextFile(contentDir / "townmap.txt");
    const std::filesystem::path dataDir = gameDir / "data";
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    try {
        return TTownMapBuild(file, tools, contentDir, previewDir).Build(dataDir);
    } catch (const std::invalid_argument& fault) {
        throw TContentError(file.path + ": " + fault.what());
    }
}

}  // namespace tortivane::content
