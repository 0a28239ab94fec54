// Ogg Vorbis encoding through libvorbisenc. The stream's serial number is fixed and no
// comment carries a date, so the same samples always give the same bytes.
#pragma once

#include <cstdint>
#include <vector>

namespace tortivane::content {

struct TOggSettings {
    int channels = 1;
    int sampleRate = 44100;
    float quality = 0.3f;  // libvorbisenc's VBR quality, -0.1 to 1
};

// samples: interleaved frames in -1..1. Throws TContentError when the encoder refuses the settings.
std::vector<uint8_t> EncodeOggVorbis(const std::vector<float>& samples, const TOggSettings& settings);

}  // namespace tortivane::content
