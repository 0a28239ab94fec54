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
    // A failed ASSERT_TRUE in a helper leaves the helper alone, not the test that called it; the
    // caller runs on with whatever state the window then has.
    ASSERT_TRUE(StartLevel(form, level));
    // The window holds the score in encoded form, so it is written through EncodeCounter and
    // compared through DecodeCounter.
    form.ScoreCounter = EncodeCounter(1234);
    form.LevelClock.minutes = 7;
    form.LevelClock.seconds = 41;
    TSceneState& first = form.SceneStates[0];
    // Element 0 found; element 1 found with a left-over copy taken as well (copies still
    // to find below 0, as the game counts it).
    for (const int e : {0, 1}) {
        TElementSlot& element = first.elements[size_t(e)];
        // All copy slots of the element are flagged, whether or not they hold a copy.
        for (TCopySlot& copy : element.copies) copy.found = 1;
        element.found = 1;
        // Element 0 ends at exactly 0 copies to find and element 1 at -1, so both forms of a
        // finished element are in the saved state.
        element.copiesToFind = e == 0 ? 0 : -1;
    }
    // Ten elements less the two found above. This count has to agree with the found flags, or
    // restoring would take the scene for damaged and start the level afresh.
    first.elementsToFind = 8;
    // The second scene has its ticket taken but no element found, so it still has all ten to find.
    // The damage rows further down count on these numbers.
    form.SceneStates[1].ticket = 1;
}

// An empty class of its own gives these tests their suite name while they share the fixture's
// window and player.
class CampaignProgress : public CampaignFixture {};

TEST_F(CampaignProgress, EveryCampaignFieldComesBackThroughConfigCfg) {
    // Each function runs on a window that has already started level 0, which is why the first row
    // has nothing to do.
    const TCampaignRows rows = {
        {"the first level as it starts", [](TForm1&) {}},
        {"a later level", [](TForm1& f) { ASSERT_TRUE(StartLevel(f, 9)); }},
        {"the last level at its last second", [](TForm1& f) {
             ASSERT_TRUE(StartLevel(f, 14));
             // 0:01 is the smallest time above nothing, so a restore that rounded the clock or
             // filled in the full time would show.
             f.LevelClock.minutes = 0;
             f.LevelClock.seconds = 1;
         }},
        {"score, clock and found copies", [](TForm1& f) { PlayAWhile(f, 4); }},
        {"a third scene with its ticket taken", [](TForm1& f) {
             ASSERT_TRUE(StartLevel(f, 2));
             f.SceneStates[2].ticket = 1;
             // The count and the flags are changed together: with 0 left to find, no element may
             // still be open.
             f.SceneStates[2].elementsToFind = 0;
             for (TElementSlot& element : f.SceneStates[2].elements) element.found = 1;
         }},
    };
    for (const auto& [what, play] : rows) {
        SCOPED_TRACE(what);
        // The second window gets a clock of its own, so nothing can come back through time shared
        // with the first.
        TVirtualClock otherClock;
        TForm1 saved{clock, TStartOptions{}};
        saved.LocationsInfo = form.LocationsInfo;
        saved.Settings.playerCount = 1;
        saved.Random.Seed(3);
        // RestoreProgress answers false for a record whose campaign has not started, so the flag
        // is raised before the play is saved.
        saved.CurrentPlayer().campaignStarted = 1;
        ASSERT_TRUE(StartLevel(saved, 0));
        play(saved);
        // Saving has to come after the play and before ConfigText. The text is made from the
        // settings, highscores and players, so play that has not been put into the player's record
        // would be lost.
        SaveProgress(saved);

        TForm1 restored{otherClock, TStartOptions{}};
        // The levels are not among the things handed to ConfigText, so the second window must be
        // given them before it restores.
        restored.LocationsInfo = form.LocationsInfo;
        const std::string text = ConfigText(saved.Settings, saved.Highscores, saved.Players);
        // The trip goes through text in memory, not a file. If the text did not read back
        // completely, the comparisons below would mean nothing, so the test stops here.
        ASSERT_EQ(ReadConfigText(text, restored.Settings, restored.Highscores, restored.Players),
                  TConfigRead::Complete);
        EXPECT_TRUE(RestoreProgress(restored));
        EXPECT_EQ(restored.CurrentLevelIndex, saved.CurrentLevelIndex);
        EXPECT_EQ(DecodeCounter(restored.ScoreCounter), DecodeCounter(saved.ScoreCounter));
        EXPECT_EQ(restored.LevelClock.minutes, saved.LevelClock.minutes);
        EXPECT_EQ(restored.LevelClock.seconds, saved.LevelClock.seconds);
        // The loop covers all scene slots, also those the level does not use, so stray values in
        // an unused slot are caught too.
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
        // The two values are cleared in a copy, which lets the records be compared whole; a field
        // that gets lost on the way then fails without being named here.
        for (TSceneState& scene : kept.sceneStates) scene.extra2 = scene.extra3 = 0;
        EXPECT_EQ(restored.CurrentPlayer(), kept) << "the flags beside the progress";
        EXPECT_TRUE(restored.GameTimer.Enabled()) << "the clock runs again";
    }
}

// Saved scenes that no play can finish (stuck) or that would finish too early restart the
// level afresh; each is damage the player is told of.
TEST_F(CampaignProgress, SavedProgressThatCannotBeFinishedStartsTheLevelAfresh) {
    // The damage goes into the saved record, which is what RestoreProgress reads. The return type
    // is spelled out because a plain lambda would return a copy, and the rows would then spoil a
    // temporary.
    const auto scene = [](TForm1& f, int s) -> TSceneState& { return f.CurrentPlayer().sceneStates[size_t(s)]; };
    // Before a row spoils it, the record has 8 to find in scene 0, with elements 0 and 1 found,
    // and 10 to find in scene 1 with none found. So 9 in scene 0 is one too many for its flags,
    // and 4 in scene 1 would end that scene with six elements still open.
    const TCampaignRows rows = {
        {"more elements than slots", [&](TForm1& f) { scene(f, 0).elementCount = 22; }},
        {"a negative element count", [&](TForm1& f) { scene(f, 1).elementCount = -1; }},
        {"more to find than asked for", [&](TForm1& f) { scene(f, 0).elementsToFind = 11; }},
        {"no elements while some remain to find", [&](TForm1& f) { scene(f, 1).elementCount = 0; }},
        {"fewer to find than the found flags say (done too early)", [&](TForm1& f) { scene(f, 1).elementsToFind = 4; }},
        {"more to find than the found flags say", [&](TForm1& f) { scene(f, 0).elementsToFind = 9; }},
        {"a copy past the scene's objects", [&](TForm1& f) { scene(f, 1).elements[2].copies[1].objectIndex = SceneObjects; }},
        {"a copy index below -1", [&](TForm1& f) { scene(f, 1).elements[0].copies[0].objectIndex = -2; }},
        {"five copies to find", [&](TForm1& f) { scene(f, 1).elements[3].copiesToFind = 5; }},
        {"an element with no copy", [&](TForm1& f) {
             // An object index of -1 marks an empty copy slot; here all slots of the element are
             // emptied.
             for (TCopySlot& copy : scene(f, 1).elements[4].copies) copy.objectIndex = -1;
         }},
        {"more copies to find than are left", [&](TForm1& f) { scene(f, 1).elements[5].copiesToFind = 2; }},
        {"a copy on the ticket, which no element takes", [&](TForm1& f) {
             // This index is inside the scene's range, so a range check alone would let it pass;
             // the kind of the object has to be looked at as well.
             scene(f, 1).elements[6].copies[0].objectIndex = SceneObjects - 1;
         }},
        {"scenes that hold fewer elements than the level needs", [&](TForm1& f) {
             for (int s = 0; s < 2; ++s) {
                 // Each scene is sound by itself: five elements, with 3 left in scene 0 where two
                 // are found and 5 left in scene 1. What is wrong shows when the scenes are added
                 // up against the level's need.
                 scene(f, s).elementCount = 5;
                 scene(f, s).elementsToFind = s == 0 ? 3 : 5;
             }
         }},
    };
    for (const auto& [what, spoil] : rows) {
        SCOPED_TRACE(what);
        // The rows share one window and player, so each starts from a new record; otherwise the
        // damage of one row would reach the next.
        Player() = TPlayerRecord{};
        Player().name = "Mia";
        Player().campaignStarted = 1;
        // Cleared so that a notice left by the row before cannot pass for this row's.
        form.SaveNotice = {};
        PlayAWhile(form, 5);
        SaveProgress(form);
        // These flags are set after saving and must be 0 at the end, which shows that the fresh
        // start clears them in the record.
        Player().cakeFlags[5] = 1;
        Player().renovationInProgress = 1;
        spoil(form);
        // The window's own scenes are emptied, so the tens checked below can come only from the
        // restore.
        form.SceneStates = {};

        EXPECT_FALSE(RestoreProgress(form));
        EXPECT_EQ(form.CurrentLevelIndex, 5) << "the saved level is kept";
        EXPECT_EQ(DecodeCounter(form.ScoreCounter), 1234) << "and the score";
        EXPECT_EQ(form.LevelClock.minutes, form.LocationsInfo[5].minutes) << "with its full time";
        for (int s = 0; s < form.LocationsInfo[5].sceneCount; ++s)
            EXPECT_EQ(form.SceneStates[size_t(s)].elementsToFind, 10) << "scene " << s << " prepared anew";
        EXPECT_EQ(Player().cakeFlags[5], 0);
        EXPECT_EQ(Player().renovationInProgress, 0);
        EXPECT_EQ(Player().adviceCount, 4);
        EXPECT_TRUE(form.SaveNotice.pending) << "the player is told";
        EXPECT_EQ(form.SaveNotice.players, std::vector<std::string>{"Mia"});
    }
}

// What a save that loads can still need to be played on is mended, and the level goes on.
TEST_F(CampaignProgress, SavedProgressThatCanBeFinishedIsKeptAndMended) {
    // `save` alters the saved record, `check` looks at the window after the restore, and `told`
    // says whether a notice for the player is expected.
    struct TRow {
        const char* what;
        std::function<void(TForm1&)> save;
        std::function<void(TForm1&)> check;
        bool told;
    };
    const std::vector<TRow> rows = {
        {"a left-over copy (copies still to find below 0)", [](TForm1& f) {
             f.CurrentPlayer().sceneStates[0].elements[2].copiesToFind = -1;
             f.CurrentPlayer().sceneStates[0].elements[2].found = 1;
             // Element 2 joins the two already found, so 10 - 3 = 7. Count and flags agree, which
             // leaves the -1 as the one odd value in the row.
             f.CurrentPlayer().sceneStates[0].elementsToFind = 7;
         },
         [](TForm1& f) { EXPECT_EQ(f.SceneStates[0].elements[2].copiesToFind, -1); }, false},
        {"an element whose copies are all found, its flag not set", [](TForm1& f) {
             for (TCopySlot& copy : f.CurrentPlayer().sceneStates[1].elements[3].copies) copy.found = 1;
             // The element's flag stays 0 and the scene's count stays 10, so they agree with each
             // other but not with the copies. Restoring must set the flag and then count again,
             // giving 9.
             f.CurrentPlayer().sceneStates[1].elements[3].copiesToFind = 0;
         },
         [](TForm1& f) {
             EXPECT_EQ(f.SceneStates[1].elements[3].found, 1);
             EXPECT_EQ(f.SceneStates[1].elementsToFind, 9) << "counted with the mended flag";
         },
         false},
        {"a clock beyond the level's time", [](TForm1& f) { f.CurrentPlayer().clockMinutes = 99; },
         [](TForm1& f) {
             EXPECT_EQ(f.LevelClock.minutes, f.LocationsInfo[5].minutes) << "the nearest sound value";
             // The saved 99:41 is replaced as a whole: the seconds are the level's too, not the 41
             // that were saved.
             EXPECT_EQ(f.LevelClock.seconds, f.LocationsInfo[5].seconds);
         },
         true},
        {"a clock below nothing", [](TForm1& f) { f.CurrentPlayer().clockMinutes = -1; },
         [](TForm1& f) {
             EXPECT_EQ(f.LevelClock.minutes, 0);
             // In the same way -1:41 becomes 0:00, not 0:41.
             EXPECT_EQ(f.LevelClock.seconds, 0);
         },
         true},
    };
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.what);
        Player() = TPlayerRecord{};
        Player().name = "Ola";
        Player().campaignStarted = 1;
        form.SaveNotice = {};
        PlayAWhile(form, 5);
        SaveProgress(form);
        row.save(form);
        form.SceneStates = {};

        // True even in the rows that tell the player: a mended clock is reported, but the level
        // goes on from where it was saved.
        EXPECT_TRUE(RestoreProgress(form));
        EXPECT_EQ(form.CurrentLevelIndex, 5);
        row.check(form);
        EXPECT_EQ(form.SaveNotice.pending, row.told);
    }
}

// After leaving during the story, or after a finished run (the your-score screen sets the
// saved level to -1), continuing starts the first level as a new game does.
TEST_F(CampaignProgress, ContinuingWithoutALevelStartsTheFirstOne) {
    // The started flag and the level index are varied separately, since either one can leave
    // nothing to continue.
    const TCampaignRows rows = {
        {"campaign never started", [](TForm1& f) { f.CurrentPlayer().campaignStarted = 0; }},
        {"a finished run", [](TForm1& f) {
             f.CurrentPlayer().campaignStarted = 0;
             f.CurrentPlayer().levelIndex = -1;
         }},
        {"a started campaign without its level", [](TForm1& f) {
             f.CurrentPlayer().campaignStarted = 1;
             f.CurrentPlayer().levelIndex = -1;
         }},
    };
    for (const auto& [what, save] : rows) {
        SCOPED_TRACE(what);
        Player() = TPlayerRecord{};
        // A score left in the window from earlier play; the new game must bring it back to 0.
        form.ScoreCounter = EncodeCounter(99);
        save(form);
        EXPECT_FALSE(RestoreProgress(form));
        EXPECT_EQ(form.CurrentLevelIndex, 0);
        // The restore raises the flag itself, also in the rows that had it at 0.
        EXPECT_EQ(Player().campaignStarted, 1);
        EXPECT_EQ(DecodeCounter(form.ScoreCounter), 0);
        EXPECT_EQ(form.LevelClock.minutes, form.LocationsInfo[0].minutes);
        EXPECT_EQ(form.SceneStates[0].elementCount, 10);
    }
}

// A level past the last is damage: the nearest level, played afresh, and the player told.
TEST_F(CampaignProgress, ALevelPastTheLastContinuesWithTheLastLevel) {
    Player() = TPlayerRecord{};
    Player().name = "Eve";
    Player().campaignStarted = 1;
    // Levels count from 0, so this is the first index past the end.
    Player().levelIndex = CampaignLevelCount;
    EXPECT_FALSE(RestoreProgress(form));
    EXPECT_EQ(form.CurrentLevelIndex, CampaignLevelCount - 1);
    // The record is corrected along with the window, so the bad index does not stay with the
    // player.
    EXPECT_EQ(Player().levelIndex, CampaignLevelCount - 1);
    EXPECT_EQ(form.SceneStates[0].elementCount, 10);
    EXPECT_EQ(form.SaveNotice.players, std::vector<std::string>{"Eve"});
}

TEST_F(CampaignProgress, ALevelNeedPassedInOneGoStillCompletesTheLevel) {
    ASSERT_TRUE(StartLevel(form, 0));
    const int needed = form.LocationsInfo[0].elementsNeeded;  // 17 of two scenes of ten
    form.SceneStates[0].elementsToFind = 0;
    // 10 - (17 - 10) + 1 = 4 left, so six are found here and ten in the first scene: 16 of 17, one
    // short.
    form.SceneStates[1].elementsToFind = 10 - (needed - 10) + 1;
    EXPECT_FALSE(RecountElementsLeft(form));
    EXPECT_EQ(form.ElementsLeft, 1);
    form.SceneStates[1].elementsToFind = 0;  // two more at once: 20 of 17
    // The total goes from 16 to 20 without ever standing at 17, so the level must count as
    // complete below 0 as well as at 0. ElementsLeft then is -3.
    EXPECT_TRUE(RecountElementsLeft(form));
    EXPECT_EQ(form.ElementsLeft, needed - 20);
}

}  // namespace
}  // namespace tortivane::test
