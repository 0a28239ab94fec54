// The narrator in a running game: how it blinks, and how its bubble stands over the dark
// picture of a hint pop-up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "cookschool/Cooker.h"
#include "shell/ScriptedFormFixture.h"

namespace tortivane::test {
namespace {

using NarratorTest = ScriptedFormFixture;

// Every blink shuts the eyes (frame 5) before they open, whatever the frame rate; the next
// one comes the base time plus 0 to 4 seconds later, also for gestures whose first blink
// has a narrower spread.
TEST_F(NarratorTest, BlinksShutTheEyesAndComeAtTheBasePlusUpToFourSeconds) {
    for (const double delta : {0.01, 0.03, 0.06, 0.1}) {
        SCOPED_TRACE(delta);
        TCooker& cooker = CreateNarrator(Form(), 0, 300, 800, 30);
        cooker.SetGesture(1);  // the first blink after 1 s exactly (spread 1)
        std::vector<double> intervals;
        std::set<int> wholeSeconds;
        int blinks = 0, deepest = 0;
        double sinceStart = 0;
        bool wasBlinking = false;
        for (int frame = 0; frame < int(120 / delta); ++frame) {
            cooker.Move(float(delta));
            sinceStart += delta;
            if (cooker.blinking && !wasBlinking) {
                if (blinks++ > 0) {
                    intervals.push_back(sinceStart);
                    wholeSeconds.insert(int(std::floor(sinceStart + 1e-6)));
                }
                sinceStart = 0;
            }
            if (cooker.blinking) deepest = std::max(deepest, cooker.eyelidFrame);
            if (wasBlinking && !cooker.blinking) {
                EXPECT_EQ(deepest, 5) << "blink " << blinks << " did not shut the eyes";
                EXPECT_EQ(cooker.eyelidFrame, 0);
                deepest = 0;
            }
            wasBlinking = cooker.blinking;
        }
        EXPECT_GT(blinks, 20);
        for (const double seconds : intervals) {
            EXPECT_GE(seconds, 1 - 1e-6);
            EXPECT_LT(seconds, 5 + delta + 1e-3);
        }
        EXPECT_EQ(wholeSeconds, (std::set<int>{1, 2, 3, 4, 5})) << "the base of 1 s and every 0 to 4 s more";
        cooker.Dead();
        Form().SpriteEngine->Dead();
    }
}

// Over the hint's dark overlay the narrator is drawn twice: with the other sprites under
// the overlay and again above it, so its bubble (alpha 150 twice) covers more of the
// picture than one draw would. Each bubble pixel is checked against both ways of drawing,
// worked out from the picture without the narrator and the bubble's own colour.
TEST_F(NarratorTest, TheBubbleIsDrawnUnderTheOverlayAndAgainOverIt) {
    // The scene's first hint, its bubble at full strength.
    Script("until ssEnterName 30\nframes 60\ntype Mia\nkey Enter\nuntil ssMainMenu 5\nhook start-level 0 0\n"
           "until ssLevel 10\nuntil ssLevelHint 5\nuntil-field narrator.motion 2 5\nframes 100\n");
    TCooker* cooker = Form().Narrator.Get();
    ASSERT_NE(cooker, nullptr);
    ASSERT_EQ(cooker->bubbleAlpha, 150);
    ASSERT_EQ(Form().OverlayAlpha, 100);
    TAsphyreImage* bubble = Form().Images.Find("cooker_lcloud");
    ASSERT_NE(bubble, nullptr);

    const auto frame = [&](bool narrator, double overlay) {
        cooker->visible = narrator;
        Form().OverlayAlpha = overlay;
        return NextFrame();
    };
    const std::vector<uint32_t> shown = frame(true, 100);
    const std::vector<uint32_t> dark = frame(false, 100);
    const std::vector<uint32_t> bright = frame(false, 0);
    cooker->visible = true;
    Form().OverlayAlpha = 100;

    const TImageData& data = bubble->Data();
    const TRect rect = data.PatternRect(0);
    const double a = 150.0 / 255, o = 100.0 / 255;
    int twice = 0, once = 0, told = 0;
    for (int v = 0; v < rect.height; ++v) {
        for (int u = 0; u < rect.width; ++u) {
            const uint32_t c = data.textures[0][size_t(rect.top + v) * size_t(data.textureWidth) + size_t(rect.left + u)];
            if ((c >> 24) != 0xFF) continue;  // the bubble's inside only
            const int x = 222 + u, y = 166 + v;
            if (x >= 800 || y >= 600) continue;
            const size_t at = size_t(y) * 800 + size_t(x);
            for (const int shift : {0, 8, 16}) {
                const double p = bright[at] >> shift & 0xFF, d = dark[at] >> shift & 0xFF, colour = c >> shift & 0xFF;
                const double seen = shown[at] >> shift & 0xFF;
                // Only where the overlay is the last thing drawn over the picture (no text
                // or panel above it) and the two ways differ clearly.
                if (std::abs(d - p * (1 - o)) > 2) continue;
                const double single = d * (1 - a) + colour * a;
                const double doubled = (p * (1 - a) + colour * a) * (1 - o) * (1 - a) + colour * a;
                if (std::abs(doubled - single) < 12) continue;
                ++told;
                twice += std::abs(seen - doubled) <= 4;
                once += std::abs(seen - single) <= 4;
            }
        }
    }
    ASSERT_GT(told, 1000) << "bubble pixels where the two ways differ";
    EXPECT_GT(twice, told * 9 / 10) << once << " of " << told << " look drawn once";
}

}  // namespace
}  // namespace tortivane::test
