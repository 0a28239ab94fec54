// Sound effects by name, music with its fade, restart and resume, level ambience.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>

#include "FakeAudio.h"
#include "shell/util/PathResolver.h"
#include "shell/util/Random.h"
#include "shell/save/Settings.h"
#include "shell/audio/Sound.h"

namespace tortivane::test {
namespace {

// Fixed names fill slots 0 to 20 and "snN" gets 21 + N, so "sn07" gives 21 + 7 = 28 and "sn39"
// gives 60. The two kinds of bad name differ: one that starts with "sn" but has no valid number
// gives -1, which plays nothing, while any other unknown name falls back to slot 0. "SN5" is of
// the second kind because case counts.
TEST(SoundNames, NamesPickTheirSlots) {
    const struct {
        const char* name;
        int slot;
    } cases[] = {
        {"check", 0},        {"cancel", 1},      {"timesup", 2},     {"loccompl", 3},     {"timeclick", 4},
        {"advice", 5},       {"findcs", 6},      {"penalty", 7},     {"csclick", 8},      {"setgalka", 9},
        {"delgalka", 10},    {"map", 11},        {"hintcloud", 12},  {"cookerup", 13},    {"cookerdown", 14},
        {"takepuzzle", 15},  {"droppuzzle", 16}, {"droppuzzle1", 17}, {"egcomplete", 18}, {"cscomplete", 19},
        {"fullgamecomplete", 20},
        // Unknown names and other letter cases play "check".
        {"nosuchsound", 0},  {"Cancel", 0},      {"", 0},            {"SN5", 0},
        // "sn" names: 0..39 only, digits only.
        {"sn0", 21},         {"sn39", 60},       {"sn07", 28},       {"sn40", -1},        {"sn-1", -1},
        {"sn", -1},          {"snow", -1},       {"sn5x", -1},       {"sn 5", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(SoundSlotOf(c.name), c.slot) << c.name;
}

// File numbers are not simply slot + 1: slot 19 is 20.ogg, but slot 20 jumps to 25.ogg. From slot
// 21 on the number in brackets is the slot less 21, and music files count from 1 while tracks
// count from 0.
TEST(SoundNames, FileNamesKeepTheirSpaces) {
    EXPECT_EQ(SoundFileName(0), "Sounds/1.ogg");
    EXPECT_EQ(SoundFileName(19), "Sounds/20.ogg");
    EXPECT_EQ(SoundFileName(20), "Sounds/25.ogg");
    EXPECT_EQ(SoundFileName(21), "Sounds/s_ (0).ogg");
    EXPECT_EQ(SoundFileName(60), "Sounds/s_ (39).ogg");
    EXPECT_EQ(MusicFileName(0), "Sounds/music_1.ogg");
    EXPECT_EQ(MusicFileName(3), "Sounds/music_4.ogg");
}

TEST(SoundNames, EveryAmbientNameIsPlayable) {
    const auto levels = BuildLevelSounds();
    for (size_t level = 0; level < levels.size(); ++level) {
        EXPECT_GE(levels[level].size(), 4u) << "level " << level + 1;
        // The bound catches a mistyped name of either kind, as both the -1 of a bad "sn" name and
        // the 0 of the fallback lie below the first ambient slot.
        for (const std::string& name : levels[level]) EXPECT_GE(SoundSlotOf(name), FirstAmbientSlot) << name;
    }
    // The lists are indexed from 0, so index 3 is level 4.
    EXPECT_EQ(levels[3], (TSoundsOnLevel{"sn0", "sn12", "sn13", "sn19", "sn20"}));
}

// Runs the sound system on a fake device. The system owns the TFakeAudio, but what the device does
// is recorded in audio_, where the tests read it and also change it, for example to move a
// stream's position. settings_ and audio_ are declared before sound_ and so outlive it.
class SoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        // With no game folder set, the paths opened stay relative, like "Sounds/2.ogg", and Handle
        // can find streams by the plain file name.
        SetGameFolder("");
        sound_.UseSettings(settings_);
        sound_.Start(std::make_unique<TFakeAudio>(audio_));
        sound_.OpenSounds();
    }
    int Handle(const std::string& file) { return audio_.HandleOf(file); }
    int MusicHandle(int track) { return Handle(MusicFileName(track)); }

    TGlobalSettings settings_;
    TFakeAudioState audio_;
    TSoundSystem sound_;
};

// Music tracks take the first places in the list of opened files and the effects follow, so effect
// slot s is found at MusicTrackCount + s.
TEST_F(SoundTest, OpensEveryFileOnceInTableOrder) {
    ASSERT_EQ(audio_.opened.size(), size_t(MusicTrackCount + SoundSlotCount));
    for (int track = 0; track < MusicTrackCount; ++track) {
        EXPECT_EQ(audio_.opened[size_t(track)], MusicFileName(track));
        EXPECT_TRUE(audio_.openedAsMusic[size_t(track)]);
    }
    for (int slot = 0; slot < SoundSlotCount; ++slot) {
        EXPECT_EQ(audio_.opened[size_t(MusicTrackCount + slot)], SoundFileName(slot));
        EXPECT_FALSE(audio_.openedAsMusic[size_t(MusicTrackCount + slot)]);
    }
}

TEST_F(SoundTest, ASoundStillPlayingRestartsInsteadOfOverlapping) {
    // Changed after UseSettings was called, yet the channel volume checked below is 150: the
    // system must read the settings when it plays, not keep an early copy.
    settings_.soundVolume = 150;
    const int cancel = Handle("Sounds/2.ogg");
    sound_.PlaySound("cancel");
    const int firstChannel = audio_.Stream(cancel).channel;
    ASSERT_GE(firstChannel, 0);
    // Moved on by hand, so that the 0 expected after the second call can only come from a restart.
    audio_.Stream(cancel).position = 400;
    sound_.PlaySound("cancel");
    EXPECT_EQ(audio_.Stream(cancel).plays, 2);
    EXPECT_EQ(audio_.Stream(cancel).position, 0) << "from the beginning";
    EXPECT_EQ(audio_.PlayingCount(cancel), 1);
    EXPECT_TRUE(sound_.SoundSlot(1).playing);
    EXPECT_EQ(audio_.volumes[sound_.SoundSlot(1).channel], 150);

    sound_.PlaySound("sn12");
    EXPECT_GE(audio_.Stream(Handle("Sounds/s_ (12).ogg")).channel, 0);
    sound_.StopAllSounds();
    EXPECT_LT(audio_.Stream(cancel).channel, 0);
    EXPECT_LT(audio_.Stream(Handle("Sounds/s_ (12).ogg")).channel, 0);
    EXPECT_FALSE(sound_.SoundSlot(1).playing);
    EXPECT_EQ(sound_.SoundSlot(1).channel, -1);
}

// "sn40" has no slot and plays nothing, "whatever" plays the fallback, and both names are still
// recorded in the order asked. Taking the names empties the record, so the second call returns
// nothing.
TEST_F(SoundTest, EveryNameIsRecordedEvenWhenNothingPlays) {
    sound_.PlaySound("sn40");
    sound_.PlaySound("whatever");
    for (const auto& stream : audio_.streams) {
        if (stream.path != "Sounds/1.ogg") {
            EXPECT_EQ(stream.plays, 0) << stream.path;
        }
    }
    EXPECT_EQ(audio_.Stream(Handle("Sounds/1.ogg")).plays, 1) << "an unknown name plays check";
    EXPECT_EQ(sound_.TakePlayedNames(), (std::vector<std::string>{"sn40", "whatever"}));
    EXPECT_TRUE(sound_.TakePlayedNames().empty());
}

TEST_F(SoundTest, FadeRisesFromSilenceByOneEachFiftiethOfASecond) {
    sound_.PlayMusic(2);
    EXPECT_EQ(sound_.MusicChannelVolume(), 0) << "the fade starts from silence";
    for (int frame = 1; frame <= 100; ++frame) {
        // The fade moves 50 units a second, so 0.02 s adds 1. The channel volume is level/100 x
        // setting x 1.25, which at level 100 and setting 200 makes 250.
        sound_.MusicFadeStep(0.02, 200);
        ASSERT_NEAR(sound_.fadeLevel, frame, 1e-9);
    }
    // Compared exactly, unlike the steps above: small errors from adding 0.02 a hundred times must
    // not leave the level just beside its target.
    EXPECT_EQ(sound_.fadeLevel, 100);
    EXPECT_EQ(sound_.MusicChannelVolume(), 250);
    EXPECT_EQ(audio_.volumes[audio_.Stream(MusicHandle(2)).channel], 250);
    sound_.MusicFadeStep(0.02, 0);
    EXPECT_EQ(sound_.MusicChannelVolume(), 0);

    // Rounding to the nearest, ties to even: 2/100 x 100 x 1.25 = 2.5 -> 2; 6/100 x 50 x 1.25 = 3.75 -> 4.
    sound_.fadeLevel = 2;
    // A step of no time leaves the level at 2 and only works out the volume again.
    sound_.MusicFadeStep(0, 100);
    EXPECT_EQ(sound_.MusicChannelVolume(), 2);
    sound_.fadeLevel = 6;
    sound_.MusicFadeStep(0, 50);
    EXPECT_EQ(sound_.MusicChannelVolume(), 4);

    // Down towards a lower target, landing on it exactly.
    sound_.fadeLevel = 100;
    sound_.fadeTarget = 0;
    // Half a second takes off 25, from 100 to 75. The next step of 2 s would take off 100, so it
    // must stop at 0 and not go below.
    sound_.MusicFadeStep(0.5, 200);
    EXPECT_EQ(sound_.fadeLevel, 75);
    sound_.MusicFadeStep(2.0, 200);
    EXPECT_EQ(sound_.fadeLevel, 0);
}

// Starting track 3 silences track 1, but the level of 40 carries over, so the new channel begins
// at 100 and not from silence.
TEST_F(SoundTest, OnlyOneTrackPlaysAndAChangeKeepsTheFade) {
    sound_.fadeLevel = 40;
    sound_.PlayMusic(1);
    sound_.PlayMusic(3);
    EXPECT_LT(audio_.Stream(MusicHandle(1)).channel, 0);
    EXPECT_GE(audio_.Stream(MusicHandle(3)).channel, 0);
    EXPECT_EQ(sound_.CurrentTrack(), 3);
    EXPECT_EQ(sound_.fadeLevel, 40);
    EXPECT_EQ(sound_.MusicChannelVolume(), 100);  // 40/100 x 200 x 1.25
    sound_.SetMusicChannelsVolume(175);
    EXPECT_EQ(audio_.volumes[audio_.Stream(MusicHandle(3)).channel], 175);
}

TEST_F(SoundTest, MusicResumesWhereItWasSuspended) {
    sound_.PlayMusic(1);
    TFakeAudioState::TStream& track = audio_.Stream(MusicHandle(1));
    // A position no fresh start could give, so finding it again after the resume proves that it
    // was saved and restored.
    track.position = 61234;
    sound_.SuspendMusic();
    EXPECT_LT(track.channel, 0) << "suspended music is silent";
    EXPECT_EQ(sound_.SavedPosition(), 61234);
    sound_.ResumeMusic();
    EXPECT_GE(track.channel, 0);
    EXPECT_EQ(track.position, 61234) << "not from the start";
    EXPECT_EQ(sound_.CurrentTrack(), 1);
}

TEST_F(SoundTest, AnEndedTrackStartsAgainOnTheNextFrame) {
    sound_.PlayMusic(0);
    TFakeAudioState::TStream& track = audio_.Stream(MusicHandle(0));
    sound_.ContinueMusic();
    EXPECT_EQ(track.plays, 1) << "a playing track is left alone";
    track.position = 90000;
    // The track ends by itself here, with no call to the sound system, which must notice it in the
    // next ContinueMusic.
    audio_.End(MusicHandle(0));
    sound_.ContinueMusic();
    EXPECT_EQ(track.plays, 2);
    EXPECT_GE(track.channel, 0);
    EXPECT_EQ(track.position, 0);
}

// Slot 1 is "cancel" (Sounds/2.ogg) and track 1 is music_2.ogg, the two files marked missing. The
// first round has a device but lacks those files, the second has no device at all. A stream of 0
// means nothing was opened, and every later call must cope with it. The chosen track is remembered
// even though it cannot be heard.
TEST(SoundSilence, MissingFilesAndNoDevicePlayNothing) {
    for (const bool noDevice : {false, true}) {
        TFakeAudioState audio;
        audio.noDevice = noDevice;
        audio.missing["Sounds/2.ogg"] = true;
        audio.missing["Sounds/music_2.ogg"] = true;
        TSoundSystem sound;
        sound.Start(std::make_unique<TFakeAudio>(audio));
        sound.OpenSounds();
        EXPECT_EQ(sound.SoundSlot(1).stream, 0);
        sound.PlaySound("cancel");
        EXPECT_FALSE(sound.SoundSlot(1).playing);
        EXPECT_EQ(sound.SoundSlot(1).channel, -1);
        sound.PlayMusic(1);
        EXPECT_FALSE(sound.MusicSlot(1).playing);
        sound.ContinueMusic();
        sound.SuspendMusic();
        sound.ResumeMusic();
        EXPECT_EQ(sound.CurrentTrack(), 1);
    }
    TSoundSystem neverStarted;  // before the device opens
    neverStarted.PlaySound("check");
    neverStarted.PlayMusic(2);
    EXPECT_FALSE(neverStarted.SoundSlot(0).playing);
}

// The timer runs down 10 units a second and a sound is due when it would drop below 0, not when it
// reaches 0. It is then set to 80 units, which is 8 seconds. At 0.125 a frame those last 640
// frames, so the next sound comes in frame 641.
TEST_F(SoundTest, LevelAmbienceEveryEightSecondsFromTheLevelsList) {
    TRandom random;
    random.Seed(3);
    double timer = 6;  // as preloading leaves it
    int framesUntilFirst = 0;
    // The limit of 1000 frames ends the loop if no sound ever comes.
    while (sound_.TakePlayedNames().empty() && framesUntilFirst < 1000) {
        sound_.UpdateLevelAmbient(timer, 0.0125, 4, random);
        ++framesUntilFirst;
    }
    EXPECT_EQ(framesUntilFirst, 49) << "6 units at 0.125 a frame reach 0 after 48 frames; the next would go below";
    EXPECT_EQ(timer, 80);
    int frames = 0;
    std::vector<std::string> played;
    // The names are kept in the condition itself, because taking them empties the record and a
    // second call would find nothing.
    while ((played = sound_.TakePlayedNames()).empty()) {
        sound_.UpdateLevelAmbient(timer, 0.0125, 4, random);
        ++frames;
    }
    EXPECT_EQ(frames, 641);
    const TSoundsOnLevel& level4 = sound_.LevelSounds()[3];
    EXPECT_NE(std::find(level4.begin(), level4.end(), played[0]), level4.end()) << played[0];

    // Levels without a list: nothing is played, yet the timer is set to 80 again, so the next try
    // comes a full interval later and not in the next frame.
    for (const int level : {0, 21, -3}) {
        timer = 0;
        sound_.UpdateLevelAmbient(timer, 0.01, level, random);
        EXPECT_TRUE(sound_.TakePlayedNames().empty()) << level;
        EXPECT_EQ(timer, 80);
    }
}

// sn16 fills two of the four places in the list, so it should come up in half of the draws and
// sn29 in a quarter. Over 4000 draws the standard deviation is below 0.008, which makes the
// tolerance of 0.03 more than three times as wide. The fixed seed makes each run draw the same
// names.
TEST_F(SoundTest, ANameListedTwiceIsTwiceAsLikely) {
    TRandom random;
    random.Seed(11);
    std::map<std::string, int> counts;
    const int draws = 4000;
    for (int i = 0; i < draws; ++i) sound_.PlayLevelAmbient(14, random);  // sn16, sn29, sn25, sn16
    for (const std::string& name : sound_.TakePlayedNames()) ++counts[name];
    EXPECT_EQ(counts.size(), 3u);
    EXPECT_NEAR(counts["sn16"] / double(draws), 0.5, 0.03);
    EXPECT_NEAR(counts["sn29"] / double(draws), 0.25, 0.03);
}

}  // namespace
}  // namespace tortivane::test
