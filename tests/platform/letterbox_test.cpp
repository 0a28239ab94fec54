// The one 800 x 600 picture space: where the picture lies in a window of any size, and how
// window pixels map into it.
#include <gtest/gtest.h>

#include "shell/platform/Letterbox.h"

namespace tortivane {
namespace {

TEST(Letterbox, ThePictureKeepsItsAspectCentredWithBars) {
    struct TCase {
        int windowWidth, windowHeight;
        float scale;
        int left, top, width, height;
    };
    const TCase cases[] = {
        {800, 600, 1.0f, 0, 0, 800, 600},       // a true window
        {1024, 768, 1.28f, 0, 0, 1024, 768},    // the same aspect: no bars
        {1280, 1024, 1.6f, 0, 32, 1280, 960},   // 5:4: bars above and below
        {1920, 1080, 1.8f, 240, 0, 1440, 1080}, // wide: bars left and right
        {0, 0, 1.0f, 0, 0, 800, 600},           // no window yet
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.windowWidth) + "x" + std::to_string(c.windowHeight));
        const TLetterbox box = FitLetterbox(c.windowWidth, c.windowHeight);
        EXPECT_FLOAT_EQ(box.scale, c.scale);
        EXPECT_EQ(box.left, c.left);
        EXPECT_EQ(box.top, c.top);
        EXPECT_EQ(box.width, c.width);
        EXPECT_EQ(box.height, c.height);
    }
}

TEST(Letterbox, WindowPixelsMapIntoThePictureAndTheBarsLieOutside) {
    struct TCase {
        int windowWidth, windowHeight, x, y;
        TLogicalPoint logical;
    };
    const TCase cases[] = {
        {800, 600, 400, 300, {400, 300}},
        {1280, 1024, 640, 512, {400, 300}},
        {1280, 1024, 0, 32, {0, 0}},
        {1280, 1024, 1279, 991, {799, 599}},
        {1280, 1024, 640, 10, {400, -14}},    // the bar above the picture
        {1280, 1024, 640, 1000, {400, 605}},  // the bar below
        {1024, 768, 400, 300, {312, 234}},
        {1920, 1080, 100, 540, {-78, 300}},   // the bar at the left
    };
    for (const TCase& c : cases) {
        const TLogicalPoint p = FitLetterbox(c.windowWidth, c.windowHeight).ToLogical(c.x, c.y);
        EXPECT_EQ(p, c.logical) << c.windowWidth << "x" << c.windowHeight << " at " << c.x << "," << c.y;
    }
}

// Every display at least as large as the picture can point at every logical pixel.
TEST(Letterbox, TheMiddleOfEveryLogicalPixelMapsBackToIt) {
    for (const auto& [w, h] : {std::pair{800, 600}, {1024, 768}, {1280, 1024}, {1366, 768}, {2560, 1440}}) {
        const TLetterbox box = FitLetterbox(w, h);
        for (int y = 0; y < LogicalHeight; y += 7)
            for (int x = 0; x < LogicalWidth; x += 13) {
                const TLogicalPoint window = box.ToWindow(x, y);
                ASSERT_EQ(box.ToLogical(window.x, window.y), (TLogicalPoint{x, y})) << w << "x" << h;
            }
    }
}

}  // namespace
}  // namespace tortivane
