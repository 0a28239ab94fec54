/*
 * Turns each scene's text into a map file and an archive of pictures. For one scene the lines are
 * first sorted into settings, painting commands and placed objects, then the placements are
 * checked, the background is painted and the objects are rendered in file order. Later steps lean
 * on what earlier ones gathered: the checks prove that object names exist and count the copies
 * that go into the map. A malformed source stops the build at once, while broken scene rules are
 * returned as text and collected over all scenes.
 */
#include "tools/contentbuilder/LevelBuilder.h"

#include <algorithm>
#include <map>
#include <set>

#include "play/MapWriter.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/util/Cp1251.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/EmojiArt.h"
#include "tools/contentbuilder/ObjectArt.h"
#include "tools/contentbuilder/ObjectPool.h"
#include "tools/contentbuilder/SceneCheck.h"
#include "tools/contentbuilder/ScenePicture.h"

namespace tortivane::content {

namespace {

// Without z= the depths count up from here in file order: the first object gets 10 and the
// ninetieth 99. A ninety-first would get 100 and is refused unless it names its own depth.
constexpr int FirstObjectDepth = 10;
constexpr int MaxObjectDepth = 99;  // the panel stands at 100
constexpr int MaxCopies = 4;

// A placed object's source line, pointing into the scene's text file, and the kind its first word
// stands for.
struct TPlacedLine {
    const TTextLine* line;
    int32_t kind;
};

// A line that starts with one of these words places an object; SortLines looks here before it
// tries the settings.
const std::map<std::string, int32_t> KindWords = {
    {"find", KindSearch}, {"block", KindBlocking}, {"pass", KindPassive}, {"ticket", KindTicket}};

void WriteOutput(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
    if (!WriteFileBytes(path.string(), bytes)) throw TContentError(path.string() + ": cannot write");
}

// Builds one scene, once: the lists and counts below are added to and never reset. It keeps
// references to the text, the pool and the tools, which must outlive it.
class TSceneBuild {
public:
    TSceneBuild(int number, const TTextFile& file, const TObjectPool& pool, TArtTools& tools)
        : file_(file), pool_(pool), tools_(tools), prefix_("level" + std::to_string(number)) {}

    // Writes the scene's files; returns the scene rules it breaks.
    std::vector<std::string> Build(const std::filesystem::path& dataDir) {
        // The order matters: sorting fills placed_ and the tint, and checking fills copies_, all
        // of which the loop below reads.
        SortLines();
        CheckObjects();
        std::vector<TArchiveEntry> entries;
        // The background is the archive's first record; the objects follow in the order of their
        // lines.
        entries.push_back({prefix_ + "_back", RecordTypeImage, EncodeImageRecord(PaintBackground())});
        std::vector<TObjectInfo> objects;
        std::vector<TImageData> pictures;
        std::map<std::string, int> used;
        for (size_t i = 0; i < placed_.size(); ++i) {
            TLineReader line(file_, *placed_[i].line, 1);
            // Find cannot come back empty here, because CheckObjects has refused unknown names.
            const TPoolObject& object = *pool_.Find(line.Word());
            TObjectLook look;
            look.cx = line.Number();
            look.cy = line.Number();
            look.size = line.Number();
            look.angle = line.NumberOption("angle", 0);
            look.flip = line.NumberOption("flip", 0) != 0;
            look.tint = tint_;
            // Scenery and the ticket take half the room's tint unless the line says otherwise:
            // with a scene amount of 0.4, a find gets 0.4 and a blocking object 0.2.
            look.tintAmount = line.NumberOption("tint", placed_[i].kind == KindSearch ? tintAmount_ : tintAmount_ / 2);
            look.stands = line.NumberOption("on", 0) != 0;
            std::string colour;
            if (line.TakeOption("colour", colour)) {
                if (object.painted.empty()) line.Fail("colour= is for painted props: " + object.id + " is a picture");
                look.coloured = true;
                look.colour = tools_.palette.Parse(colour, line);
            }
            // The default follows the line's position among the placed objects, so inserting a
            // line shifts the default depth of those after it. A fraction in z= is cut off.
            const int depth = static_cast<int>(line.NumberOption("z", FirstObjectDepth + static_cast<double>(i)));
            // Comes after every option has been taken, so that a leftover or misspelled word is
            // reported.
            line.ExpectEnd();
            if (look.size < 8 || look.size > 700) line.Fail("size out of range");
            if (depth < 1 || depth > MaxObjectDepth) line.Fail("depth must be 1 to 99");
            const TObjectPicture picture = RenderObject(object, look, tools_);
            // The first copy keeps the plain name and later ones are numbered, so record names
            // stay apart: level3_cup, level3_cup_2, level3_cup_3.
            const int copy = ++used[object.id];
            TObjectInfo info;
            info.x = picture.left;
            info.y = picture.top;
            info.z = depth;
            info.kind = placed_[i].kind;
            // The total for the scene, not a running number: with three cups to find, each of them
            // carries 3. That is why the copies are counted before this loop.
            info.copies = info.kind == KindSearch ? copies_[object.id] : 1;
            info.image = prefix_ + "_" + object.id + (copy > 1 ? "_" + std::to_string(copy) : "");
            info.russianName = Utf8ToCp1251(object.russian);
            info.englishName = object.english;
            info.russianPlural = Utf8ToCp1251(object.RussianPluralField());
            info.englishPlural = object.englishPlural;
            objects.push_back(info);
            entries.push_back({info.image, RecordTypeImage, EncodeImageRecord(picture.image)});
            pictures.push_back(picture.image);
        }
        // A separate loop, because the checks take pointers into pictures. Taken while that vector
        // was still growing, they would dangle after it moved its elements.
        std::vector<TCheckedObject> checked;
        for (size_t i = 0; i < objects.size(); ++i) {
            const TObjectInfo& o = objects[i];
            checked.push_back({TLineReader(file_, *placed_[i].line, 1).Word(), placed_[i].line->number, o.kind, o.x, o.y,
                               o.z, &pictures[i]});
        }
        // The encoder's complaint does not name the scene, so it is thrown again with the source
        // path in front.
        try {
            WriteOutput(dataDir / (prefix_ + ".map"),
                        EncodeMapFile({prefix_ + "_back", 0, 0, 0, elementCount_}, objects));
        } catch (const std::invalid_argument& error) {
            throw TContentError(file_.path + ": " + error.what());
        }
        WriteOutput(dataDir / (prefix_ + ".fgg"), BuildArchive(entries));
        // Both files are written by now, even for a scene that breaks rules; the caller decides
        // when to stop.
        return SceneFaults(file_.path, checked);
    }

private:
    // Settings, painting commands and placed objects, each in file order.
    void SortLines() {
        for (const TTextLine& textLine : file_.lines) {
            const std::string& word = textLine.words[0];
            const auto kind = KindWords.find(word);
            if (kind != KindWords.end()) {
                placed_.push_back({&textLine, kind->second});
            } else if (word == "tint") {
                // Settings may stand anywhere in the file, since nothing is painted until every
                // line is sorted. If one is repeated, the last wins.
                TLineReader line(file_, textLine, 1);
                tint_ = ReadColour(line, tools_.palette);
                tintAmount_ = line.Number();
                line.ExpectEnd();
                if (tintAmount_ < 0 || tintAmount_ > 0.6) line.Fail("tint amount is 0 to 0.6");
            } else if (word == "elements") {
                TLineReader line(file_, textLine, 1);
                elementCount_ = line.Integer();
                line.ExpectEnd();
                if (elementCount_ < 0 || elementCount_ > 21) line.Fail("elements is 0 to 21");
            } else if (word == "title") {
                // The scene's name, for people reading the source and the contact sheet.
            } else {
                // Any other word counts as a painting command; it is not checked here but left to
                // PaintSceneLines.
                paint_.push_back(&textLine);
            }
        }
    }

    // Every object is in the pool; a thing is searchable or scenery, never both, so a
    // press on scenery can never be a find; one ticket; at most four copies.
    void CheckObjects() {
        // The kind each object was first placed with; a later line with another kind for the same
        // object is a fault.
        std::map<std::string, int32_t> kinds;
        int tickets = 0;
        for (const TPlacedLine& placed : placed_) {
            TLineReader line(file_, *placed.line, 1);
            const std::string& id = line.Word();
            const TPoolObject* object = pool_.Find(id);
            if (!object) line.Fail("no object " + id + " in objects.txt");
            const auto [it, fresh] = kinds.emplace(id, placed.kind);
            if (!fresh && it->second != placed.kind) line.Fail(id + " is placed with two kinds");
            // Only finds are counted, and the count goes up before the test, so the fourth copy
            // passes and the fifth fails.
            if (placed.kind == KindSearch && ++copies_[id] > MaxCopies) line.Fail(id + ": more than four copies");
            if (placed.kind == KindTicket) ++tickets;
            // Objects without an emoji code have nothing a background emoji line could repeat.
            if (placed.kind == KindSearch && object->emoji) searchable_.insert(object->emoji);
        }
        if (tickets != 1) throw TContentError(file_.path + ": a scene holds exactly one ticket");
        // Runs after the loop above because it needs the full set of things to find, wherever
        // their lines stand. An emoji line with no second word is left for the painter.
        for (const TTextLine* textLine : paint_) {
            if (textLine->words[0] != "emoji" || textLine->words.size() < 2) continue;
            TLineReader line(file_, *textLine, 1);
            if (searchable_.count(ParseEmojiWord(line.Word())))
                line.Fail("the background shows a picture the player is asked to find here");
        }
    }

    TImageData PaintBackground() {
        const TSurface surface(CAIRO_FORMAT_ARGB32, SceneWidth, SceneHeight);
        {
            const TContext context(surface);
            TScene scene{context.Get(), SceneWidth, SceneHeight, tools_};
            PaintSceneLines(scene, file_, paint_);
        }
        // The context's scope has closed before the pixels are read.
        TImageData image = ImageFromSurface(surface, SceneWidth, SceneHeight);
        // A gap between the wall and the floor would show as a hole in the picture.
        const std::vector<uint32_t>& pixels = image.textures.front();
        // The top byte is alpha; anything below 0xFF, even a half covered edge, counts as a hole.
        const auto hole = std::find_if(pixels.begin(), pixels.end(), [](uint32_t p) { return (p >> 24) != 0xFF; });
        if (hole != pixels.end()) {
            // Turns the position in the row by row pixel list into x and y: 1307 is 2 full rows of
            // 650 and 7 more, so 7, 2.
            const auto index = hole - pixels.begin();
            throw TContentError(file_.path + ": the room leaves the scene unpainted at " +
                                std::to_string(index % SceneWidth) + ", " + std::to_string(index / SceneWidth));
        }
        return image;
    }

    const TTextFile& file_;
    const TObjectPool& pool_;
    TArtTools& tools_;
    // Starts the name of every file and record of the scene, such as level7.
    const std::string prefix_;
    std::vector<const TTextLine*> paint_;
    std::vector<TPlacedLine> placed_;
    // Number of find placements by object name; other kinds are not entered.
    std::map<std::string, int32_t> copies_;
    std::set<char32_t> searchable_;
    // With no tint line the amount stays 0 and this white is only a placeholder.
    TColour tint_{1, 1, 1, 1};
    double tintAmount_ = 0;
    int32_t elementCount_ = 10;
};

}  // namespace

void BuildScenes(const std::filesystem::path& contentDir, const std::filesystem::path& gameDir, TArtTools& tools) {
    TObjectPool pool;
    pool.Load(ReadTextFile(contentDir / "objects.txt"));
    const std::filesystem::path dataDir = gameDir / "data";
    std::error_code error;
    // The result is not tested here; a folder that cannot be made shows as a failed write of the
    // first scene.
    std::filesystem::create_directories(dataDir, error);
    // Every scene is built before the faults stop the build, so that one run names them all.
    std::string faults;
    for (int number = 1; number <= SceneCount; ++number) {
        const TTextFile file = ReadTextFile(contentDir / "scenes" / ("level" + std::to_string(number) + ".txt"));
        // Build returns its list by value, so the loop may go on reading it after the temporary
        // builder is gone.
        for (const std::string& fault : TSceneBuild(number, file, pool, tools).Build(dataDir))
            faults += (faults.empty() ? "" : "\n") + fault;
    }
    if (!faults.empty()) throw TContentError(faults);
}

}  // namespace tortivane::content
