// The renovation puzzle (ssExtraGame).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor ExtraGameState;

}  // namespace tortivane
