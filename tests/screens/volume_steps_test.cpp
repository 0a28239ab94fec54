// The volume buttons' steps and the thresholds that disable them.
#include <gtest/gtest.h>

#include "screens/Options.h"

namespace tortivane::test {
namespace {

struct TStep {
    bool up;
    int step;  // down only
    int from, to;
    std::optional<bool> upEnabled, downEnabled;
};

TEST(VolumeSteps, StepsStopOnlyAtTheThresholds) {
    const std::optional<bool> keep;
    const TStep cases[] = {
        {true, 0, 175, 200, false, true},  // reaching the top disables up
        {true, 0, 150, 175, true, true},
        {true, 0, 200, 200, false, keep},  // at the top nothing moves
        {true, 0, 180, 205, false, true},  // the in-game steps of 20 leave it off the grid
        {true, 0, 205, 205, false, keep},
        {false, 25, 25, 0, true, false},   // reaching 0 disables down
        {false, 25, 200, 175, true, true},
        {false, 25, 0, 0, keep, false},
        {false, 20, 200, 180, true, true},
        {false, 20, 20, 0, true, false},
        {false, 25, 5, -20, true, false},  // not clamped
    };
    for (const TStep& c : cases) {
        SCOPED_TRACE(std::string(c.up ? "up from " : "down from ") + std::to_string(c.from));
        const TVolumeClick click = c.up ? VolumeUpClick(c.from) : VolumeDownClick(c.from, c.step);
        EXPECT_EQ(click.volume, c.to);
        EXPECT_EQ(click.upEnabled, c.upEnabled);
        EXPECT_EQ(click.downEnabled, c.downEnabled);
    }
}

}  // namespace
}  // namespace tortivane::test
