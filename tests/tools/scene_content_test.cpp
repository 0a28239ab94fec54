// The twenty hidden-object scenes of both built game folders, read through the game's own
// readers: what every scene must offer the player, how its objects are placed and hidden,
// the names the find list shows, and the pictures the scene's panel and buttons use.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "BuiltArchives.h"
#include "TestSupport.h"
#include "play/LevelCatalogue.h"
#include "play/MapLoader.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "shell/util/Cp1251.h"
#include "shell/formats/FontRecord.h"
#include "shell/formats/ImageRecord.h"
#include "tools/contentbuilder/SceneCheck.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

constexpr int SceneCount = 20;
constexpr int SceneRight = 650;  // the panel starts here
constexpr int SceneBottom = 600;
// Counted from 0 over the font records of data.fgg and then gdata.fgg, so this is the seventeenth
// font.
constexpr int FindListFont = 16;

// One placed object with its picture.
struct TPlaced {
    // Right and Bottom are the first column and row past the picture: an object at x 10 that is 40
    // px wide covers 10 to 49, and Right gives 50. The loops and overlap tests below count on
    // this.
    TObjectInfo info;
    TImageData image;
    int Right() const { return info.x + image.visibleWidth; }
    int Bottom() const { return info.y + image.visibleHeight; }
    // Takes a point of the scene and turns it into a point of the picture. An alpha of exactly 20
    // still counts as clear. Callers also ask about points beside the picture, so the answer there
    // rests on AlphaAt.
    bool Opaque(int sceneX, int sceneY) const {
        return image.AlphaAt(sceneX - info.x, sceneY - info.y) > 20;
    }
};

struct TScene {
    int number = 0;
    TMapLoader map;
    TImageData background;
    // Kept in the order of the map file, since that order decides which of two objects at the same
    // depth lies in front.
    std::vector<TPlaced> objects;
    std::set<std::string> packageNames;
};

// Reads a scene's map first, because the map names the background and the object pictures to
// decode from the package. The checks are EXPECT, not ASSERT, since ASSERT cannot be used in a
// function that returns a value; a file that fails is reported and loading goes on. Everything the
// tests need is held in the returned scene, so the archive can go when the function ends.
TScene LoadScene(const std::string& folder, int number) {
    TScene scene;
    scene.number = number;
    const fs::path data = fs::path(folder) / "data";
    std::vector<uint8_t> bytes;
    const std::string name = "level" + std::to_string(number);
    EXPECT_TRUE(ReadFileBytes((data / (name + ".map")).string(), bytes)) << name;
    EXPECT_TRUE(scene.map.LoadFromMemory(bytes)) << name << ": " << scene.map.Error();
    TASDb archive;
    archive.SetFileName((data / (name + ".fgg")).string());
    EXPECT_TRUE(archive.Open()) << name;
    for (int i = 0; i < archive.RecordCount(); ++i) scene.packageNames.insert(archive.Record(i).name);
    scene.background = DecodeImage(archive, scene.map.info.background);
    for (const TObjectInfo& info : scene.map.objects) scene.objects.push_back({info, DecodeImage(archive, info.image)});
    return scene;
}

// Everything the tests read of one edition's game folder, loaded once.
struct TEdition {
    std::string folder;
    bool russian;
    std::vector<TScene> scenes;
    TFontData findListFont;
    TImageData itemBack;

    TEdition(const std::string& path, bool isRussian) : folder(path), russian(isRussian) {
        for (int n = 1; n <= SceneCount; ++n) scenes.push_back(LoadScene(folder, n));
        // The count runs on from the first archive into the second, so the order of the two names
        // below decides which font is number 16.
        int font = 0;
        for (const char* name : {"data.fgg", "gdata.fgg"}) {
            TASDb archive;
            archive.SetFileName((fs::path(folder) / "data" / name).string());
            EXPECT_TRUE(archive.Open());
            for (int i = 0; i < archive.RecordCount(); ++i) {
                if (archive.Record(i).type != RecordTypeFont) continue;
                // The increment has to happen for every font record, whether it is taken or not.
                // Fonts 0 to 15 are passed over, 16 is decoded, and later ones no longer match.
                if (font++ != FindListFont) continue;
                std::vector<uint8_t> bytes;
                EXPECT_TRUE(archive.ReadRecordAt(i, bytes) && DecodeFontRecord(bytes, findListFont, nullptr));
            }
            if (std::string(name) == "data.fgg") itemBack = DecodeImage(archive, "item_back");
        }
    }

    // Adds the glyph width and the font's spacing for each byte, including the spacing after the
    // last one. The cast to uint8_t matters for Russian text, whose Windows-1251 letters lie above
    // 127 and would turn negative in a signed char.
    int TextWidth(const std::string& text) const {
        int width = 0;
        for (const char c : text)
            width += findListFont.glyphs[size_t(findListFont.GlyphIndex(uint8_t(c)))].width + findListFont.spacing;
        return width;
    }
};

// Each edition is read once, and only when a test asks for it.
const TEdition& Edition(bool russian) {
    // A static inside a function is built when control first reaches it, so a run filtered to one
    // edition never loads the other. The returned reference stays good for the rest of the run,
    // which lets the tests keep pointers into the scenes.
    if (russian) {
        static const TEdition russianEdition(TORT_GAMEDIR_RU, true);
        return russianEdition;
    }
    static const TEdition english(TORT_GAMEDIR, false);
    return english;
}

// The find list's text for an element with c copies still to find.
std::string FindListText(const TObjectInfo& o, int c, bool russian) {
    // The first two entries only fill the places for 0 and 1, which the next line handles with the
    // plain name. The last index is 4, so c must not be larger.
    static const char* const English[] = {"", "", "Two ", "Three ", "Four "};
    if (c < 2) return russian ? o.russianName : o.englishName;
    if (!russian) return English[c] + o.englishPlural;
    // The first character of the Russian plural is no part of the text but a gender digit: '1'
    // takes "Два", anything else "Две", and three and four have one form each. So for c = 2 and a
    // plural that starts with '1', the result is "Два " and the plural from its second character
    // on.
    const char* const number = c == 2 ? (o.russianPlural[0] == '1' ? "Два " : "Две ") : c == 3 ? "Три " : "Четыре ";
    // The numeral is UTF-8 in this source while the names are Windows-1251, so it is converted
    // before they are joined. substr(1) drops the gender digit and needs a plural that is not
    // empty.
    return Utf8ToCp1251(number) + o.russianPlural.substr(1);
}

// Opaque pixels of `object` hidden by objects drawn in front of it (higher depth, or equal
// depth later in the file).
int CoveredPixels(const TScene& scene, size_t index, const std::set<int32_t>& kinds, int& total) {
    // Gathers the objects that can hide this one at all, then tests each of its opaque pixels
    // against that short list. Only objects of the given `kinds` count as cover. The result is the
    // number of hidden pixels, and `total` receives the number of opaque ones.
    const TPlaced& object = scene.objects[index];
    std::vector<const TPlaced*> front;
    for (size_t j = 0; j < scene.objects.size(); ++j) {
        const TPlaced& other = scene.objects[j];
        const bool inFront = other.info.z > object.info.z || (other.info.z == object.info.z && j > index);
        // The comparisons are strict because Right and Bottom lie one past the edge: two pictures
        // that merely touch do not overlap.
        const bool overlap = other.info.x < object.Right() && object.info.x < other.Right() &&
                             other.info.y < object.Bottom() && object.info.y < other.Bottom();
        if (j != index && inFront && overlap && kinds.count(other.info.kind)) front.push_back(&other);
    }
    int covered = 0;
    total = 0;
    for (int y = object.info.y; y < object.Bottom(); ++y)
        for (int x = object.info.x; x < object.Right(); ++x) {
            if (!object.Opaque(x, y)) continue;
            ++total;
            // any_of adds 1 at most, so a pixel under several objects is counted once and the
            // result never exceeds `total`.
            covered += std::any_of(front.begin(), front.end(), [&](const TPlaced* other) { return other->Opaque(x, y); });
        }
    return covered;
}

// The parameter picks the edition, false for English and true for Russian, so each test below runs
// once on each built folder.
class SceneContent : public ::testing::TestWithParam<bool> {
protected:
    const TEdition& edition() const { return Edition(GetParam()); }
};

TEST_P(SceneContent, EveryScenePackageHoldsItsPicturesAndItsBackgroundFillsTheSceneArea) {
    for (const TScene& scene : edition().scenes) {
        SCOPED_TRACE("level" + std::to_string(scene.number));
        EXPECT_EQ(scene.map.info.background, "level" + std::to_string(scene.number) + "_back");
        EXPECT_EQ(scene.background.visibleWidth, SceneRight);
        EXPECT_EQ(scene.background.visibleHeight, SceneBottom);
        // This format has no alpha channel, so the background cannot have see-through places.
        EXPECT_EQ(scene.background.format, TPixelFormat::X8R8G8B8);
        EXPECT_EQ(scene.map.info.x, 0);
        EXPECT_EQ(scene.map.info.y, 0);
        for (const TPlaced& object : scene.objects) {
            SCOPED_TRACE(object.info.image);
            EXPECT_TRUE(scene.packageNames.count(object.info.image)) << "not in the package";
            EXPECT_EQ(object.image.patternCount, 1);
            // Objects have to lie in front of the background and behind the panel, which bounds
            // their depth on both sides.
            EXPECT_GT(object.info.z, scene.map.info.z);
            EXPECT_LT(object.info.z, 100) << "the panel stands at 100";
        }
    }
}

TEST_P(SceneContent, EverySceneOffersTenElementsFromSixteenNamesWithCopiesAndOneTicket) {
    for (const TScene& scene : edition().scenes) {
        SCOPED_TRACE("level" + std::to_string(scene.number));
        EXPECT_EQ(scene.map.info.elementCount, 10) << "the find list must end above the panel's text";
        // Grouped by the English name in both editions, since each object carries its names in
        // both languages.
        std::map<std::string, std::vector<const TObjectInfo*>> byName;
        std::set<std::string> scenery;
        int tickets = 0, blocking = 0, passive = 0;
        for (const TPlaced& object : scene.objects) {
            const TObjectInfo& o = object.info;
            // Everything that is not searchable goes in here, the ticket included, so a searchable
            // name may not be shared with that either.
            if (o.kind == KindSearch) byName[o.englishName].push_back(&o);
            else scenery.insert(o.englishName);
            tickets += o.kind == KindTicket;
            blocking += o.kind == KindBlocking;
            passive += o.kind == KindPassive;
            EXPECT_TRUE(o.kind == KindSearch || o.kind == KindBlocking || o.kind == KindPassive || o.kind == KindTicket)
                << o.image << " has kind " << o.kind;
        }
        EXPECT_GE(byName.size(), 16u) << "each visit should ask for a different choice";
        EXPECT_EQ(tickets, 1);
        EXPECT_GE(blocking, 1);
        EXPECT_GE(passive, 1);
        int withCopies = 0;
        for (const auto& [name, copies] : byName) {
            SCOPED_TRACE(name);
            EXPECT_FALSE(scenery.count(name)) << "a searchable name is also scenery: its copy could never be found";
            // The find list has number words only up to "Four ", and FindListText would read past
            // its table for a fifth copy.
            EXPECT_LE(copies.size(), 4u);
            for (const TObjectInfo* copy : copies) {
                // Each object carries the number of its namesakes. With three objects of one name,
                // all three must say 3, and they must agree on plurals and Russian names, as any
                // of them may supply the text.
                EXPECT_EQ(copy->copies, int(copies.size())) << "every placed copy is one to find";
                EXPECT_EQ(copy->englishPlural, copies[0]->englishPlural);
                EXPECT_EQ(copy->russianName, copies[0]->russianName);
                EXPECT_EQ(copy->russianPlural, copies[0]->russianPlural);
            }
            // Counts names, not objects: a name with three copies adds 1.
            withCopies += copies.size() >= 2;
        }
        EXPECT_GE(withCopies, 3);
    }
}

// The builder's scene check stops the build on these figures; the built folders of both
// editions must still meet them as the game reads them.
TEST_P(SceneContent, EverySceneTakesLookingAndStaysFair) {
    for (const TScene& scene : edition().scenes) {
        const std::string name = "level" + std::to_string(scene.number);
        // The same rules as in the build, fed from the built files. The line number is given as 0
        // and the image name serves as the id. The image pointers lead into the edition's scenes,
        // which outlive this list.
        std::vector<content::TCheckedObject> objects;
        for (const TPlaced& object : scene.objects)
            objects.push_back({object.info.image, 0, object.info.kind, object.info.x, object.info.y, object.info.z,
                               &object.image});
        // SceneFaults is used instead of CheckScene, so every fault of every scene is reported in
        // one run and none ends the test by an exception.
        for (const std::string& fault : content::SceneFaults(name, objects)) ADD_FAILURE() << fault;
    }
}

TEST_P(SceneContent, SearchableThingsLieInTheSceneDistinctInDepthAndSomeBehindScenery) {
    for (const TScene& scene : edition().scenes) {
        SCOPED_TRACE("level" + std::to_string(scene.number));
        int tucked = 0;
        for (size_t i = 0; i < scene.objects.size(); ++i) {
            const TPlaced& object = scene.objects[i];
            const TObjectInfo& o = object.info;
            SCOPED_TRACE(o.image);
            // Only what the player has to find must lie wholly inside the scene. Blocking and
            // passive pieces may hang over its edges.
            if (o.kind == KindSearch || o.kind == KindTicket) {
                EXPECT_GE(o.x, 0);
                EXPECT_GE(o.y, 0);
                EXPECT_LE(object.Right(), SceneRight);
                EXPECT_LE(object.Bottom(), SceneBottom);
                int blockedPixels = 0;
                // One hidden pixel is enough to count as tucked away. Only blocking pieces are
                // asked about here, and the total that CoveredPixels hands back is not used.
                if (o.kind == KindSearch && CoveredPixels(scene, i, {KindBlocking}, blockedPixels) > 0) ++tucked;
            }
            // Objects that the hit test compares must never overlap at one depth.
            for (size_t j = i + 1; j < scene.objects.size(); ++j) {
                // Starting at i + 1 compares each pair once.
                const TPlaced& other = scene.objects[j];
                const bool overlap = o.x < other.Right() && other.info.x < object.Right() && o.y < other.Bottom() &&
                                     other.info.y < object.Bottom();
                // The rectangles are compared, not the painted pixels, so two objects whose clear
                // corners meet already need different depths. Passive pieces are left out, as the
                // hit test does not compare them.
                if (overlap && o.kind != KindPassive && other.info.kind != KindPassive) {
                    EXPECT_NE(o.z, other.info.z) << "overlaps " << other.info.image << " at the same depth";
                }
            }
        }
        EXPECT_GE(tucked, 2) << "blocking pieces should tuck some searchable things away";
    }
}

TEST_P(SceneContent, TheFirstLevelsTicketsLieUnderTheHintClouds) {
    struct TCase {
        int scene, x, y;
    };
    // A scene's number with a point in scene coordinates that must fall on an opaque pixel of its
    // ticket.
    for (const TCase& c : {TCase{8, 446, 105}, TCase{12, 96, 82}}) {
        SCOPED_TRACE("level" + std::to_string(c.scene));
        // Scenes are loaded in order from 1, so scene 8 is at index 7.
        const TScene& scene = edition().scenes[size_t(c.scene - 1)];
        const auto ticket = std::find_if(scene.objects.begin(), scene.objects.end(),
                                         [](const TPlaced& p) { return p.info.kind == KindTicket; });
        // This must stop the test when there is no ticket, because the lines below read through
        // the iterator.
        ASSERT_NE(ticket, scene.objects.end());
        EXPECT_TRUE(ticket->Opaque(c.x, c.y)) << "the ticket is at " << ticket->info.x << ", " << ticket->info.y;
        // Tucked away, but not at the point the cloud marks.
        for (const TPlaced& other : scene.objects) {
            // Other objects may cover parts of the ticket, but none in front of it may be opaque
            // at the marked point.
            if (other.info.z > ticket->info.z) {
                EXPECT_FALSE(other.Opaque(c.x, c.y)) << other.info.image;
            }
        }
    }
}

TEST_P(SceneContent, NamesReadRightAndFitTheFindList) {
    const TEdition& e = edition();
    // The width left for a line of text: the picture behind it less 4 px.
    const int room = e.itemBack.visibleWidth - 4;
    for (const TScene& scene : e.scenes) {
        SCOPED_TRACE("level" + std::to_string(scene.number));
        for (const TPlaced& object : scene.objects) {
            const TObjectInfo& o = object.info;
            SCOPED_TRACE(o.englishName);
            // All four names are checked in both editions, as each map carries both languages.
            for (const std::string* text : {&o.russianName, &o.englishName, &o.russianPlural, &o.englishPlural}) {
                EXPECT_FALSE(text->empty());
                EXPECT_LE(text->size(), size_t(MaxMapString));
                // A question mark is what a character without a Windows-1251 code would have
                // become, so none may appear in a name.
                EXPECT_EQ(text->find('?'), std::string::npos) << "a character Windows-1251 lacks";
            }
            // One gender digit and at least one letter. It has to be an ASSERT, because the lines
            // below index the string and cut off its first character.
            ASSERT_GE(o.russianPlural.size(), 2u);
            EXPECT_TRUE(o.russianPlural[0] == '1' || o.russianPlural[0] == '2') << "the gender digit";
            for (const char c : o.englishName + o.englishPlural) EXPECT_LT(uint8_t(c), 128) << "English is ASCII";
            // Russian names are Cyrillic (0xC0..0xFF, Ё and ё), spaces and hyphens.
            for (const char c : o.russianName + o.russianPlural.substr(1))
                EXPECT_TRUE(uint8_t(c) >= 0xC0 || uint8_t(c) == 0xA8 || uint8_t(c) == 0xB8 || c == ' ' || c == '-')
                    << o.russianName;
            // Only searchable things appear in the find list, so the width of other names does not
            // matter.
            if (o.kind != KindSearch) continue;
            // The text changes as copies are found. A thing with three copies is listed as "Three
            // ...", "Two ..." and then its plain name, and each of these must fit.
            for (int c = 1; c <= o.copies; ++c) {
                const std::string text = FindListText(o, c, e.russian);
                EXPECT_LE(e.TextWidth(text), room) << Cp1251ToUtf8(text) << " is wider than its line";
            }
        }
    }
}

TEST_P(SceneContent, ScenesDrawOnAPoolOfThingsAndEveryLevelCanBeCompleted) {
    // A set, so a thing that turns up in several scenes counts once towards the 80.
    std::set<std::string> pool;
    std::map<int, int> elements;
    for (const TScene& scene : edition().scenes) {
        for (const TPlaced& object : scene.objects)
            if (object.info.kind == KindSearch) pool.insert(object.info.englishName);
        // Keyed by scene number, so that the places of the level catalogue can be matched to it
        // below.
        elements[scene.number] = scene.map.info.elementCount;
    }
    EXPECT_GE(pool.size(), 80u);
    TLocationsInfo catalogue;
    BuildLevelCatalogue(catalogue);
    for (int level = 0; level < CampaignLevels; ++level) {
        const TLocation& location = catalogue[size_t(level)];
        int offered = 0;
        // A placeId is the scene number plus 100, so place 108 looks up scene 8. A number that was
        // not loaded would add 0 through the map's operator[], and the level would then come out
        // short.
        for (int s = 0; s < location.sceneCount; ++s) offered += elements[location.places[size_t(s)].placeId - 100];
        // The scenes of a level together must offer at least as many elements as the level asks
        // for, or it could not be completed.
        EXPECT_GE(offered, location.elementsNeeded) << "level " << level + 1;
    }
}

INSTANTIATE_TEST_SUITE_P(Editions, SceneContent, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

// The pictures the scene's panel, buttons and marks look up by name, with their patterns,
// and the positions the screens rely on.
TEST(SceneBaseImages, ThePanelButtonsAndMarksAreInTheDataArchive) {
    for (const char* folder : {TORT_GAMEDIR, TORT_GAMEDIR_RU}) {
        SCOPED_TRACE(folder);
        TASDb archive;
        archive.SetFileName((fs::path(folder) / "data" / "data.fgg").string());
        ASSERT_TRUE(archive.Open());
        struct TCase {
            const char* name;
            int position;  // -1: anywhere after the screens' pictures
            int patterns;
        };
        // A position of 0 or more is the record's exact index in the archive, so a picture
        // inserted before the panel would shift these and fail here. With -1 the picture only has
        // to exist.
        const TCase cases[] = {
            {"panel", 5, 1},      {"item_back", 6, 1},    {"b_map", 7, 3},
            {"b_map_glow", 8, 1}, {"incorrect", -1, 1},   {"b_advice", -1, 2},
        };
        for (const TCase& c : cases) {
            SCOPED_TRACE(c.name);
            const int index = archive.FindRecord(c.name);
            ASSERT_GE(index, 0);
            if (c.position >= 0) {
                EXPECT_EQ(index, c.position);
            }
            const TImageData image = DecodeImage(archive, c.name);
            EXPECT_EQ(image.patternCount, c.patterns);
            // Each pattern is looked at on its own, so a button with one blank state fails even
            // when the others are painted.
            for (int p = 0; p < image.patternCount; ++p) {
                const TRect rect = image.PatternRect(p);
                int opaque = 0;
                // A pattern can start anywhere in its texture, so its pixels are reached through
                // the corner of its rectangle and the width of the whole texture, not of the
                // pattern. The shift leaves the alpha byte, held to the same limit of 20 as in
                // Opaque.
                for (int y = 0; y < rect.height; ++y)
                    for (int x = 0; x < rect.width; ++x)
                        opaque += ((image.textures[size_t(image.PatternTexture(p))]
                                                  [size_t(rect.top + y) * image.textureWidth + rect.left + x] >> 24) > 20);
                // More than a fifth of the area must be painted. For a pattern of 50 x 20 that
                // means over 200 pixels.
                EXPECT_GT(opaque, rect.width * rect.height / 5) << "pattern " << p << " shows little";
            }
        }
        // Four advice icons spread over 132 pixels from x 658 must not touch each other.
        const TImageData advice = DecodeImage(archive, "b_advice");
        // Integer division makes this 26 px at most.
        EXPECT_LE(advice.visibleWidth, 132 / 5);
        // The icons start at y 95 and may be 39 px high at most.
        EXPECT_LE(95 + advice.visibleHeight, 134) << "the icons stay above the find list";
        // The map button at (653, 534) stays on the panel.
        const TImageData map = DecodeImage(archive, "b_map");
        EXPECT_LE(653 + map.visibleWidth, 800);
        EXPECT_LE(534 + map.visibleHeight, 600);
        EXPECT_EQ(DecodeImage(archive, "b_map_glow").visibleWidth, map.visibleWidth);
    }
}

// The wrong-click mark must read on a pale ground and a dark one alike: from the middle of
// each arm outwards, across the arm, a light stroke comes first and a dark rim closes it.
TEST(SceneBaseImages, TheWrongClickMarkIsALightCrossRingedInDark) {
    for (const char* folder : {TORT_GAMEDIR, TORT_GAMEDIR_RU}) {
        SCOPED_TRACE(folder);
        TASDb archive;
        archive.SetFileName((fs::path(folder) / "data" / "data.fgg").string());
        ASSERT_TRUE(archive.Open());
        const TImageData mark = DecodeImage(archive, "incorrect");
        const auto pixel = [&](int x, int y) { return mark.textures[0][size_t(y) * mark.textureWidth + x]; };
        // Brightness from 0 to 255, with red, green and blue weighted 3, 6 and 1 out of 10. White
        // gives 255 and pure green 153. Alpha is ignored.
        const auto luma = [](uint32_t p) { return (((p >> 16) & 0xFF) * 3 + ((p >> 8) & 0xFF) * 6 + (p & 0xFF)) / 10; };
        // Points well out along each arm, clear of the other; across an arm runs the other diagonal.
        const int c = mark.visibleWidth / 2, reach = mark.visibleWidth * 9 / 40;
        // One starting point on each of the four arms. For a mark 40 px wide, c is 20 and reach is
        // 9, so the arms start at (11, 11), (29, 29), (29, 11) and (11, 29). The centre comes from
        // the width alone and is used for y as well, so the mark is taken to be square.
        const int arms[][2] = {{c - reach, c - reach}, {c + reach, c + reach}, {c + reach, c - reach},
                               {c - reach, c + reach}};
        for (const auto& start : arms) {
            // The first two arms lie on the falling diagonal and are crossed along the rising one,
            // where x grows as y shrinks. For the other two the sign turns x round, so the walk
            // follows the falling diagonal.
            const int across = (start[0] < c) == (start[1] < c) ? 1 : -1;
            // Both sides of the arm are walked from the same starting point, since each needs its
            // own dark rim.
            for (const int side : {-1, 1}) {
                bool light = false;
                uint32_t rim = 0;
                // The loop has no limit of its own: it ends at the picture's border or at the
                // first pixel that is not nearly opaque.
                for (int step = 0;; ++step) {
                    const int x = start[0] + side * across * step, y = start[1] - side * step;
                    if (x < 0 || y < 0 || x >= mark.visibleWidth || y >= mark.visibleHeight) break;
                    // Stopping below 200 keeps the soft outer fringe out of the measurement, so
                    // the rim is judged by a solid pixel.
                    if ((pixel(x, y) >> 24) < 200) break;
                    light = light || luma(pixel(x, y)) > 220;
                    // Overwritten at every step, so after the loop it holds the outermost solid
                    // pixel.
                    rim = pixel(x, y);
                }
                // This also catches a mark that is clear at the starting point: the loop then ends
                // at once, `light` stays false, and the untouched rim of 0 would have passed as
                // dark.
                EXPECT_TRUE(light) << "no light stroke across the arm at " << start[0] << ", " << start[1];
                EXPECT_LT(luma(rim), 90) << "the arm's edge is not dark at " << start[0] << ", " << start[1];
            }
        }
    }
}

}  // namespace
}  // namespace tortivane
