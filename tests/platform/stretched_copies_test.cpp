// Stretched copies of pictures: made once and reused while drawn, one size kept for a
// part that changes size from frame to frame, let go when not drawn, within the budget.
#include <gtest/gtest.h>

#include "SolidImage.h"
#include "shell/platform/StretchedCopies.h"

namespace tortivane {
namespace {

TImageData Picture(int w, int h) { return SolidImage(w, h, 0xFF804020u); }

TEST(StretchedCopiesTest, ReusedWhileDrawnReplacedWhenResizedLetGoWhenNotDrawn) {
    const TImageData data = Picture(16, 16);
    const TRect whole{0, 0, 16, 16};
    TStretchedCopies copies;
    TTexels first, again;
    ASSERT_TRUE(copies.Get(1, data, 0, whole, 40, 30, first));
    EXPECT_EQ(first.width, 40);
    EXPECT_EQ(first.pixels[0], 0xFF804020u) << "stretched from the picture";
    copies.EndFrame();
    ASSERT_TRUE(copies.Get(1, data, 0, whole, 40, 30, again));
    EXPECT_EQ(again.pixels, first.pixels) << "the same copy, not stretched again";

    // Two sizes of one part in one frame stay; a third in a later frame replaces the
    // sizes not drawn in that frame.
    ASSERT_TRUE(copies.Get(1, data, 0, whole, 20, 20, again));
    EXPECT_EQ(copies.Count(), 2u);
    copies.EndFrame();
    ASSERT_TRUE(copies.Get(1, data, 0, whole, 60, 50, again));
    EXPECT_EQ(copies.Count(), 1u);
    EXPECT_EQ(copies.Bytes(), size_t(60 * 50 * 4));
    ASSERT_TRUE(copies.Get(2, data, 0, whole, 60, 50, again)) << "another picture keeps its own";
    EXPECT_EQ(copies.Count(), 2u);

    for (uint64_t i = 0; i <= TStretchedCopies::KeepFrames; ++i) copies.EndFrame();
    EXPECT_EQ(copies.Count(), 0u);
    EXPECT_EQ(copies.Bytes(), 0u);
}

TEST(StretchedCopiesTest, StaysWithinItsBudgetAndRefusesWhatCannotBeStretched) {
    const TImageData data = Picture(8, 8);
    TStretchedCopies copies;
    TTexels texels;
    // Full-screen copies of many pictures in one frame: the oldest go.
    for (uint64_t picture = 1; picture <= 40; ++picture) {
        ASSERT_TRUE(copies.Get(picture, data, 0, {0, 0, 8, 8}, 800, 600, texels));
        EXPECT_LE(copies.Bytes(), TStretchedCopies::MostBytes);
    }
    EXPECT_GT(copies.Count(), 1u);
    struct TCase {
        const char* what;
        int textureIndex;
        TRect source;
        int width, height;
    };
    const TCase refused[] = {
        {"no such texture", 1, {0, 0, 8, 8}, 10, 10},
        {"source outside the texture", 0, {4, 4, 8, 8}, 10, 10},
        {"empty source", 0, {0, 0, 0, 8}, 10, 10},
        {"no size", 0, {0, 0, 8, 8}, 0, 10},
        {"more than the budget", 0, {0, 0, 8, 8}, 4000, 4000},
    };
    for (const TCase& test : refused)
        EXPECT_FALSE(copies.Get(99, data, test.textureIndex, test.source, test.width, test.height, texels)) << test.what;
}

}  // namespace
}  // namespace tortivane
