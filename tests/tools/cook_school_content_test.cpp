// The built cook school package in each edition: every picture the school draws, pieces
// that fit their cells and differ from each other, cakes sized for their places on the
// shelves, the tablet's two patterns, and recipe pages in the edition's own words.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "BuiltArchives.h"
#include "TestSupport.h"
#include "cookschool/CookSchoolRecipes.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ImageRecord.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

// Alpha of a pixel of pattern 0, from its corner (images here fit one texture).
uint32_t AlphaAt(const TImageData& image, int x, int y) {
    const TRect cell = image.PatternRect(0);
    return image.AlphaAt(cell.left + x, cell.top + y);
}

class CookSchoolContent : public ::testing::TestWithParam<bool> {
protected:
    std::string Folder() const { return GetParam() ? TORT_GAMEDIR_RU : TORT_GAMEDIR; }
    void SetUp() override { ASSERT_TRUE(OpenDataArchive(school_, Folder(), "cs.fgg")); }
    TASDb school_;
};

TEST_P(CookSchoolContent, TheKitchenBoardSlotsAndTabletAreThere) {
    EXPECT_EQ(DecodeImage(school_, "egame5_back").visibleWidth, 650);
    EXPECT_GE(school_.FindRecord("egame5_side"), 0);
    // The board at left 85, top 20 holds the 8 x 8 cells of 58 px from (97, 30).
    const TImageData board = DecodeImage(school_, "egame5_board");
    EXPECT_GE(85 + board.visibleWidth, 97 + 8 * 58);
    EXPECT_GE(20 + board.visibleHeight, 30 + 8 * 58);
    EXPECT_LE(85 + board.visibleWidth, 650) << "left of the panel";
    const TImageData selection = DecodeImage(school_, "egame5_selection");
    EXPECT_GE(selection.visibleWidth, 58);
    // A slot holds its bar at (10, 10), its icon at (17, 14..28), its label centred on 45.
    for (const char* slot : {"slot1", "slot2"}) {
        const TImageData image = DecodeImage(school_, slot);
        EXPECT_GE(image.visibleWidth, 17 + 54) << slot;
        EXPECT_LE(image.visibleWidth, 89) << slot << " fits the slot spacing";
        EXPECT_GE(image.visibleHeight, 600 - 513 - 2) << slot;
    }
    EXPECT_LE(10 + DecodeImage(school_, "bar").visibleWidth, DecodeImage(school_, "slot1").visibleWidth);
    const TImageData tablet = DecodeImage(school_, "caketable");
    EXPECT_EQ(tablet.patternCount, 2);
    EXPECT_GE(tablet.patternWidth, 37);
    EXPECT_GE(tablet.patternHeight, 35) << "the click rectangle reaches (37, 35)";
}

TEST_P(CookSchoolContent, PiecesFitTheirCellsAndDifferAtAGlance) {
    std::set<std::vector<uint32_t>> looks;
    for (int type = 0; type < IngredientTypeCount; ++type) {
        const TImageData piece = DecodeImage(school_, IngredientImageName(type));
        EXPECT_LE(piece.visibleWidth, 54) << type;
        EXPECT_LE(piece.visibleHeight, 54) << type;
        EXPECT_GE(piece.visibleWidth, 44) << type;
        EXPECT_GT(AlphaAt(piece, piece.visibleWidth / 2, piece.visibleHeight / 2), 200u) << type;
        EXPECT_TRUE(looks.insert(piece.textures[0]).second) << type << " looks like another piece";
    }
    EXPECT_LT(school_.FindRecord(IngredientImageName(IngredientTypeCount)), 0);
}

TEST_P(CookSchoolContent, CakesFillTheirPlacesAndStandOnTheirShelf) {
    for (int cake = 0; cake < CookSchoolLevelCount; ++cake) {
        const TCookSchool_Level& recipe = Recipe(cake);
        const TImageData image = DecodeImage(school_, CakeImageName(cake));
        EXPECT_EQ(image.visibleWidth, 2 * recipe.flyToX) << cake;
        // The ingredients meet in the cake's middle, give or take the reach to the shelf.
        EXPECT_GE(image.visibleHeight, 2 * recipe.flyToY) << cake;
        EXPECT_LE(image.visibleHeight, 2 * recipe.flyToY + 12) << cake;
        // The lowest painted row is the plate on the shelf, give or take a few pixels.
        int lowest = -1;
        for (int y = 0; y < image.visibleHeight; ++y)
            if (AlphaAt(image, image.visibleWidth / 2, y) > 100) lowest = y;
        EXPECT_NEAR(recipe.cakeTop + lowest, ShelfLine(cake), 3) << cake;
        EXPECT_LE(recipe.cakeLeft + image.visibleWidth, 650) << cake;
    }
}

// Two pages a cake, in the edition's words: the pages differ between the editions and
// between the two pages of a cake.
TEST_P(CookSchoolContent, EveryCakeHasTwoRecipePagesInTheEditionsWords) {
    TASDb other;
    ASSERT_TRUE(OpenDataArchive(other, GetParam() ? TORT_GAMEDIR : TORT_GAMEDIR_RU, "cs.fgg"));
    for (int cake = 1; cake <= CookSchoolLevelCount; ++cake) {
        const std::string stem = "r_" + std::to_string(cake) + "_";
        const TImageData first = DecodeImage(school_, stem + "1"), second = DecodeImage(school_, stem + "2");
        EXPECT_EQ(first.visibleWidth, 520) << cake;
        EXPECT_EQ(first.visibleHeight, 360) << cake;
        EXPECT_NE(first.textures, second.textures) << cake;
        EXPECT_NE(second.textures, DecodeImage(other, stem + "2").textures) << cake << " reads the same in both editions";
    }
    EXPECT_LT(school_.FindRecord("r_16_1"), 0);
}

INSTANTIATE_TEST_SUITE_P(Editions, CookSchoolContent, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane
