// Particle template records: any bytes make a template; a system made from it must run,
// move and draw without undefined behaviour, its colours staying within 0 to 255.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "particles/XParticles.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Images.h"

namespace {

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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    const TXParticleParams params = DecodeParticleRecord(std::span<const uint8_t>(data, size));
    // Writing what was read and reading it again changes nothing.
    const std::vector<uint8_t> written = EncodeParticleRecord(params);
    if (EncodeParticleRecord(DecodeParticleRecord(written)) != written) __builtin_trap();

    TXParticleRandom random;
    TXParticleSystem system(random);
    system.Params = params;
    system.Image = &Texture();
    system.MoveTo({400, 300}, false);
    system.Start();
    TAsphyreCanvas canvas;  // no renderer: the draw runs its arithmetic and submits nothing
    const float frames[] = {0.01f, 0.1f, 0.0f, 0.05f, 0.1f, 0.033f, 0.1f, 0.1f};
    for (size_t i = 0; i < sizeof frames / sizeof frames[0]; ++i) {
        system.Position.x += 7;
        system.Update(frames[i]);
        if (i == 3) system.Move({-20, 5}, true);
        for (int n = 0; n < system.ParticleCount(); ++n) {
            for (const float channel : system.Particle(n).colour)
                if (!(channel >= 0 && channel <= 255)) __builtin_trap();
        }
        system.Draw(canvas, 0, 0);
    }
    system.Stop(true);
    return 0;
}
