// The built town map in each edition: every building where the game's glow table puts it,
// with its hit picture and glow in the map's package, the plant's stages and the signs,
// names that fit their sign; and the pictures of the story and the stand-in modes.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BuiltArchives.h"
#include "TestSupport.h"
#include "play/MapLoader.h"
#include "play/MapSprites.h"
#include "shell/formats/Archive.h"
#include "shell/formats/FontRecord.h"
#include "shell/formats/ImageRecord.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

constexpr int SignFont = 14;  // the font the map writes names with
// How far a glow reaches past its hit picture on each side: a hit picture 100 pixels wide needs a
// glow 122 wide.
constexpr int GlowMargin = 11;

// Fonts are numbered through both archives in turn, and the count runs on from the first into the
// second. If the number is not reached, the default-made font comes back. The checks are EXPECT
// because ASSERT cannot be used in a function that returns a value.
TFontData SignFontOf(const std::string& folder) {
    TFontData font;
    int number = 0;
    for (const char* name : {"data.fgg", "gdata.fgg"}) {
        TASDb archive;
        EXPECT_TRUE(OpenDataArchive(archive, folder, name));
        for (int i = 0; i < archive.RecordCount(); ++i) {
            // The counter moves only for font records: for another type the left side is already
            // true and number++ is not evaluated.
            if (archive.Record(i).type != RecordTypeFont || number++ != SignFont) continue;
            std::vector<uint8_t> bytes;
            EXPECT_TRUE(archive.ReadRecordAt(i, bytes) && DecodeFontRecord(bytes, font, nullptr));
        }
    }
    return font;
}

// Adds the spacing after the last letter too, so three glyphs of 8 with spacing 1 measure 27. The
// cast to uint8_t keeps letters above 127 from turning into negative codes.
int TextWidth(const TFontData& font, const std::string& text) {
    int width = 0;
    for (const char c : text) width += font.glyphs[size_t(font.GlyphIndex(uint8_t(c)))].width + font.spacing;
    return width;
}

// The parameter picks the edition: true is the Russian game folder, false the English one.
class TownMapContent : public ::testing::TestWithParam<bool> {
protected:
    bool Russian() const { return GetParam(); }
    std::string Folder() const { return Russian() ? TORT_GAMEDIR_RU : TORT_GAMEDIR; }
};

TEST_P(TownMapContent, EveryBuildingStandsAtItsGlowWithItsPictures) {
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromFile((fs::path(Folder()) / "data" / "map.map").string())) << map.Error();
    TASDb package;
    ASSERT_TRUE(OpenDataArchive(package, Folder(), "map.fgg"));
    const TImageData back = DecodeImage(package, map.info.background);
    EXPECT_EQ(back.visibleWidth, 650);
    EXPECT_EQ(back.visibleHeight, 600);

    // Collects the places met, first to catch a repeated one, then to compare the whole set with
    // the expected one.
    std::set<int> ids;
    for (const TObjectInfo& object : map.objects) {
        SCOPED_TRACE(object.kind);
        EXPECT_TRUE(ids.insert(object.kind).second) << "once";
        const TMapPoint glow = GlowPoint(object.kind);
        // The object's position is that of its hit picture, which starts one margin right of and
        // below its glow.
        EXPECT_EQ(object.x - GlowMargin, glow.x);
        EXPECT_EQ(object.y - GlowMargin, glow.y);
        const TImageData hit = DecodeImage(package, object.image);
        const TImageData light = DecodeImage(package, object.image + "_glow");
        EXPECT_EQ(light.visibleWidth, hit.visibleWidth + 2 * GlowMargin);
        EXPECT_EQ(light.visibleHeight, hit.visibleHeight + 2 * GlowMargin);
        EXPECT_LE(object.x + hit.visibleWidth, 650) << "left of the panel";
        EXPECT_FALSE(object.englishName.empty());
        EXPECT_FALSE(object.russianName.empty());
    }
    // Comparing whole sets reports a missing building as well as one that does not belong.
    std::set<int> expected{CookSchoolPlace};
    for (int id = FirstScenePlace; id <= LastScenePlace; ++id) expected.insert(id);
    for (int id = FirstPlantPlace; id <= LastPlantPlace; ++id) expected.insert(id);
    EXPECT_EQ(ids, expected);

    // Sixteen stages, f0 to f15, each of which must end at or before column 650, where the panel
    // starts.
    for (int stage = 0; stage <= 15; ++stage) {
        const TImageData picture = DecodeImage(package, "f" + std::to_string(stage));
        EXPECT_LE(PlantStagePoint(stage).x + picture.visibleWidth, 650) << stage;
    }
    for (const char* name : {"map_label", "map_label2", "map_arrow"}) EXPECT_GE(package.FindRecord(name), 0) << name;
}

// A name is centred 60 pixels into a scene's sign, whose count sits from about 110 on,
// and in the middle of the cook school's and the plant's sign.
TEST_P(TownMapContent, PlaceNamesFitTheirSign) {
    TMapLoader map;
    ASSERT_TRUE(map.LoadFromFile((fs::path(Folder()) / "data" / "map.map").string()));
    TASDb package;
    ASSERT_TRUE(OpenDataArchive(package, Folder(), "map.fgg"));
    const int wideSign = DecodeImage(package, "map_label2").visibleWidth;
    const TFontData font = SignFontOf(Folder());
    for (const TObjectInfo& object : map.objects) {
        const std::string& name = Russian() ? object.russianName : object.englishName;
        const bool scene = object.kind >= FirstScenePlace && object.kind <= LastScenePlace;
        // Centred at 60, a scene's name may reach 53 pixels to either side, so it starts no
        // further left than 7. The wide sign keeps 5 pixels free at each end: 140 pixels leave 130
        // for the name.
        const int room = scene ? 2 * 53 : wideSign - 10;
        EXPECT_LE(TextWidth(font, name), room) << object.kind << " " << object.englishName;
    }
}

TEST_P(TownMapContent, TheStoryAndTheStandInModesHaveTheirPictures) {
    TASDb data;
    ASSERT_TRUE(OpenDataArchive(data, Folder(), "data.fgg"));
    EXPECT_EQ(DecodeImage(data, "story_back").visibleWidth, 800);
    const TImageData window = DecodeImage(data, "story_window");
    // With its left edge at 140, the window may be at most 510 pixels wide.
    EXPECT_LE(140 + window.visibleWidth, 650) << "the window stays left of the panel";
    TASDb school;
    ASSERT_TRUE(OpenDataArchive(school, Folder(), "cs.fgg"));
    EXPECT_GE(school.FindRecord("egame5_back"), 0);
}

// Runs each test above once per edition and ends its name in English or Russian, so a failure
// tells which folder is at fault.
INSTANTIATE_TEST_SUITE_P(Editions, TownMapContent, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane
