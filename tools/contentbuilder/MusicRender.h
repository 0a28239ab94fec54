// Plays a score through FluidSynth offline (no audio driver) into stereo samples.
// Fixed settings, no chorus, one thread: the same score always gives the same samples.
#pragma once

#include <string>
#include <vector>

#include "tools/contentbuilder/MusicScore.h"

namespace tortivane::content {

struct TStereoSignal {
    int sampleRate = 44100;
    std::vector<float> interleaved;  // left, right, left, right...

    size_t Frames() const { return interleaved.size() / 2; }
};

// The score from its first beat to the end of its tail; the tail fades to exactly zero and
// the first milliseconds fade in, so the piece loops without a click. The level is set to
// the score's RMS target, held under its peak limit. Throws TContentError when the
// soundfont cannot be loaded.
TStereoSignal RenderScore(const TScore& score, const std::string& soundFont, int sampleRate);

// Keeps FluidSynth quiet on stderr; call once before rendering.
void SilenceMusicSynthLog();

}  // namespace tortivane::content
