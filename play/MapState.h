// The town map (ssMap).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor MapState;

}  // namespace tortivane
