// Sound effects by name, the one music track with its fade, and the levels' ambient sounds.
// Every name asked for is also recorded for the test driver's dump, heard or not.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "shell/audio/SoundNames.h"
#include "shell/platform/Audio.h"

namespace tortivane {

struct TGlobalSettings;
class TRandom;

struct TStreamSlot {
    int stream = 0;     // 0 when the file could not be opened
    int channel = -1;   // -1 when not playing
    bool playing = false;
};

class TSoundSystem {
public:
    TSoundSystem();
    ~TSoundSystem();
    TSoundSystem(const TSoundSystem&) = delete;
    TSoundSystem& operator=(const TSoundSystem&) = delete;

    // Music fade (level 0..100, target, speed in level units per second).
    double fadeLevel = 0, fadeTarget = 100, fadeSpeed = 50;

    // The volumes (0..200) come from these settings; 200 each until they are given.
    void UseSettings(const TGlobalSettings& settings) { settings_ = &settings; }
    // Takes the device. Without one, or with one that failed to open, all stays silent.
    void Start(std::unique_ptr<TAudioOutput> output);
    // Opens the 61 effect and 4 music files (through the game path resolver) and builds
    // the level ambient table.
    void OpenSounds();
    // Stops everything and closes the device.
    void Release();

    void PlaySound(const std::string& name);
    void StopAllSounds();
    void PlayMusic(int track);
    void SuspendMusic();
    void ResumeMusic();
    // Start of every frame: a track that is not playing (it ended, or was stopped) starts again.
    void ContinueMusic();
    void MusicFadeStep(double delta, int musicVolume);
    // The options screens: the new volume at once, without the fade's factor.
    void SetMusicChannelsVolume(int volume);

    void PlayLevelAmbient(int levelNumber, TRandom& random);
    // Each frame of a level: about one ambient sound every 8 seconds.
    void UpdateLevelAmbient(double& ambientTimer, double delta, int levelNumber, TRandom& random);

    int CurrentTrack() const { return currentTrack_; }
    int SavedPosition() const { return savedPosition_; }
    // The volume last given to the music channels (0..255 scale).
    int MusicChannelVolume() const { return musicChannelVolume_; }
    const TStreamSlot& SoundSlot(int slot) const { return sounds_[size_t(slot)]; }
    const TStreamSlot& MusicSlot(int track) const { return music_[size_t(track)]; }
    const std::array<TSoundsOnLevel, AmbientLevelCount>& LevelSounds() const { return levelSounds_; }
    // Names asked for since the last call (the test driver's dump).
    std::vector<std::string> TakePlayedNames();
    const std::vector<std::string>& PlayedNames() const { return played_; }
    // The effects decoded so far (see TAudioOutput::DecodedBytes).
    size_t DecodedSoundBytes() const { return output_->DecodedBytes(); }

private:
    int MusicVolume() const;
    int SoundVolume() const;
    int FadedMusicVolume(int musicVolume) const;
    void SetMusicVolume(int volume);
    void StopSlot(TStreamSlot& slot);
    void PlaySlot(TStreamSlot& slot);

    std::unique_ptr<TAudioOutput> output_;
    const TGlobalSettings* settings_ = nullptr;
    std::vector<TStreamSlot> sounds_;
    std::array<TStreamSlot, MusicTrackCount> music_{};
    std::array<TSoundsOnLevel, AmbientLevelCount> levelSounds_{};
    int currentTrack_ = 0;
    int savedPosition_ = 0;  // milliseconds
    int musicChannelVolume_ = 0;
    std::vector<std::string> played_;
};

}  // namespace tortivane
