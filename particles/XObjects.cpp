/*
 * Turns an object to face a point, 0 being straight down.
 */
#include "particles/XObjects.h"

#include <cmath>

namespace tortivane {

void TXObject::AngleTo(float x, float y) { Angle = std::atan2(x - Position.x, y - Position.y); }

}  // namespace tortivane
