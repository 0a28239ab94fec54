// What the player keeps survives a restart of the game: the window reads Config.cfg at
// start-up and the save the screens call writes it.
#include <chrono>
#include <memory>

#include "ConfigSamples.h"
#include "FakeAudio.h"
#include "FormFixture.h"
#include "shell/save/AtomicFile.h"
#include "shell/save/Config.h"

namespace tortivane::test {
namespace {

using KeptStateTest = FormFixture;

struct TKeptCheck {
    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;
};

TEST_F(KeptStateTest, ASecondStartReadsWhatTheFirstSaved) {
    TTempDir dir("kept");
    CopyGameFolder(dir.Path());
    Start(dir.Path().string());
    {
        TForm1& first = Form();
        EXPECT_EQ(first.Highscores[0].name, "Anonymous") << "a fresh table under the edition's name";
        first.Settings.playerCount = 2;
        first.Players[0].name = "Mia";
        first.Players[1].name = "Oleg";
        first.Players[1].levelIndex = 4;
        first.Settings.currentPlayer = 1;
        first.Settings.musicVolume = 125;
        first.Settings.controlKeys = {68, 65, 87, 38};
        first.Highscores[0] = {"Mia", 0, 41, 7};
        first.Device.Canvas().antialias = false;  // the canvas, not the setting, is saved
        for (int second = 0; second < 3; ++second) {
            clock_.Advance(1000);
            first.ProcessTimers(true);
        }
        EXPECT_EQ(first.Players[1].totalSeconds, 3) << "the total timer counts the current player's time";
        EXPECT_EQ(first.Players[0].totalSeconds, 0);
        ASSERT_TRUE(WriteConfig(first));
    }
    form_.reset();

    clock_ = TVirtualClock{};
    Start(dir.Path().string());
    TForm1& second = Form();
    EXPECT_EQ(second.Settings.playerCount, 2);
    EXPECT_EQ(second.Settings.currentPlayer, 1);
    EXPECT_EQ(second.Settings.currentPlayerName, "Oleg") << "copied from the current record";
    EXPECT_EQ(second.Players[1].totalSeconds, 3);
    EXPECT_EQ(second.Players[1].levelIndex, 4);
    EXPECT_EQ(second.Settings.musicVolume, 125);
    EXPECT_FALSE(second.Settings.antialias);
    EXPECT_FALSE(second.Device.Canvas().antialias);
    EXPECT_EQ(second.Highscores[0].name, "Mia");
    EXPECT_EQ(second.Highscores[0].minutes, 41);
    // The control keys left the bindable sets; the Right arrow is free again.
    EXPECT_FALSE(second.BindableKeys.printable['D']);
    EXPECT_FALSE(second.BindableKeys.printable['W']);
    EXPECT_FALSE(second.BindableKeys.special[38]);
    EXPECT_TRUE(second.BindableKeys.special[39]);
    EXPECT_TRUE(RunUntil(ssMainMenu, 1000)) << "with players the game opens on the main menu";
}

TEST_F(KeptStateTest, ADamagedFileStillStartsTheGame) {
    TTempDir dir("kept");
    CopyGameFolder(dir.Path());
    WriteText(dir.Path() / "Config.cfg", "GVZHKZI=\r\n###\r\n");
    Start(dir.Path().string());
    EXPECT_EQ(Form().ScreenState, ssSplash);
    EXPECT_EQ(Form().Settings.playerCount, 0);
    Frames(10);
}

// The first save after a damaged read keeps the damaged file beside the new one, never
// over an older backup that differs; later saves leave the backups alone.
TEST_F(KeptStateTest, ADamagedFileIsKeptBesideItBeforeTheFirstSave) {
    TTempDir dir("kept");
    CopyGameFolder(dir.Path());
    const std::string damaged = DamagedConfigWithPlayer("Mia");
    WriteText(dir.Path() / "Config.cfg", damaged);
    WriteText(dir.Path() / "Config.cfg.bak", "an older backup");
    Start(dir.Path().string());
    EXPECT_EQ(Form().Settings.playerCount, 1) << "Mia is read all the same";

    ASSERT_TRUE(WriteConfig(Form()));
    EXPECT_EQ(ReadText(dir.Path() / "Config.cfg.bak"), "an older backup");
    EXPECT_EQ(ReadText(dir.Path() / "Config.cfg.bak2"), damaged);
    TKeptCheck saved;
    EXPECT_EQ(ReadConfig(dir / "Config.cfg", saved.settings, saved.highscores, saved.players), TConfigRead::Complete);
    EXPECT_EQ(saved.players[0].name, "Mia");

    Form().Players[0].name = "Mia B.";
    ASSERT_TRUE(WriteConfig(Form()));
    EXPECT_FALSE(fs::exists(dir.Path() / "Config.cfg.bak3")) << "only the damaged file is kept";
}

TEST(ConfigBackup, AnOlderBackupIsNeverOverwrittenWhileANameIsFree) {
    struct TCase {
        const char* what;
        std::vector<std::string> before;  // backups already there, ".bak" first; "/" is a folder
        const char* keptAs;
        int oldest = -1;  // the backup made longest ago, when all names are taken
    };
    const std::vector<std::string> nineOlder(9, "older");
    const TCase cases[] = {
        {"none yet", {}, "Config.cfg.bak"},
        {"the same bytes kept already", {"damaged"}, "Config.cfg.bak"},
        {"an older one that differs", {"older"}, "Config.cfg.bak2"},
        {"a folder in the way", {"/"}, "Config.cfg.bak2"},
        {"all names taken: the oldest goes", nineOlder, "Config.cfg.bak5", 4},
        {"all names taken by folders", std::vector<std::string>(9, "/"), nullptr},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTempDir dir("backup");
        const std::string path = dir / "Config.cfg";
        const auto name = [&](size_t i) { return path + ".bak" + (i == 0 ? "" : std::to_string(i + 1)); };
        for (size_t i = 0; i < c.before.size(); ++i) {
            if (c.before[i] == "/") {
                fs::create_directory(name(i));
                continue;
            }
            WriteText(name(i), c.before[i]);
            // Made an hour apart, the oldest an extra day back.
            const auto when = fs::file_time_type::clock::now() - std::chrono::hours(int(i) == c.oldest ? 48 : 1 + int(i));
            fs::last_write_time(name(i), when);
        }
        std::string keptAs;
        int error = 0;
        const bool kept = KeepBackup(path, "damaged", keptAs, &error);
        EXPECT_EQ(kept, c.keptAs != nullptr);
        if (kept) {
            EXPECT_EQ(keptAs, dir / c.keptAs);
            EXPECT_EQ(ReadText(keptAs), "damaged");
        } else {
            EXPECT_NE(error, 0);
        }
        for (size_t i = 0; i < c.before.size(); ++i) {
            if (c.before[i] != "/" && int(i) != c.oldest) {
                EXPECT_EQ(ReadText(name(i)), c.before[i]) << name(i);
            }
        }
    }
}

// A save that cannot be written (here a folder stands where the new file goes) keeps the
// old file, says why once in the game's own box, and the next save tries again.
TEST_F(KeptStateTest, AFailedSaveIsToldOnceAndTriedAgain) {
    TTempDir dir("kept");
    CopyGameFolder(dir.Path());
    WriteText(dir.Path() / "Config.cfg", "");
    Start(dir.Path().string());
    ASSERT_TRUE(RunUntil(ssEnterName));
    const std::string old = ReadText(dir.Path() / "Config.cfg");
    fs::create_directory(PendingFileName(dir / "Config.cfg"));

    EXPECT_FALSE(WriteConfig(Form()));
    EXPECT_EQ(ReadText(dir.Path() / "Config.cfg"), old);
    ASSERT_EQ(Form().ErrorBoxes.size(), 1u);
    EXPECT_EQ(Form().ErrorBoxes[0].rfind("Your progress could not be saved: ", 0), 0u) << Form().ErrorBoxes[0];
    TGuiControl* box = Form().GuiBase.FindControl("scr_saveerror");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Visible);
    EXPECT_EQ(Form().GuiBase.VisibleForms().front(), "scr_saveerror");

    EXPECT_FALSE(WriteConfig(Form()));
    EXPECT_EQ(Form().ErrorBoxes.size(), 1u) << "told once";

    // Modal: Enter closes the box, and the screen beneath does not see it.
    Form().OnKeyDown(VK_RETURN);
    Form().OnKeyUp(VK_RETURN);
    Frames(1);
    EXPECT_FALSE(box->Visible);
    EXPECT_EQ(Form().ScreenState, ssEnterName);

    fs::remove(PendingFileName(dir / "Config.cfg"));
    EXPECT_TRUE(WriteConfig(Form())) << "the next save tries again";
    fs::create_directory(PendingFileName(dir / "Config.cfg"));
    EXPECT_FALSE(WriteConfig(Form()));
    EXPECT_EQ(Form().ErrorBoxes.size(), 2u) << "a new failure after a save that worked is told again";
}

// Leaving the game waits until the player has read why the progress is lost.
TEST_F(KeptStateTest, LeavingWithAFailedSaveShowsTheBoxFirst) {
    TTempDir dir("kept");
    CopyGameFolder(dir.Path());
    Start(dir.Path().string());
    ASSERT_TRUE(RunUntil(ssEnterName));
    fs::create_directory(PendingFileName(dir / "Config.cfg"));
    Form().LeaveState(ssEnterName);
    Form().EnterState(ssExitGameConfirm);
    Frames(1);

    Form().GuiBase.FindControl("b_exit_yes")->OnClick(nullptr);
    Frames(5);
    EXPECT_EQ(Form().ScreenState, ssExitGameConfirm);
    EXPECT_TRUE(Form().GuiBase.FindControl("scr_saveerror")->Visible);
    Form().OnKeyDown(VK_ESCAPE);
    Form().OnKeyUp(VK_ESCAPE);
    Frames(1);
    EXPECT_EQ(Form().ScreenState, ssExitPromo) << "Escape answers the box, not the screen beneath";
}

TEST_F(KeptStateTest, LosingFocusKeepsTheMusicPosition) {
    Start();
    TFakeAudioState audio;
    Form().Sound.Start(std::make_unique<TFakeAudio>(audio));
    Form().Sound.OpenSounds();
    Form().Sound.PlayMusic(1);
    const int track = audio.HandleOf("music_2.ogg");
    ASSERT_GT(track, 0);
    audio.Stream(track).position = 4321;
    Form().OnActivate(false);
    EXPECT_LT(audio.Stream(track).channel, 0);
    Frames(5);  // an inactive window renders no frame, so nothing restarts the track
    EXPECT_LT(audio.Stream(track).channel, 0);
    Form().OnActivate(true);
    EXPECT_GE(audio.Stream(track).channel, 0);
    EXPECT_EQ(audio.Stream(track).position, 4321);

    Form().OnMinimize();
    EXPECT_LT(audio.Stream(track).channel, 0);
    Form().OnRestore();
    EXPECT_EQ(audio.Stream(track).position, 4321);
    form_.reset();  // the window releases its sounds through `audio`, which dies with this scope
}

}  // namespace
}  // namespace tortivane::test

namespace tortivane::test {
namespace {

// A line lost in a player's record: the player is salvaged, stays current, and is told
// once in the game's own box, with the backup named; the next start has nothing to tell.
TEST_F(KeptStateTest, APlayerRecordThatDoesNotReadWholeIsSalvagedAndTheBoxSaysSoOnce) {
    TTempDir dir("kept");
    CopyGameFolder(dir.Path());
    std::string text;
    // A second player, current, whose first cake flag line is lost.
    {
        TGlobalSettings settings;
        settings.playerCount = 2;
        settings.currentPlayer = 1;
        settings.currentPlayerName = "Mia";
        THighscoreTable highscores{};
        TPlayerRecords players{};
        players[0].name = "Ola";
        players[1].name = "Mia";
        players[1].levelIndex = 3;
        players[1].campaignStarted = 1;
        players[1].totalMinutes = 41;
        text = ConfigText(settings, highscores, players);
        const std::string marker = "Mia\r\n";
        size_t at = text.find(marker) + marker.size();
        for (int line = 0; line < 4; ++line) at = text.find("\r\n", at) + 2;  // score, times, then cake 0
        text.erase(at, text.find("\r\n", at) + 2 - at);
    }
    WriteText(dir.Path() / "Config.cfg", text);
    Start(dir.Path().string());
    ASSERT_TRUE(RunUntil(ssMainMenu, 3000));
    Frames(5);
    EXPECT_EQ(Form().Settings.playerCount, 2);
    EXPECT_EQ(Form().CurrentPlayer().name, "Mia") << "the current player stays current";
    EXPECT_EQ(Form().CurrentPlayer().levelIndex, 3);
    EXPECT_EQ(Form().CurrentPlayer().totalMinutes, 41);
    ASSERT_FALSE(Form().ErrorBoxes.empty());
    EXPECT_EQ(Form().ErrorBoxes.back(),
              "Part of the saved game of Mia could not be read; a copy is kept as Config.cfg.bak.");
    EXPECT_EQ(ReadText(dir.Path() / "Config.cfg.bak"), text);
    TGuiControl* box = Form().GuiBase.FindControl("scr_saveerror");
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->Visible);

    Form().OnKeyDown(VK_RETURN);
    Form().OnKeyUp(VK_RETURN);
    Frames(30);
    EXPECT_FALSE(box->Visible);
    EXPECT_EQ(Form().ErrorBoxes.size(), 1u) << "told once";
    ASSERT_TRUE(WriteConfig(Form()));

    form_.reset();
    Start(dir.Path().string());
    ASSERT_TRUE(RunUntil(ssMainMenu, 3000));
    Frames(5);
    EXPECT_TRUE(Form().ErrorBoxes.empty()) << "the saved file reads whole";
    EXPECT_EQ(Form().CurrentPlayer().name, "Mia");
}

// Something the game cannot read at all where Config.cfg belongs is put aside whole before
// anything is saved in its place, under a name of its own, and the player is told.
TEST_F(KeptStateTest, AConfigThatCannotBeReadIsPutAsideBeforeAnythingIsSaved) {
    struct TCase {
        const char* what;
        void (*make)(const fs::path& config);
    };
    const TCase cases[] = {
        {"a folder", [](const fs::path& config) {
             fs::create_directory(config);
             WriteText(config / "inside", "kept");
         }},
        {"a file too large to be one", [](const fs::path& config) {
             WriteText(config, std::string(size_t(17) << 20, 'x'));
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.what);
        TTempDir dir("kept");
        CopyGameFolder(dir.Path());
        const fs::path config = dir.Path() / "Config.cfg";
        WriteText(dir.Path() / "Config.cfg.unreadable", "an older one");
        c.make(config);
        const auto size = fs::is_directory(config) ? 0 : fs::file_size(config);
        Start(dir.Path().string());
        ASSERT_TRUE(RunUntil(ssEnterName, 3000));
        Frames(5);
        const fs::path aside = dir.Path() / "Config.cfg.unreadable2";
        ASSERT_TRUE(fs::exists(aside)) << "moved aside under the next free name";
        EXPECT_EQ(ReadText(dir.Path() / "Config.cfg.unreadable"), "an older one");
        if (fs::is_directory(aside)) EXPECT_EQ(ReadText(aside / "inside"), "kept");
        else EXPECT_EQ(fs::file_size(aside), size);
        ASSERT_FALSE(Form().ErrorBoxes.empty());
        EXPECT_EQ(Form().ErrorBoxes.back(),
                  "Your saved games could not be read; the file is kept as Config.cfg.unreadable2.");
        ASSERT_TRUE(WriteConfig(Form()));
        EXPECT_TRUE(fs::is_regular_file(config));
        form_.reset();
    }
}

}  // namespace
}  // namespace tortivane::test
