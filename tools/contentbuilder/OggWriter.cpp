/*
 * Encodes interleaved float samples into an Ogg Vorbis stream held in memory. EncodeOggVorbis
 * drives a small wrapper around the library state: headers first, then the audio in chunks, then
 * an empty write that ends the stream, and last the bytes are taken out. Each write drains
 * whatever packets the encoder has ready into Ogg pages, which are appended to one byte vector.
 */
#include "tools/contentbuilder/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

constexpr int StreamSerial = 0x546F7274;  // any fixed value; a random one would change every build
constexpr int FramesPerWrite = 1024;

// libvorbis and libogg state, torn down in reverse order of set-up.
class TVorbisEncoder {
public:
    // A destructor does not run for an object whose constructor throws, so the failure path clears
    // info_ itself. The later steps build on each other: the analysis state needs info_, and the
    // block needs the analysis state.
    explicit TVorbisEncoder(const TOggSettings& settings) {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, settings.channels, settings.sampleRate, settings.quality) != 0) {
            vorbis_info_clear(&info_);
            throw TContentError("the Vorbis encoder refuses " + std::to_string(settings.channels) + " channels at " +
                                std::to_string(settings.sampleRate) + " Hz");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&dsp_, &info_);
        vorbis_block_init(&dsp_, &block_);
        ogg_stream_init(&stream_, StreamSerial);
    }
    ~TVorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&dsp_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }
    // The library structs point at one another (dsp_ at info_, block_ at dsp_), so a copy would
    // refer to the original's members and free them twice.
    TVorbisEncoder(const TVorbisEncoder&) = delete;
    TVorbisEncoder& operator=(const TVorbisEncoder&) = delete;

    // Call once, before the first Write. A Vorbis stream must open with these three packets in
    // this order.
    void WriteHeaders() {
        ogg_packet identification, comments, codebooks;
        vorbis_analysis_headerout(&dsp_, &comment_, &identification, &comments, &codebooks);
        ogg_stream_packetin(&stream_, &identification);
        ogg_stream_packetin(&stream_, &comments);
        ogg_stream_packetin(&stream_, &codebooks);
        // The audio starts on a fresh page, as players expect.
        ogg_page page;
        while (ogg_stream_flush(&stream_, &page) != 0) AppendPage(page);
    }

    // frames == 0 marks the end of the stream.
    void Write(const float* interleaved, int frames, int channels) {
        // libvorbis wants one array per channel, so the frames are split up here: in stereo, frame
        // 3 of the second channel comes from interleaved[7].
        if (frames > 0) {
            float** planes = vorbis_analysis_buffer(&dsp_, frames);
            for (int f = 0; f < frames; ++f)
                for (int c = 0; c < channels; ++c) planes[c][f] = interleaved[f * channels + c];
        }
        vorbis_analysis_wrote(&dsp_, frames);
        Drain();
    }

    // Leaves the encoder without its bytes, so call it last, after the empty write has pushed out
    // the final page.
    std::vector<uint8_t> TakeBytes() { return std::move(bytes_); }

private:
    // One write may complete no block or several, hence the outer loop. vorbis_analysis gets no
    // packet of its own because the bitrate manager collects the blocks and hands out the packets.
    void Drain() {
        while (vorbis_analysis_blockout(&dsp_, &block_) == 1) {
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp_, &packet) != 0) {
                ogg_stream_packetin(&stream_, &packet);
                // The last packet carries end-of-stream, which makes pageout close the final page.
                ogg_page page;
                while (ogg_stream_pageout(&stream_, &page) != 0) AppendPage(page);
            }
        }
    }

    // The page only points into buffers of the Ogg stream that later calls reuse, so both parts
    // are copied at once.
    void AppendPage(const ogg_page& page) {
        bytes_.insert(bytes_.end(), page.header, page.header + page.header_len);
        bytes_.insert(bytes_.end(), page.body, page.body + page.body_len);
    }

    vorbis_info info_;
    vorbis_comment comment_;
    vorbis_dsp_state dsp_;
    vorbis_block block_;
    ogg_stream_state stream_;
    std::vector<uint8_t> bytes_;
};

}  // namespace

std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, const TOggSettings& settings) {
    TVorbisEncoder encoder(settings);
    encoder.WriteHeaders();
    const int channels = settings.channels;
    // Whole frames only: 7 samples in stereo make 3 frames and the last sample is dropped.
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    for (size_t done = 0; done < frames;) {
        // 2500 frames go out as 1024, 1024 and 452. The count is never 0 inside the loop, which
        // would end the stream early.
        const int count = static_cast<int>(std::min<size_t>(FramesPerWrite, frames - done));
        encoder.Write(samples.data() + done * channels, count, channels);
        done += static_cast<size_t>(count);
    }
    encoder.Write(nullptr, 0, channels);
    return encoder.TakeBytes();
}

}  // namespace tortivane::content
