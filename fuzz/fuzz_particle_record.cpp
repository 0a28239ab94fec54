// Particle template records: any bytes make a template; a system made from it must run,
// move and draw without undefined behaviour, its colours staying within 0 to 255.
//
// The input is the 136-byte record, then one byte a frame (up to MaxFrames): the frame's
// delta, 0 to 0.1 s as the frame loop gives it, and whether the system moves (with or
// without its particles), stops or starts again first. Without frame bytes a fixed run
// of frames is used, so the records of the game's archives seed it as they are.
//
// The system holds a small pool: every path of the pool (filling up, emitting into the
// room left, dying particles closing up) is the same at 64 particles as at the game's
// 5000, and a hundred times fewer particles per input is what makes the fuzzer fast.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "particles/XParticles.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Images.h"

namespace {

constexpr int PoolSize = 64;
constexpr size_t MaxFrames = 64;
constexpr float MaxFrameDelta = 0.1f;  // the frame loop's bound

tortivane::TAsphyreImage& Texture() {
    static tortivane::TAsphyreImage image = [] {
        tortivane::TImageData data;
        data.patternWidth = data.visibleWidth = data.textureWidth = 8;
        data.patternHeight = data.visibleHeight = 8;
        data.textureHeight = 32;
        data.patternCount = 4;
        data.textures = {std::vector<uint32_t>(8 * 32, 0xFFFFFFFFu)};
        return tortivane::TAsphyreImage("particle", std::move(data));
    }();
    return image;
}

// Frame byte: low four bits the delta in hundredths (10 and above: the full 0.1 s), then
// a move, a move with the particles, a stop, a new start.
constexpr uint8_t FrameMove = 0x10, FrameMoveParticles = 0x20, FrameStop = 0x40, FrameStart = 0x80;
const uint8_t DefaultFrames[] = {1, 10, 0, 5, 10 | FrameMoveParticles, 3, 10, 10 | FrameMove, 10, 10};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    const std::span<const uint8_t> input(data, size);
    const TXParticleParams params = DecodeParticleRecord(input);
    // Writing what was read and reading it again changes nothing.
    const std::vector<uint8_t> written = EncodeParticleRecord(params);
    if (EncodeParticleRecord(DecodeParticleRecord(written)) != written) __builtin_trap();

    std::span<const uint8_t> frames(DefaultFrames);
    if (size > ParticleRecordSize) frames = input.subspan(ParticleRecordSize, std::min(size - ParticleRecordSize, MaxFrames));

    TXParticleRandom random;
    TXParticleSystem system(random, PoolSize);
    system.Params = params;
    system.Image = &Texture();
    system.MoveTo({400, 300}, false);
    system.Start();
    TAsphyreCanvas canvas;  // no renderer: the draw runs its arithmetic and submits nothing
    for (const uint8_t frame : frames) {
        if (frame & FrameStop) system.Stop(false);
        if (frame & FrameStart) system.Start();
        if (frame & (FrameMove | FrameMoveParticles)) system.Move({float(frame % 7) * 9 - 27, 5}, (frame & FrameMoveParticles) != 0);
        system.Update(std::min(float(frame & 0x0F) * 0.01f, MaxFrameDelta));
        for (int n = 0; n < system.ParticleCount(); ++n) {
            for (const float channel : system.Particle(n).colour)
                if (!(channel >= 0 && channel <= 255)) __builtin_trap();
        }
        system.Draw(canvas, 0, 0);
    }
    system.Stop(true);
    return 0;
}
