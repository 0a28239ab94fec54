#include "shell/platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "shell/util/FileBytes.h"

namespace tortivane {
namespace {

constexpr int MixFrequency = 44100;
constexpr int ChannelCount = 64;
// The longest music track is a few megabytes of Ogg Vorbis.
constexpr size_t MaxSoundFileBytes = size_t(64) << 20;

class TMixerAudio final : public TAudioOutput {
public:
    TMixerAudio() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
        Mix_Init(MIX_INIT_OGG);
        if (Mix_OpenAudio(MixFrequency, AUDIO_S16SYS, 2, 1024) != 0) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            return;
        }
        Mix_AllocateChannels(ChannelCount);
        open_ = true;
    }

    ~TMixerAudio() override {
        if (!open_) return;
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        for (const TStream& stream : streams_) {
            if (stream.chunk) Mix_FreeChunk(stream.chunk);
            if (stream.music) Mix_FreeMusic(stream.music);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int OpenStream(const std::string& path, bool music) override {
        if (!open_) return 0;
        TStream stream;
        if (ReadWholeFile(path, stream.encoded, MaxSoundFileBytes) != TFileRead::Read || stream.encoded.empty())
            return 0;
        if (music) {
            // The music plays from the bytes in memory, which live as long as the stream.
            SDL_RWops* source = SDL_RWFromConstMem(stream.encoded.data(), int(stream.encoded.size()));
            stream.music = source ? Mix_LoadMUS_RW(source, 1) : nullptr;
            if (!stream.music) return 0;
        }
        streams_.push_back(std::move(stream));
        return int(streams_.size());
    }

    int PlayStream(int handle) override {
        TStream* stream = Find(handle);
        if (!stream) return -1;
        if (stream->music) {
            if (Mix_PlayMusic(stream->music, 0) != 0) return -1;
            playingMusic_ = handle;
            return MusicChannelOf(handle);
        }
        if (!Decode(*stream)) return -1;
        stream->channel = Mix_PlayChannel(-1, stream->chunk, 0);
        return stream->channel;
    }

    void StopStream(int handle) override {
        const TStream* stream = Find(handle);
        if (!stream) return;
        if (stream->music) {
            if (playingMusic_ == handle) {
                Mix_HaltMusic();
                playingMusic_ = 0;
            }
        } else if (ChunkPlaysOn(*stream, stream->channel)) {
            Mix_HaltChannel(stream->channel);
        }
    }

    bool IsPlaying(int channel) const override {
        if (!open_ || channel < 0) return false;
        if (channel < ChannelCount) return Mix_Playing(channel) != 0;
        return playingMusic_ != 0 && channel == MusicChannelOf(playingMusic_) && Mix_PlayingMusic() != 0;
    }

    void SetVolume(int channel, int volume) override {
        if (!open_ || channel < 0) return;
        if (channel < ChannelCount)
            Mix_Volume(channel, MixerVolume(volume));
        else if (playingMusic_ != 0 && channel == MusicChannelOf(playingMusic_))
            Mix_VolumeMusic(MixerVolume(volume));
    }

    int StreamPosition(int handle) const override {
        const TStream* stream = Find(handle);
        if (!stream || !stream->music) return 0;
        const double seconds = Mix_GetMusicPosition(stream->music);
        return seconds > 0 ? int(seconds * 1000.0) : 0;
    }

    void SetStreamPosition(int handle, int positionMs) override {
        if (playingMusic_ == 0 || handle != playingMusic_) return;
        Mix_SetMusicPosition(double(positionMs) / 1000.0);
    }

    size_t DecodedBytes() const override {
        size_t bytes = 0;
        for (const TStream& stream : streams_)
            if (stream.chunk) bytes += stream.chunk->alen;
        return bytes;
    }

private:
    struct TStream {
        std::vector<uint8_t> encoded;  // the file: an effect's until its first play, the music's always
        Mix_Chunk* chunk = nullptr;
        Mix_Music* music = nullptr;
        int channel = -1;  // where the chunk last started
    };

    // Effects are decoded on their first play: decoding all 61 at start-up would cost a
    // noticeable part of a second and tens of megabytes for sounds a session may never use.
    static bool Decode(TStream& stream) {
        if (stream.chunk) return true;
        if (stream.encoded.empty()) return false;
        SDL_RWops* source = SDL_RWFromConstMem(stream.encoded.data(), int(stream.encoded.size()));
        stream.chunk = source ? Mix_LoadWAV_RW(source, 1) : nullptr;
        std::vector<uint8_t>().swap(stream.encoded);  // decoded or undecodable: either way done
        return stream.chunk != nullptr;
    }

    // Music plays outside the mixer's channels; each music stream gets a number of its own
    // after them, so a stopped track never answers for the next one.
    static int MusicChannelOf(int handle) { return ChannelCount + handle; }

    static bool ChunkPlaysOn(const TStream& stream, int channel) {
        return channel >= 0 && Mix_Playing(channel) != 0 && Mix_GetChunk(channel) == stream.chunk;
    }

    TStream* Find(int handle) {
        return open_ && handle > 0 && handle <= int(streams_.size()) ? &streams_[size_t(handle - 1)] : nullptr;
    }
    const TStream* Find(int handle) const {
        return open_ && handle > 0 && handle <= int(streams_.size()) ? &streams_[size_t(handle - 1)] : nullptr;
    }

    bool open_ = false;
    std::vector<TStream> streams_;
    int playingMusic_ = 0;
};

}  // namespace

std::unique_ptr<TAudioOutput> OpenAudioOutput() { return std::make_unique<TMixerAudio>(); }

int MixerVolume(int volume) {
    const int clamped = std::clamp(volume, 0, 255);
    return (clamped * MIX_MAX_VOLUME + 127) / 255;
}

}  // namespace tortivane
