// The campaign kept with the player: what SaveProgress writes survives Config.cfg and comes
// back through RestoreProgress, saved values that do not fit start the level afresh, and a
// level's need passed in one go still counts.
#include <gtest/gtest.h>

#include <functional>

#include "CampaignFixture.h"
#include "shell/save/Config.h"
#include "shell/formats/TextEncoding.h"

namespace tortivane::test {
namespace {

using TCampaignRows = std::vector<std::pair<const char*, std::function<void(TForm1&)>>>;

// The window's campaign as a player leaves it in the middle of a level.
void PlayAWhile(TForm1& form, int level) {
    ASSERT_TRUE(StartLevel(form, level));
    form.ScoreCounter = EncodeCounter(1234);
    form.LevelClock.minutes = 7;
    form.LevelClock.seconds = 41;
    TSceneState& first = form.SceneStates[0];
    first.elements[0].found = 1;
    first.elements[0].copies[0].found = 1;
    first.elements[1].copiesToFind = 1;
    first.elementsToFind = 8;
    form.SceneStates[1].ticket = 1;
}

class CampaignProgress : public CampaignFixture {};

TEST_F(CampaignProgress, EveryCampaignFieldComesBackThroughConfigCfg) {
    const TCampaignRows rows = {
        {"the first level as it starts", [](TForm1&) {}},
        {"a later level", [](TForm1& f) { ASSERT_TRUE(StartLevel(f, 9)); }},
        {"the last level at its last second", [](TForm1& f) {
             ASSERT_TRUE(StartLevel(f, 14));
             f.LevelClock.minutes = 0;
             f.LevelClock.seconds = 1;
         }},
        {"score, clock and found copies", [](TForm1& f) { PlayAWhile(f, 4); }},
        {"a third scene with its ticket taken", [](TForm1& f) {
             ASSERT_TRUE(StartLevel(f, 2));
             f.SceneStates[2].ticket = 1;
             f.SceneStates[2].elementsToFind = 0;
             for (TElementSlot& element : f.SceneStates[2].elements) element.found = 1;
         }},
    };
    for (const auto& [what, play] : rows) {
        SCOPED_TRACE(what);
        TVirtualClock otherClock;
        TForm1 saved{clock, TStartOptions{}};
        saved.LocationsInfo = form.LocationsInfo;
        saved.Settings.playerCount = 1;
        saved.Random.Seed(3);
        saved.CurrentPlayer().campaignStarted = 1;
        ASSERT_TRUE(StartLevel(saved, 0));
        play(saved);
        SaveProgress(saved);

        TForm1 restored{otherClock, TStartOptions{}};
        restored.LocationsInfo = form.LocationsInfo;
        const std::string text = ConfigText(saved.Settings, saved.Highscores, saved.Players);
        ASSERT_EQ(ReadConfigText(text, restored.Settings, restored.Highscores, restored.Players),
                  TConfigRead::Complete);
        EXPECT_TRUE(RestoreProgress(restored));
        EXPECT_EQ(restored.CurrentLevelIndex, saved.CurrentLevelIndex);
        EXPECT_EQ(DecodeCounter(restored.ScoreCounter), DecodeCounter(saved.ScoreCounter));
        EXPECT_EQ(restored.LevelClock.minutes, saved.LevelClock.minutes);
        EXPECT_EQ(restored.LevelClock.seconds, saved.LevelClock.seconds);
        for (int s = 0; s < SceneSlotCount; ++s) {
            const TSceneState& a = saved.SceneStates[size_t(s)];
            const TSceneState& b = restored.SceneStates[size_t(s)];
            EXPECT_EQ(b.elements, a.elements) << "scene " << s;
            EXPECT_EQ(b.ticket, a.ticket) << "scene " << s;
            EXPECT_EQ(b.elementCount, a.elementCount) << "scene " << s;
            EXPECT_EQ(b.elementsToFind, a.elementsToFind) << "scene " << s;
        }
        // Config.cfg does not keep the scenes' two in-memory values.
        TPlayerRecord kept = saved.CurrentPlayer();
        for (TSceneState& scene : kept.sceneStates) scene.extra2 = scene.extra3 = 0;
        EXPECT_EQ(restored.CurrentPlayer(), kept) << "the flags beside the progress";
        EXPECT_TRUE(restored.GameTimer.Enabled()) << "the clock runs again";
    }
}

TEST_F(CampaignProgress, SavedProgressThatDoesNotFitStartsTheLevelAfresh) {
    const TCampaignRows rows = {
        {"more elements than slots", [](TForm1& f) { f.CurrentPlayer().sceneStates[0].elementCount = 22; }},
        {"a negative element count", [](TForm1& f) { f.CurrentPlayer().sceneStates[1].elementCount = -1; }},
        {"more to find than asked for", [](TForm1& f) { f.CurrentPlayer().sceneStates[0].elementsToFind = 11; }},
        {"a copy past the scene's objects", [](TForm1& f) {
             f.CurrentPlayer().sceneStates[1].elements[2].copies[1].objectIndex = SceneObjects;
         }},
        {"a copy index below -1", [](TForm1& f) { f.CurrentPlayer().sceneStates[0].elements[0].copies[0].objectIndex = -2; }},
        {"five copies to find", [](TForm1& f) { f.CurrentPlayer().sceneStates[0].elements[3].copiesToFind = 5; }},
        {"a clock of 60 seconds", [](TForm1& f) { f.CurrentPlayer().clockSeconds = 60; }},
    };
    for (const auto& [what, spoil] : rows) {
        SCOPED_TRACE(what);
        Player() = TPlayerRecord{};
        Player().campaignStarted = 1;
        PlayAWhile(form, 5);
        SaveProgress(form);
        Player().cakeFlags[5] = 1;
        Player().renovationInProgress = 1;
        spoil(form);
        form.SceneStates = {};

        EXPECT_FALSE(RestoreProgress(form));
        EXPECT_EQ(form.CurrentLevelIndex, 5) << "the saved level is kept";
        EXPECT_EQ(form.LevelClock.minutes, form.LocationsInfo[5].minutes) << "with its full time";
        for (int s = 0; s < form.LocationsInfo[5].sceneCount; ++s)
            EXPECT_EQ(form.SceneStates[size_t(s)].elementsToFind, 10) << "scene " << s << " prepared anew";
        EXPECT_EQ(Player().cakeFlags[5], 0);
        EXPECT_EQ(Player().renovationInProgress, 0);
        EXPECT_EQ(Player().adviceCount, 4);
    }
}

// After leaving during the story, or after a finished run (the your-score screen sets the
// saved level to -1), continuing starts the first level as a new game does.
TEST_F(CampaignProgress, ContinuingWithoutALevelStartsTheFirstOne) {
    const TCampaignRows rows = {
        {"campaign never started", [](TForm1& f) { f.CurrentPlayer().campaignStarted = 0; }},
        {"a finished run", [](TForm1& f) {
             f.CurrentPlayer().campaignStarted = 1;
             f.CurrentPlayer().levelIndex = -1;
         }},
        {"a level past the last", [](TForm1& f) {
             f.CurrentPlayer().campaignStarted = 1;
             f.CurrentPlayer().levelIndex = CampaignLevelCount;
         }},
    };
    for (const auto& [what, save] : rows) {
        SCOPED_TRACE(what);
        Player() = TPlayerRecord{};
        form.ScoreCounter = EncodeCounter(99);
        save(form);
        EXPECT_FALSE(RestoreProgress(form));
        EXPECT_EQ(form.CurrentLevelIndex, 0);
        EXPECT_EQ(Player().campaignStarted, 1);
        EXPECT_EQ(DecodeCounter(form.ScoreCounter), 0);
        EXPECT_EQ(form.LevelClock.minutes, form.LocationsInfo[0].minutes);
        EXPECT_EQ(form.SceneStates[0].elementCount, 10);
    }
}

TEST_F(CampaignProgress, ALevelNeedPassedInOneGoStillCompletesTheLevel) {
    ASSERT_TRUE(StartLevel(form, 0));
    const int needed = form.LocationsInfo[0].elementsNeeded;  // 17 of two scenes of ten
    form.SceneStates[0].elementsToFind = 0;
    form.SceneStates[1].elementsToFind = 10 - (needed - 10) + 1;
    EXPECT_FALSE(RecountElementsLeft(form));
    EXPECT_EQ(form.ElementsLeft, 1);
    form.SceneStates[1].elementsToFind = 0;  // two more at once: 20 of 17
    EXPECT_TRUE(RecountElementsLeft(form));
    EXPECT_EQ(form.ElementsLeft, needed - 20);
}

}  // namespace
}  // namespace tortivane::test
