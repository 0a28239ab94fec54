// The game turns floats into whole numbers by rounding to the nearest, ties to even.
#pragma once

#include <cmath>

namespace tortivane {

inline int RoundEven(double value) { return int(std::nearbyint(value)); }

}  // namespace tortivane
