// A sound device for tests: streams and channels as plain data the test can inspect and
// change (end a channel, move a position), so timing never depends on a real mixer.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "shell/platform/Audio.h"

namespace tortivane::test {

struct TFakeAudioState {
    std::vector<std::string> opened;  // every path asked for, in order
    std::vector<bool> openedAsMusic;
    std::map<std::string, bool> missing;  // paths that fail to open
    bool noDevice = false;

    struct TStream {
        std::string path;
        bool music = false;
        int channel = -1;  // where it plays now, -1 when stopped
        int position = 0;  // ms
        int plays = 0;
    };
    std::vector<TStream> streams;  // handle = index + 1
    std::map<int, int> volumes;    // channel -> last volume given
    int nextChannel = 0;

    TStream& Stream(int handle) { return streams.at(size_t(handle - 1)); }
    int HandleOf(const std::string& pathSuffix) const {
        for (size_t i = 0; i < streams.size(); ++i) {
            const std::string& p = streams[i].path;
            if (p.size() >= pathSuffix.size() && p.compare(p.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0)
                return int(i + 1);
        }
        return 0;
    }
    int PlayingCount(int handle) const { return streams.at(size_t(handle - 1)).channel >= 0 ? 1 : 0; }
    // The stream reaches its end by itself.
    void End(int handle) { Stream(handle).channel = -1; }
};

class TFakeAudio final : public TAudioOutput {
public:
    explicit TFakeAudio(TFakeAudioState& state) : s_(state) {}

    int OpenStream(const std::string& path, bool music) override {
        s_.opened.push_back(path);
        s_.openedAsMusic.push_back(music);
        if (s_.noDevice || s_.missing.count(path)) return 0;
        s_.streams.push_back({path, music});
        return int(s_.streams.size());
    }
    int PlayStream(int handle) override {
        if (handle <= 0) return -1;
        TFakeAudioState::TStream& stream = s_.Stream(handle);
        stream.channel = stream.music ? 1000 + handle : s_.nextChannel++ % 64;
        stream.position = 0;
        ++stream.plays;
        return stream.channel;
    }
    void StopStream(int handle) override {
        if (handle > 0) s_.Stream(handle).channel = -1;
    }
    bool IsPlaying(int channel) const override {
        if (channel < 0) return false;
        for (const auto& stream : s_.streams)
            if (stream.channel == channel) return true;
        return false;
    }
    void SetVolume(int channel, int volume) override {
        if (channel >= 0) s_.volumes[channel] = volume;
    }
    int StreamPosition(int handle) const override { return handle > 0 ? s_.streams.at(size_t(handle - 1)).position : 0; }
    void SetStreamPosition(int handle, int positionMs) override {
        if (handle > 0) s_.Stream(handle).position = positionMs;
    }

private:
    TFakeAudioState& s_;
};

}  // namespace tortivane::test
