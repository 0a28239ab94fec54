// The game's random numbers: one linear congruential generator, seeded from the clock at
// start-up or from the test driver's --seed, so a run can repeat exactly.
#pragma once

#include <cstdint>

namespace tortivane {

class TRandom {
public:
    void Seed(uint32_t seed) { state_ = seed; }
    uint32_t State() const { return state_; }
    // 0 <= result < range (0 when range <= 0).
    int Next(int range) {
        state_ = state_ * 0x08088405u + 1u;
        return range <= 0 ? 0 : int((uint64_t(state_) * uint64_t(range)) >> 32);
    }
    // 0 <= result < 1.
    double NextDouble() {
        state_ = state_ * 0x08088405u + 1u;
        return double(state_) / 4294967296.0;
    }

private:
    uint32_t state_ = 0;
};

}  // namespace tortivane
