// The renovation under its hint pop-ups: the second page of the puzzle's hint shows the
// tiles still to place bright over the dark picture, and a tile let go by a pop-up still
// flies home while the pop-up is up.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "extragames/PuzzleTiles.h"
#include "extragames/Renovation.h"
#include "shell/ScriptedFormFixture.h"

namespace tortivane::test {
namespace {

class RenovationHints : public ScriptedFormFixture {
protected:
    // The puzzle of level 1, its first hint on show (the second page when `secondPage`).
    void OpenPuzzle(bool secondPage) {
        Script(std::string(FirstScene) +
               "hook request-mode extragame2\nuntil ssExtraGame 10\nuntil ssLevelHint 5\nuntil-field narrator.motion 2 5\n" +
               (secondPage ? "key Space\nframes 60\n" : ""));
    }

    TPuzzle& Puzzle() {
        TRenovation* renovation = RenovationOf(Form());
        EXPECT_NE(renovation, nullptr);
        return renovation->puzzle;
    }
};

int Channel(uint32_t pixel, int shift) { return int(pixel >> shift & 0xFF); }

TEST_F(RenovationHints, TheSecondPageShowsTheTilesStillToPlaceBrightOverTheDarkPicture) {
    OpenPuzzle(true);
    ASSERT_EQ(Form().HintKind, 20);
    ASSERT_EQ(Form().OverlayAlpha, 100);
    // The clouds over the slots would cover the tiles: gone, with their particles.
    for (TXParticleHandle& cloud : Form().HintClouds) cloud.Stop(true);

    const std::vector<uint32_t> shown = NextFrame();
    Form().OverlayAlpha = 0;
    const std::vector<uint32_t> bright = NextFrame();
    std::vector<bool> visible;
    for (TPuzzleTile& tile : Puzzle().tiles) {
        visible.push_back(tile.visible);
        tile.visible = false;
    }
    const std::vector<uint32_t> without = NextFrame();
    for (size_t i = 0; i < visible.size(); ++i) Puzzle().tiles[i].visible = visible[i];
    Form().OverlayAlpha = 100;

    // Where a tile is the picture, the hint's frame shows it as bright as with no overlay.
    int tilePixels = 0, asBright = 0;
    for (size_t at = 0; at < shown.size(); ++at) {
        for (const int shift : {0, 8, 16}) {
            if (std::abs(Channel(bright[at], shift) - Channel(without[at], shift)) < 40 || Channel(bright[at], shift) < 60)
                continue;
            ++tilePixels;
            asBright += std::abs(Channel(shown[at], shift) - Channel(bright[at], shift)) <= 4;
        }
    }
    ASSERT_GT(tilePixels, 1000) << "the three dealt tiles in their slots";
    EXPECT_GT(asBright, tilePixels * 9 / 10);
}

// Two minutes left while a tile is carried: the pop-up lets it go and it flies back into
// its slot under the pop-up, not only once the pop-up has closed.
TEST_F(RenovationHints, ATileLetGoByTheTwoMinutesHintFliesHomeWhileItIsUp) {
    OpenPuzzle(true);
    Script("key Space\nuntil ssExtraGame 5\nframes 50\n");
    int index = -1;
    for (int i = 0; i < Puzzle().Count(); ++i)
        if (Puzzle().tiles[size_t(i)].visible && Puzzle().tiles[size_t(i)].toPlace && Puzzle().tiles[size_t(i)].slot == 0)
            index = i;
    ASSERT_GE(index, 0);
    TTilePlacement plan;
    std::string error;
    ASSERT_TRUE(PlanTilePlacement(Form(), index, plan, error)) << error;
    Script("down " + std::to_string(plan.pressX) + " " + std::to_string(plan.pressY) +
           "\nmove 400 350\nframes 10\n");
    const TPuzzleTile& tile = Puzzle().tiles[size_t(index)];
    ASSERT_TRUE(tile.carried);
    Script("hook set-clock 2 1\nuntil ssLevelHint 3\n");
    ASSERT_EQ(Form().HintKind, 9);
    EXPECT_FALSE(tile.carried) << "the pop-up lets the tile go";
    Script("frames 60\n");
    EXPECT_EQ(Form().ScreenState, ssLevelHint);
    EXPECT_EQ(tile.x, PuzzleSlots[0].x);
    EXPECT_EQ(tile.y, PuzzleSlots[0].y);
}

}  // namespace
}  // namespace tortivane::test
