// The mixer behind the sound tables, on SDL's dummy audio driver.
#include <gtest/gtest.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "TestSupport.h"
#include "shell/platform/Audio.h"

namespace tortivane::test {
namespace {

// A mono sine tone as Ogg Vorbis.
bool WriteToneOgg(const std::string& path, double seconds) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    const int rate = 22050;
    // One channel with variable bit rate. If the encoder refuses the settings, the encoding is
    // skipped, and only the comment, the info and the file are released.
    bool ok = vorbis_encode_init_vbr(&info, 1, rate, 0.1f) == 0;
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    ogg_page page;
    ogg_packet packet;
    // The page points into the stream's own memory, so it is written out before the next call on
    // the stream.
    const auto writePage = [&] {
        std::fwrite(page.header, 1, size_t(page.header_len), file);
        std::fwrite(page.body, 1, size_t(page.body_len), file);
    };
    if (ok) {
        vorbis_analysis_init(&dsp, &info);
        vorbis_block_init(&dsp, &block);
        ogg_stream_init(&stream, 7);
        ogg_packet header, commentHeader, codeHeader;
        // A Vorbis stream must open with these three packets in this order. The flush after them
        // ends their page early, because audio data has to start on a fresh one.
        vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
        ogg_stream_packetin(&stream, &header);
        ogg_stream_packetin(&stream, &commentHeader);
        ogg_stream_packetin(&stream, &codeHeader);
        while (ogg_stream_flush(&stream, &page)) writePage();
        const int total = int(seconds * rate);
        // The bound is inclusive to get one last pass with a count of 0. For 2 s, 44100 samples go
        // in as 43 blocks of 1024 and one of 68; then the empty pass adds 1 to done and ends the
        // loop.
        for (int done = 0; done <= total;) {
            const int count = std::min(1024, total - done);
            if (count > 0) {
                float** buffer = vorbis_analysis_buffer(&dsp, count);
                // The phase runs on from done, so the sine has no jump between blocks. 0.12
                // radians a sample at 22050 Hz is about 421 Hz.
                for (int i = 0; i < count; ++i) buffer[0][i] = 0.3f * std::sin(float(done + i) * 0.12f);
            }
            // A count of 0 tells the encoder that the input is over, which lets it finish the last
            // blocks and mark the end of the stream.
            vorbis_analysis_wrote(&dsp, count);
            done += count > 0 ? count : 1;
            while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                // No packet is taken here, since the bitrate calls below hand them out.
                vorbis_analysis(&block, nullptr);
                vorbis_bitrate_addblock(&block);
                while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                    ogg_stream_packetin(&stream, &packet);
                    while (ogg_stream_pageout(&stream, &page)) writePage();
                }
            }
        }
        while (ogg_stream_flush(&stream, &page)) writePage();
        ogg_stream_clear(&stream);
        // The block goes before the state it was made from, and the info last, because the state
        // refers to it.
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
    }
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    std::fclose(file);
    return ok;
}

TEST(Audio, VolumesMapOntoTheMixerScale) {
    // The results fit volume x 128 / 255 without the fraction: 250 gives 125.49, so 125. Volumes
    // outside 0 to 255 are clamped first.
    const struct {
        int volume, mixer;
    } cases[] = {{0, 0}, {255, 128}, {250, 125}, {200, 100}, {128, 64}, {-5, 0}, {300, 128}};
    for (const auto& c : cases) EXPECT_EQ(MixerVolume(c.volume), c.mixer) << c.volume;
}

TEST(Audio, StreamsPlayStopAndAnswerForTheirOwnChannel) {
    // SDL picks its driver when audio is opened, so this must come before OpenAudioOutput.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    TTempDir dir("audio");
    const std::string tone = dir / "tone.ogg";
    ASSERT_TRUE(WriteToneOgg(tone, 2.0));
    const std::unique_ptr<TAudioOutput> audio = OpenAudioOutput();

    EXPECT_EQ(audio->OpenStream(dir / "missing.ogg", false), 0);
    EXPECT_EQ(audio->PlayStream(0), -1) << "a stream that did not open plays nothing";
    const int effect = audio->OpenStream(tone, false);
    // Stream 0 means that opening failed. The checks above hold without a device; the rest need
    // real streams.
    if (effect == 0) GTEST_SKIP() << "no audio device";
    const int other = audio->OpenStream(tone, false);
    const int musicA = audio->OpenStream(tone, true);
    const int musicB = audio->OpenStream(tone, true);
    ASSERT_GT(other, 0);
    ASSERT_GT(musicA, 0);
    ASSERT_GT(musicB, 0);

    const int channel = audio->PlayStream(effect);
    ASSERT_GE(channel, 0);
    EXPECT_TRUE(audio->IsPlaying(channel));
    const int otherChannel = audio->PlayStream(other);
    EXPECT_NE(otherChannel, channel);
    // Volume and IsPlaying go by channel, while playing and stopping go by stream.
    audio->SetVolume(channel, 200);
    audio->StopStream(effect);
    EXPECT_FALSE(audio->IsPlaying(channel));
    EXPECT_TRUE(audio->IsPlaying(otherChannel)) << "stopping one stream leaves the others";

    const int musicChannelA = audio->PlayStream(musicA);
    ASSERT_GE(musicChannelA, 0);
    EXPECT_TRUE(audio->IsPlaying(musicChannelA));
    // Positions are in milliseconds, and 1500 lies inside the 2 s tone. The check below leaves 100
    // ms of slack.
    audio->SetStreamPosition(musicA, 1500);
    EXPECT_GE(audio->StreamPosition(musicA), 1400);
    const int musicChannelB = audio->PlayStream(musicB);
    EXPECT_NE(musicChannelB, musicChannelA);
    EXPECT_FALSE(audio->IsPlaying(musicChannelA)) << "one track at a time";
    EXPECT_TRUE(audio->IsPlaying(musicChannelB));
    // Starting musicB has already ended musicA, so this late stop must not reach the track that
    // took its place.
    audio->StopStream(musicA);
    EXPECT_TRUE(audio->IsPlaying(musicChannelB)) << "stopping a track that no longer plays does nothing";
    audio->StopStream(musicB);
    EXPECT_FALSE(audio->IsPlaying(musicChannelB));
}

}  // namespace
}  // namespace tortivane::test
