// End to end: the overlays over a scene in each edition: the hint pop-ups spoken by the
// narrator and the pause.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "EditionGame.h"
#include "shell/driver/JsonReader.h"

namespace tortivane::test {
namespace {

// Drives the built game through hints, pause, in-game menu and console, and judges it by the JSON
// dumps and pictures its script leaves in the work folder. Run prepares the game folder, writes
// the script and starts the game; it has to come before the test's Dump calls, which read what
// that run wrote. Most scripts are joined from the scene opening and a part of their own. The test
// parameter picks the edition, and Russian() picks the texts expected from it.
class OverlayEndToEnd : public TEditionGame {
protected:
    OverlayEndToEnd() : TEditionGame("overlay") {}

    // The script is written into the work folder and named without a path. The seed goes on the
    // command line, so a test can ask for other random choices by passing another number. The
    // caller checks the returned status and should do so before it reads a dump.
    TRun Run(const std::string& script, int seed = 5, bool console = false) {
        CopyGame();
        // The file is empty: that it exists is enough to enable the console. It is written after
        // the copy, into the folder the game is about to run in.
        if (console) WriteText(game.Path() / "console.ini", "");
        WriteText(work / "run.script", script);
        return RunGame(work, game.Path().string(), "run.script", "--seed " + std::to_string(seed));
    }

    // Returns the text of a script, not its path, so that tests can join two scripts into one run
    // or cut one short.
    static std::string Source(const std::string& name) { return ReadText(std::string(TORT_SOURCE_DIR) + "/tests/e2e/" + name); }
};

// Compares whole names and gives false for an empty sprite list, so it serves for checks that a
// picture is gone as well as that it is there.
bool HasSprite(const TJsonValue& dump, const std::string& name) {
    for (const TJsonValue& sprite : At(dump, "sprites").items)
        if (At(sprite, "name").text == name) return true;
    return false;
}

// Follows one hint through its life: opened, rising, standing, steady, answered, gone, closed,
// running. The script presses a key twice, once while the narrator rises, which must change
// nothing, and once when he stands, which starts the way back.
TEST_P(OverlayEndToEnd, TheFirstHintIsSpokenAndAKeyOnceTheNarratorStandsSendsItAway) {
    const TRun run = Run(Source("hint_narrator.script"));
    ASSERT_EQ(run.status, 0) << run.output;

    const TJsonValue opened = Dump("opened");
    EXPECT_EQ(Int(opened, "overlay.hint_kind"), 2);
    // Just the last sound is compared, because others may have been played before the hint opened.
    // Later dumps are compared whole: the list does not carry over, as the empty one in "rising"
    // shows.
    EXPECT_EQ(Texts(At(opened, "sounds_played")).back(), "cookerup");
    EXPECT_FALSE(At(opened, "clock.running").flag) << "the clock stops under a hint";
    EXPECT_EQ(Int(opened, "narrator.gesture"), 0);
    EXPECT_EQ(Int(opened, "narrator.pose"), 1);
    // The hint's text is expected already broken into rows, with an empty row before the prompt,
    // so a change in wrapping fails here too.
    const std::vector<std::string> texts = Russian()
        ? std::vector<std::string>{"Подсказка", "Найди все детали из", "списка, чтобы пройти",
                                   "локацию. Помни, что твое", "время ограничено!", "", "Нажмите любую клавишу"}
        : std::vector<std::string>{"Hint", "Find all the elements", "from the list to complete",
                                   "the location. Remember,", "your time is limited!", "", "Press any key"};
    EXPECT_EQ(Texts(At(opened, "overlay.hint_texts")), texts);

    const TJsonValue rising = Dump("rising");
    EXPECT_EQ(At(rising, "state").text, "ssLevelHint");
    EXPECT_EQ(Int(rising, "narrator.motion"), 0) << "a key while it rises is ignored";
    EXPECT_TRUE(Texts(At(rising, "sounds_played")).empty());

    const TJsonValue standing = Dump("standing");
    EXPECT_EQ(Int(standing, "narrator.y"), 380);
    EXPECT_EQ(Int(standing, "narrator.bubble_state"), 1) << "the bubble fades in";
    const TJsonValue steady = Dump("steady");
    EXPECT_EQ(Int(steady, "narrator.bubble_alpha"), 150);
    EXPECT_EQ(Int(steady, "overlay.alpha"), 100);
    EXPECT_EQ(Int(steady, "button_dim.b_game_menu"), 100);
    // The picture gets a coarse check that it is not mostly dark; the exact positions and alphas
    // are checked in the dumps.
    EXPECT_GT(LitShare(work / "hint2.png"), 0.8);

    // Motion runs 0, 2, 1 over a hint: 0 while he rises, 2 while he stands and 1 while he sinks.
    // Right after the answer it is still 2, with the bubble in state 2 and "cancel" played;
    // "cookerdown" follows with motion 1.
    const TJsonValue answered = Dump("answered");
    EXPECT_EQ(Int(answered, "narrator.bubble_state"), 2);
    EXPECT_EQ(Int(answered, "narrator.motion"), 2) << "it sinks only once the bubble has faded";
    EXPECT_EQ(Texts(At(answered, "sounds_played")), std::vector<std::string>{"cancel"});
    const TJsonValue gone = Dump("gone");
    EXPECT_EQ(Int(gone, "narrator.motion"), 1);
    EXPECT_EQ(Texts(At(gone, "sounds_played")), std::vector<std::string>{"cookerdown"});

    const TJsonValue closed = Dump("closed");
    EXPECT_EQ(Int(closed, "overlay.alpha"), 0);
    EXPECT_TRUE(At(closed, "clock.running").flag);
    EXPECT_EQ(Int(closed, "button_dim.b_game_menu"), 0);
    // The clock counts down, so two seconds of play make the later value smaller by 2.
    EXPECT_EQ(Seconds(Dump("running")), Seconds(closed) - 2) << "the clock runs again";
}

// The wrong-press hint picks one of two gestures at random: the seeds give both.
TEST_P(OverlayEndToEnd, TheWrongPressHintShowsEitherGesture) {
    std::set<int> gestures;
    // Up to six full runs of the game, one for each seed. The loop ends as soon as two different
    // gestures have been seen.
    for (const int seed : {1, 2, 3, 4, 5, 6}) {
        // The opening script brings the game into the scene and the second part goes on from there
        // within the same run.
        const TRun run = Run(Source("scene_opening.script") + Source("hint_wrong.script"), seed);
        ASSERT_EQ(run.status, 0) << run.output;
        const TJsonValue wrong = Dump("wrong");
        EXPECT_EQ(Int(wrong, "overlay.hint_kind"), 3);
        gestures.insert(Int(wrong, "narrator.gesture"));
        EXPECT_GT(LitShare(work / "hint3.png"), 0.8);
        if (gestures.size() == 2) break;
    }
    // Comparing the whole set fails both when one gesture is missing and when one other than 3 or
    // 4 turns up.
    EXPECT_EQ(gestures, (std::set<int>{3, 4}));
}

// Two presses of P: the first leads to ssPause with the clock stopped, the second brightens the
// picture again. The clock starts at the second press, not at the end of the brightening.
TEST_P(OverlayEndToEnd, PDarkensThePauseTo210WithTheClockFrozenAndPAgainGoesBack) {
    const TRun run = Run(Source("scene_opening.script") + Source("overlay_pause.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    const TJsonValue paused = Dump("paused");
    EXPECT_EQ(At(paused, "state").text, "ssPause");
    EXPECT_EQ(Texts(At(paused, "sounds_played")).back(), "check");
    EXPECT_FALSE(At(paused, "clock.running").flag);
    // The pause keeps the state it covers, which is the one to go back to.
    EXPECT_EQ(At(paused, "overlay.under_pause").text, "ssLevel");
    // The two dumps bracket the darkening: still under 210 after 1.0 s and at 210 after 1.1 s. A
    // fade that jumps to its end or takes longer fails.
    EXPECT_LT(Int(Dump("darkening"), "overlay.alpha"), 210) << "1.0 s in";
    const TJsonValue dark = Dump("dark");
    EXPECT_EQ(Int(dark, "overlay.alpha"), 210) << "1.1 s in";
    EXPECT_EQ(Int(dark, "button_dim.b_game_pause"), 0) << "the pause button stays bright";
    EXPECT_EQ(Int(dark, "button_dim.b_game_menu"), 210);
    EXPECT_EQ(Seconds(Dump("frozen")), Seconds(paused)) << "the clock stands under the pause";
    EXPECT_GT(LitShare(work / "pause.png"), 0.5);

    const TJsonValue closing = Dump("closing");
    EXPECT_EQ(Int(closing, "overlay.phase"), 2);
    EXPECT_EQ(Texts(At(closing, "sounds_played")), std::vector<std::string>{"check"});
    EXPECT_TRUE(At(closing, "clock.running").flag) << "the clock runs while the picture brightens";
    const TJsonValue back = Dump("back");
    EXPECT_EQ(Int(back, "overlay.alpha"), 0);
    EXPECT_EQ(Int(back, "button_dim.b_game_menu"), 0);
    // Any drop will do here: the check is that time passes again, not how much.
    EXPECT_LT(Seconds(Dump("running")), Seconds(back)) << "the scene plays on";
}

// The first run opens the menu, resumes the scene and then leaves through the menu. A second run
// over the same folder shows what the exit wrote to disk.
TEST_P(OverlayEndToEnd, EscapeOpensTheMenuWhichResumesOrLeavesForTheMainMenu) {
    const TRun run = Run(Source("scene_opening.script") + Source("overlay_menu.script"));
    ASSERT_EQ(run.status, 0) << run.output;
    const TJsonValue menu = Dump("menu");
    EXPECT_EQ(At(menu, "state").text, "ssGameMenu");
    EXPECT_EQ(At(menu, "overlay.under_menu").text, "ssLevel");
    EXPECT_FALSE(At(menu, "clock.running").flag);
    EXPECT_EQ(Texts(At(menu, "gui_visible_forms")).front(), "scr_gamemenu");
    const TJsonValue dark = Dump("menu_dark");
    // The menu darkens the picture to 100 where the pause goes to 210, and the button's dimming
    // follows the overlay's alpha.
    EXPECT_EQ(Int(dark, "overlay.alpha"), 100);
    EXPECT_EQ(Int(dark, "button_dim.b_game_menu"), 100);
    EXPECT_EQ(Seconds(dark), Seconds(menu));
    for (const char* shot : {"menu_options", "menu_help"}) EXPECT_GT(LitShare(work / (std::string(shot) + ".png")), 0.9);

    EXPECT_EQ(Int(Dump("resuming"), "overlay.phase"), 2);
    const TJsonValue resumed = Dump("resumed");
    EXPECT_EQ(Int(resumed, "overlay.alpha"), 0);
    EXPECT_TRUE(At(resumed, "clock.running").flag);

    // The exit keeps the player's place: the level and the scene go into Config.cfg.
    const TJsonValue exited = Dump("exited");
    EXPECT_EQ(At(exited, "state").text, "ssMainMenu");
    EXPECT_FALSE(At(exited, "clock.running").flag) << "no clock runs under the main menu";
    EXPECT_EQ(Int(exited, "players.0.level_index"), 0);
    EXPECT_TRUE(At(exited, "scene").kind == TJsonValue::TKind::Null);
    // This shows just that something was written; the second run below checks what the file holds.
    const std::string config = ReadText(game.Path() / "Config.cfg");
    EXPECT_FALSE(config.empty());

    // A second run over the same folder reads the scene back as it was left: the element
    // found stays found, the clock where it stopped.
    WriteText(work / "again.script", "until ssMainMenu 30\nframes 10\ndump reread.json\n");
    // RunGame is called directly because Run would copy the game folder again before starting. The
    // seed differs from the first run's 5, so equal values do not come from repeating the same
    // random choices.
    const TRun again = RunGame(work, game.Path().string(), "again.script", "--seed 9");
    ASSERT_EQ(again.status, 0) << again.output;
    const TJsonValue reread = Dump("reread");
    EXPECT_EQ(Int(reread, "players.0.level_index"), 0);
    // The exited dump has no scene any more, so the count to compare with comes from "resumed",
    // the last dump taken inside the scene.
    EXPECT_EQ(Int(reread, "players.0.scenes_to_find.0"), Int(resumed, "scene.elements_to_find"));
    EXPECT_LT(Int(reread, "players.0.scenes_to_find.0"), Int(resumed, "scene.element_count")) << "one was found";
    // The lengths are compared as well, since the loop below looks just at the entries the exited
    // dump has.
    const size_t scenes = At(exited, "players.0.scenes_to_find").items.size();
    EXPECT_EQ(At(reread, "players.0.scenes_to_find").items.size(), scenes);
    for (size_t i = 0; i < scenes; ++i)
        EXPECT_EQ(Int(reread, "players.0.scenes_to_find." + std::to_string(i)),
                  Int(exited, "players.0.scenes_to_find." + std::to_string(i)));
    // Turns minutes and seconds into one number, so that 14:30 becomes 870 and times on either
    // side of a full minute compare correctly.
    const auto SavedClock = [](const TJsonValue& dump) {
        return Int(dump, "players.0.clock_minutes") * 60 + Int(dump, "players.0.clock_seconds");
    };
    EXPECT_EQ(SavedClock(reread), SavedClock(exited));
    // Not an equality: the clock ran on between the resumed dump and the exit, so the saved time
    // may be lower.
    EXPECT_LE(SavedClock(reread), Seconds(resumed)) << "the clock as it was left, not the level's start";
}

TEST_P(OverlayEndToEnd, TheConsolesNextLevelShowsStageCompleteWhoseOkAsksForTheMap) {
    const TRun run = Run(Source("console_stage.script"), 5, /*console=*/true);
    ASSERT_EQ(run.status, 0) << run.output;
    const TJsonValue opened = Dump("opened");
    EXPECT_EQ(At(opened, "state").text, "ssConsole");
    // The panel starts 160 pixels above the screen. At 50 pixels a second it needs 3.2 seconds to
    // reach 0, so the "down" dump must come at least that long after this one.
    EXPECT_EQ(Int(opened, "console.panel_top"), -160);
    EXPECT_EQ(Int(Dump("down"), "console.panel_top"), 0) << "slid down at 50 pixels a second";

    // The command was typed with outer spaces and a capital letter and still works, while the
    // history keeps it exactly as typed.
    const TJsonValue stage = Dump("stage");
    EXPECT_EQ(At(stage, "state").text, "ssStageComplete");
    EXPECT_EQ(At(stage, "console.history.0").text, "  next Level  ") << "the line as typed";
    EXPECT_FALSE(At(stage, "clock.running").flag);
    const TJsonValue waiting = Dump("waiting");
    // y grows downwards: the narrator waits at 800 and stands at 380, the same height as under a
    // hint.
    EXPECT_EQ(Int(waiting, "narrator.y"), 800) << "the narrator waits a second before rising";
    EXPECT_EQ(Texts(At(waiting, "gui_visible_forms")), std::vector<std::string>{"scr_game"});
    const TJsonValue shown = Dump("shown");
    EXPECT_EQ(Int(shown, "narrator.y"), 380);
    EXPECT_EQ(Int(shown, "overlay.alpha"), 100) << "the picture darkens under the panel";
    EXPECT_EQ(Int(shown, "button_dim.b_game_menu"), 100);
    EXPECT_EQ(Texts(At(shown, "gui_visible_forms")).front(), "scr_stagecomplete");
    EXPECT_GT(LitShare(work / "stagecomplete.png"), 0.9);

    // OK first sets stage_closing and leaves the state as it is; the map is requested after the
    // narrator has gone, which the "after" dump shows.
    const TJsonValue closing = Dump("closing");
    EXPECT_TRUE(At(closing, "console.stage_closing").flag);
    EXPECT_EQ(At(closing, "state").text, "ssStageComplete") << "the narrator sinks first";
    EXPECT_TRUE(Texts(At(closing, "seams")).empty());
    const TJsonValue after = Dump("after");
    EXPECT_EQ(At(after, "mode.requested").text, "map") << "the stage's OK leads to the town map";
    EXPECT_EQ(Int(after, "overlay.alpha"), 0) << "no dark picture is left for the map";
}

TEST_P(OverlayEndToEnd, TheConsoleKeepsItsLinesAndItsPauseHoldsTheSceneUntilTheConsoleKey) {
    const std::string script = Source("console_lines.script");
    {
        SCOPED_TRACE("without console.ini");
        // The first run gets the script up to the first typed command, as there is no console to
        // type into. The searched text must stay in the script: without it find gives npos and
        // substr keeps the whole script.
        const TRun run = Run(script.substr(0, script.find("type make cake")));
        ASSERT_EQ(run.status, 0) << run.output;
        const TJsonValue shut = Dump("console");
        EXPECT_EQ(At(shut, "state").text, "ssLevel") << "the console key does nothing";
        EXPECT_FALSE(At(shut, "console.enabled").flag);
    }
    // Both runs leave a dump called "console", so the first run's checks have to be done before
    // this one starts.
    const TRun run = Run(script, 5, /*console=*/true);
    ASSERT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(At(Dump("console"), "state").text, "ssConsole");
    const TJsonValue unknown = Dump("unknown");
    EXPECT_EQ(At(unknown, "state").text, "ssConsole");
    EXPECT_EQ(At(unknown, "console.history.0").text, "make cake- unknown command");

    const TJsonValue paused = Dump("paused");
    // The history has five rows, newest first, with empty ones at the end. A known command stands
    // as typed; an unknown one gets the remark added to its own row.
    EXPECT_EQ(Texts(At(paused, "console.history")),
              (std::vector<std::string>{"pause", "make cake- unknown command", "", "", ""}));
    EXPECT_EQ(At(paused, "state").text, "ssConsole") << "the scene stays frozen";
    const std::vector<std::string> forms = Texts(At(paused, "gui_visible_forms"));
    EXPECT_EQ(std::count(forms.begin(), forms.end(), "scr_console"), 0) << "the panel is hidden";
    EXPECT_EQ(At(Dump("frozen"), "state").text, "ssConsole") << "until the console key";

    const TJsonValue back = Dump("back");
    EXPECT_EQ(At(back, "state").text, "ssLevel");
    EXPECT_EQ(Seconds(Dump("running")), Seconds(back) - 2) << "the scene's clock runs on";
}

TEST_P(OverlayEndToEnd, TheConsolesGameOverEndsTheLevelAndTheScoreGoesIntoTheHighscores) {
    const TRun run = Run(Source("console_gameover.script"), 5, /*console=*/true);
    ASSERT_EQ(run.status, 0) << run.output;
    const TJsonValue over = Dump("gameover");
    EXPECT_EQ(At(over, "state").text, "ssGameOver");
    EXPECT_FALSE(At(over, "clock.running").flag) << "the level's clock stops with game over";
    EXPECT_TRUE(At(over, "scene").kind == TJsonValue::TKind::Null) << "the level was left";
    EXPECT_TRUE(HasSprite(over, "gameover_back"));
    EXPECT_GT(LitShare(work / "gameover.png"), 0.9) << "the town at night behind the dialog";

    EXPECT_EQ(Texts(At(Dump("yourscore"), "gui_visible_forms")), std::vector<std::string>{"scr_yourscoreis"});
    // 78 minutes are 1 hour and 18 minutes, which is how the row in the highscores looked for
    // below shows them.
    EXPECT_EQ(Int(Dump("zed"), "players.0.total_minutes"), 78);
    EXPECT_GT(LitShare(work / "yourscore.png"), 0.9) << "over the same picture";

    const TJsonValue finished = Dump("finished");
    EXPECT_EQ(At(finished, "state").text, "ssHighscores");
    // The row is looked for at any place, so the test does not depend on the other scores in the
    // table.
    bool listed = false;
    for (const TJsonValue& row : At(finished, "highscores").items)
        listed = listed || (Int(row, "hours") == 1 && Int(row, "minutes") == 18 &&
                            Int(row, "seconds") == 50);
    EXPECT_TRUE(listed) << "01:18:50 went into the table";
    EXPECT_EQ(Int(finished, "players.0.level_index"), -1) << "the run starts afresh";
    EXPECT_FALSE(HasSprite(finished, "gameover_back")) << "the end picture goes with the score";
    const TJsonValue later = Dump("later");
    EXPECT_FALSE(At(later, "clock.running").flag);
    EXPECT_EQ(Seconds(later), Seconds(finished)) << "the level's clock stays silent";
    // Every stage from game over on is searched, because a sound of the stopped clock could come
    // at any of them and a dump does not repeat the sounds of earlier ones.
    for (const char* name : {"gameover", "yourscore", "zed", "finished", "later"}) {
        const std::vector<std::string> sounds = Texts(At(Dump(name), "sounds_played"));
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "timesup"), 0) << name;
        EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "timeclick"), 0) << name;
    }
}

// Runs each test above twice, with false for the English edition and true for the Russian one; the
// lambda puts the edition into the test's name.
INSTANTIATE_TEST_SUITE_P(Editions, OverlayEndToEnd, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Russian" : "English"; });

}  // namespace
}  // namespace tortivane::test
