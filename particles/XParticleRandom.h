// The particle code's own random numbers, apart from the game's generator so that
// effects never shift the game's draws. The state is 0 when the program starts.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace tortivane {

class TXParticleRandom {
public:
    void Seed(uint32_t state) { state_ = state; }
    uint32_t State() const { return state_; }

    // 0 to 1, both included.
    float Next() {
        state_ = state_ * 214013u + 2531011u;
        return float(state_ >> 16) / 65535.0f;
    }
    // Between the two bounds, whichever order they come in.
    float RandomRange(float p, float q) { return std::min(p, q) + Next() * std::fabs(p - q); }

private:
    uint32_t state_ = 0;
};

}  // namespace tortivane
