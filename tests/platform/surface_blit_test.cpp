// The game's own blits on the headless picture against the per-pixel arithmetic they
// stand for (SDL's, in TPixelMix): rows four pixels at a time and their odd ends.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "shell/platform/PixelMix.h"
#include "shell/platform/SurfaceBlit.h"

namespace tortivane {
namespace {

TEST(SurfaceBlitTest, TintedTranslucentAddedAndCopiedRowsMixEveryPixelAsSdlDoes) {
    // 37 x 5 texels: whole groups of four and an odd end on every row; alpha 0, 255 and
    // everything between, on a target that is not clear.
    constexpr int W = 37, H = 5;
    std::mt19937 random(7);
    std::vector<uint32_t> texels(W * H), background(W * H);
    for (size_t i = 0; i < texels.size(); ++i) {
        const uint32_t alpha = i % 5 == 0 ? 0 : i % 5 == 1 ? 255 : random() & 0xFF;
        texels[i] = alpha << 24 | (random() & 0xFFFFFF);
        background[i] = random() & 0xFFFFFF;
    }
    const TColor colors[] = {0xFFFFFFFF, 0x80FFFFFF, 0xFFC0FF60, 0x01FF0000, 0xA080C0FF, 0x00FFFFFF};
    for (const TMapBlend blend : {TMapBlend::Blend, TMapBlend::Add, TMapBlend::Copy}) {
        for (const TColor color : colors) {
            SCOPED_TRACE(testing::Message() << std::hex << color << " blend " << int(blend));
            std::vector<uint32_t> target = background;
            const TPixelTarget surface{target.data(), W, 0, 0, {0, 0, W, H}};
            MixUnscaled(surface, {texels.data(), W, H}, TRect{0, 0, W, H}, 0, 0, color, blend);
            const TPixelMix mix(color, blend);
            int wrong = 0;
            for (size_t i = 0; i < target.size(); ++i) {
                const bool kept = blend != TMapBlend::Copy && (texels[i] >> 24) == 0;
                const uint32_t want = kept ? background[i] : mix(texels[i], background[i]);
                if (target[i] != want && wrong++ == 0)
                    ADD_FAILURE() << "pixel " << i << ": " << std::hex << target[i] << " for " << want;
            }
            EXPECT_EQ(wrong, 0);
        }
    }
}

}  // namespace
}  // namespace tortivane
