// The built game folder's Sounds/, decoded the way a player's machine would: every file the
// game opens is a real Ogg Vorbis stream, effects are short and unclipped, the ambience is
// soft and fits its eight-second cycle, and the music is long and loops without a click.
#include <gtest/gtest.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace tortivane {
namespace {

namespace fs = std::filesystem;

struct TDecoded {
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved

    double Seconds() const { return channels && rate ? static_cast<double>(samples.size()) / channels / rate : 0; }
    double Peak() const {
        double peak = 0;
        for (const float sample : samples) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
        return peak;
    }
    // The loudest sample among the first or last `seconds`.
    double EdgePeak(double seconds, bool atEnd) const {
        const size_t count = std::min(samples.size(), static_cast<size_t>(seconds * rate) * channels);
        const auto first = atEnd ? samples.end() - static_cast<ptrdiff_t>(count) : samples.begin();
        double peak = 0;
        for (auto it = first; it != first + static_cast<ptrdiff_t>(count); ++it)
            peak = std::max(peak, static_cast<double>(std::fabs(*it)));
        return peak;
    }
    double Rms() const {
        double sum = 0;
        for (const float sample : samples) sum += static_cast<double>(sample) * sample;
        return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
    }
};

double Db(double amplitude) { return 20 * std::log10(std::max(amplitude, 1e-9)); }

// Fails the test (with the reason) when the file is not a whole Ogg Vorbis stream.
TDecoded Decode(const fs::path& path) {
    TDecoded decoded;
    OggVorbis_File file;
    if (ov_fopen(path.string().c_str(), &file) != 0) {
        ADD_FAILURE() << path << ": not an Ogg Vorbis stream";
        return decoded;
    }
    const vorbis_info* info = ov_info(&file, -1);
    decoded.channels = info->channels;
    decoded.rate = info->rate;
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    EXPECT_GT(frames, 0) << path;
    decoded.samples.reserve(static_cast<size_t>(std::max<ogg_int64_t>(frames, 0)) * info->channels);
    int section = 0;
    while (true) {
        float** planes = nullptr;
        const long read = ov_read_float(&file, &planes, 4096, &section);
        if (read == 0) break;
        if (read < 0) {
            ADD_FAILURE() << path << ": damaged stream (" << read << ")";
            break;
        }
        for (long f = 0; f < read; ++f)
            for (int c = 0; c < decoded.channels; ++c) decoded.samples.push_back(planes[c][f]);
    }
    EXPECT_EQ(static_cast<ogg_int64_t>(decoded.samples.size()) / std::max(decoded.channels, 1), frames) << path;
    ov_clear(&file);
    return decoded;
}

fs::path SoundsFolder() { return fs::path(test::BuiltGameFolder()) / "Sounds"; }

// The file names the game opens, in its slot order.
std::vector<std::string> EffectFiles() {
    std::vector<std::string> names;
    for (int i = 1; i <= 20; ++i) names.push_back(std::to_string(i) + ".ogg");
    names.push_back("25.ogg");
    return names;
}

std::vector<std::string> AmbientFiles() {
    std::vector<std::string> names;
    for (int i = 0; i < 40; ++i) names.push_back("s_ (" + std::to_string(i) + ").ogg");
    return names;
}

std::vector<std::string> MusicFiles() { return {"music_1.ogg", "music_2.ogg", "music_3.ogg", "music_4.ogg"}; }

constexpr double NoClip = 0.995;  // decoded Vorbis may overshoot a little past the source's peak

TEST(GameFolderSounds, EffectsAreShortAudibleAndUnclipped) {
    for (const std::string& name : EffectFiles()) {
        SCOPED_TRACE(name);
        const TDecoded sound = Decode(SoundsFolder() / name);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_GT(sound.Seconds(), 0.03);
        EXPECT_LT(sound.Seconds(), 8.0);
        EXPECT_LT(sound.Peak(), NoClip);
        EXPECT_GT(Db(sound.Peak()), -9.0) << "too quiet beside the other effects";
        EXPECT_LT(sound.EdgePeak(0.0001, false), 0.05) << "starts with a click";
    }
}

TEST(GameFolderSounds, AmbienceIsSoftAndFitsItsEightSecondCycle) {
    std::set<std::size_t> contents;
    for (const std::string& name : AmbientFiles()) {
        SCOPED_TRACE(name);
        const TDecoded sound = Decode(SoundsFolder() / name);
        EXPECT_EQ(sound.channels, 1);
        EXPECT_GT(sound.Seconds(), 0.5);
        EXPECT_LT(sound.Seconds(), 8.0);
        EXPECT_LT(Db(sound.Peak()), -4.0) << "louder than background ambience should be";
        EXPECT_GT(Db(sound.Rms()), -45.0) << "too quiet to hear";
        EXPECT_LT(sound.EdgePeak(0.005, true), 0.01) << "ends with a click";
        contents.insert(std::hash<std::string>()(test::ReadText(SoundsFolder() / name)));
    }
    EXPECT_EQ(contents.size(), AmbientFiles().size()) << "two ambient slots hold the same sound";
}

TEST(GameFolderSounds, MusicTracksLastAMinuteAndLoopWithoutAClick) {
    for (const std::string& name : MusicFiles()) {
        SCOPED_TRACE(name);
        const TDecoded music = Decode(SoundsFolder() / name);
        EXPECT_EQ(music.channels, 2);
        EXPECT_EQ(music.rate, 44100);
        EXPECT_GE(music.Seconds(), 60.0);
        EXPECT_LT(music.Peak(), NoClip);
        EXPECT_GT(Db(music.Rms()), -30.0);
        EXPECT_LT(Db(music.Rms()), -12.0);
        // The game restarts a track when it ends: both edges must sit at silence.
        EXPECT_LT(music.EdgePeak(0.001, false), 0.01);
        EXPECT_LT(music.EdgePeak(0.02, true), 0.005);
    }
}

TEST(GameFolderSounds, WholeSetStaysSmall) {
    uintmax_t total = 0;
    for (const auto& list : {EffectFiles(), AmbientFiles(), MusicFiles()})
        for (const std::string& name : list) total += fs::file_size(SoundsFolder() / name);
    EXPECT_LT(total, 6u * 1024 * 1024) << "start-up opens every one of them";
}

}  // namespace
}  // namespace tortivane
