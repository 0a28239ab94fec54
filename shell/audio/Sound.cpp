/*
 * Plays effects and music through one TAudioOutput, replaced by a silent one whenever no device is
 * held, so output_ needs no null checks. An effect's name becomes a slot through SoundSlotOf, and
 * the slot holds the opened stream and the channel of its last start. OpenSounds has to come after
 * Start, because the slots keep stream numbers handed out by the current output. Release puts the
 * silent output and empty slots back.
 */
#include "shell/audio/Sound.h"

#include <cmath>
#include <utility>

#include "shell/util/PathResolver.h"
#include "shell/util/Random.h"
#include "shell/save/Settings.h"

namespace tortivane {
namespace {

// Stands in before the device is started and after it is released.
class TSilentAudio final : public TAudioOutput {
public:
    int OpenStream(const std::string&, bool) override { return 0; }
    int PlayStream(int) override { return -1; }
    void StopStream(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetVolume(int, int) override {}
    int StreamPosition(int) const override { return 0; }
    void SetStreamPosition(int, int) override {}
};

// A long real run never dumps; keep the record from growing without end.
constexpr size_t MaxRecordedNames = 4096;

}  // namespace

TSoundSystem::TSoundSystem()
    : output_(std::make_unique<TSilentAudio>()), sounds_(SoundSlotCount), levelSounds_(BuildLevelSounds()) {}

TSoundSystem::~TSoundSystem() { Release(); }

void TSoundSystem::Start(std::unique_ptr<TAudioOutput> output) {
    output_ = output ? std::move(output) : std::make_unique<TSilentAudio>();
}

void TSoundSystem::OpenSounds() {
    for (int track = 0; track < MusicTrackCount; ++track)
        music_[size_t(track)] = {output_->OpenStream(ResolveGamePath(MusicFileName(track)), true), -1, false};
    for (int slot = 0; slot < SoundSlotCount; ++slot)
        sounds_[size_t(slot)] = {output_->OpenStream(ResolveGamePath(SoundFileName(slot)), false), -1, false};
}

void TSoundSystem::Release() {
    // Playing slots are stopped while the old output still exists; once it is replaced, their
    // stream and channel numbers mean nothing.
    StopAllSounds();
    for (TStreamSlot& slot : music_)
        if (slot.playing) StopSlot(slot);
    output_ = std::make_unique<TSilentAudio>();
    sounds_.assign(SoundSlotCount, TStreamSlot{});
    music_.fill(TStreamSlot{});
}

int TSoundSystem::MusicVolume() const { return settings_ ? settings_->musicVolume : 200; }
int TSoundSystem::SoundVolume() const { return settings_ ? settings_->soundVolume : 200; }

// The library scale reaches 255; music at full fade and volume 200 plays at 250.
int TSoundSystem::FadedMusicVolume(int musicVolume) const {
    // A fade level of 50 with volume 200 gives 0.5 * 200 * 1.25 = 125.
    return int(std::nearbyint(fadeLevel / 100.0 * musicVolume * 1.25));
}

void TSoundSystem::StopSlot(TStreamSlot& slot) {
    output_->StopStream(slot.stream);
    slot.channel = -1;
    slot.playing = false;
}

void TSoundSystem::PlaySlot(TStreamSlot& slot) {
    // The playing flag means started and not yet stopped through StopSlot; a stream that ends by
    // itself leaves it true. A negative channel marks a start that failed.
    slot.channel = output_->PlayStream(slot.stream);
    slot.playing = slot.channel >= 0;
}

void TSoundSystem::PlaySound(const std::string& name) {
    // At 4096 names the oldest 2048 go in one block, so the vector is shifted once in 2048 calls
    // rather than on each one.
    if (played_.size() >= MaxRecordedNames) played_.erase(played_.begin(), played_.begin() + MaxRecordedNames / 2);
    played_.push_back(name);
    const int index = SoundSlotOf(name);
    if (index < 0) return;
    TStreamSlot& slot = sounds_[size_t(index)];
    // A sound still playing starts again from its beginning rather than doubling up.
    if (slot.playing) StopSlot(slot);
    PlaySlot(slot);
    output_->SetVolume(slot.channel, SoundVolume());
}

void TSoundSystem::StopAllSounds() {
    for (TStreamSlot& slot : sounds_)
        if (slot.playing) StopSlot(slot);
}

void TSoundSystem::PlayMusic(int track) {
    if (track < 0 || track >= MusicTrackCount) return;
    // The requested track is stopped here too, so asking for the one already playing starts it
    // afresh.
    for (TStreamSlot& slot : music_)
        if (slot.playing) StopSlot(slot);
    TStreamSlot& slot = music_[size_t(track)];
    PlaySlot(slot);
    SetMusicVolume(FadedMusicVolume(MusicVolume()));
    currentTrack_ = track;
}

void TSoundSystem::SuspendMusic() {
    // The slot keeps its channel and playing flag here, so the PlayMusic call in ResumeMusic stops
    // it once more before starting it.
    const TStreamSlot& slot = music_[size_t(currentTrack_)];
    savedPosition_ = output_->StreamPosition(slot.stream);
    output_->StopStream(slot.stream);
}

void TSoundSystem::ResumeMusic() {
    PlayMusic(currentTrack_);
    // PlayMusic leaves savedPosition_ alone, so this seek takes the new playback to where
    // SuspendMusic stopped.
    output_->SetStreamPosition(music_[size_t(currentTrack_)].stream, savedPosition_);
}

void TSoundSystem::ContinueMusic() {
    // The output is asked instead of the slot's flag, which stays true after a track has ended.
    if (!output_->IsPlaying(music_[size_t(currentTrack_)].channel)) PlayMusic(currentTrack_);
}

void TSoundSystem::MusicFadeStep(double delta, int musicVolume) {
    // With speed 50 and delta 0.1 the step is 5: heading for 100, a level of 40 becomes 45, while
    // 97 lands exactly on 100 instead of passing it.
    const double step = fadeSpeed * delta;
    if (fadeLevel + step < fadeTarget)
        fadeLevel += step;
    else if (fadeTarget < fadeLevel - step)
        fadeLevel -= step;
    else
        fadeLevel = fadeTarget;
    SetMusicVolume(FadedMusicVolume(musicVolume));
}

void TSoundSystem::SetMusicChannelsVolume(int volume) { SetMusicVolume(volume); }

// Every music channel: only one plays, the others are -1 and ignore it.
void TSoundSystem::SetMusicVolume(int volume) {
    for (const TStreamSlot& slot : music_) output_->SetVolume(slot.channel, volume);
    musicChannelVolume_ = volume;
}

void TSoundSystem::PlayLevelAmbient(int levelNumber, TRandom& random) {
    if (levelNumber < 1 || levelNumber > AmbientLevelCount) return;
    const TSoundsOnLevel& names = levelSounds_[size_t(levelNumber - 1)];
    if (names.empty()) return;
    PlaySound(names[size_t(random.Next(int(names.size())))]);
}

void TSoundSystem::UpdateLevelAmbient(double& ambientTimer, double delta, int levelNumber, TRandom& random) {
    const double step = 10.0 * delta;
    // The timer falls by 10 a second from 80, which makes the 8 seconds. It restarts at 80 even if
    // the level number is out of range and nothing was played.
    if (ambientTimer - step < 0) {
        PlayLevelAmbient(levelNumber, random);
        ambientTimer = 80;
    } else {
        ambientTimer -= step;
    }
}

std::vector<std::string> TSoundSystem::TakePlayedNames() { return std::exchange(played_, {}); }

}  // namespace tortivane
