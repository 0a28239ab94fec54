// What the player keeps survives a restart of the game: the window reads Config.cfg at
// start-up and the save the screens call writes it.
#include <memory>

#include "FakeAudio.h"
#include "FormFixture.h"
#include "shell/Config.h"

namespace tortivane::test {
namespace {

using KeptStateTest = FormFixture;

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
