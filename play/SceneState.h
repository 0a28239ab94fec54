// The hidden-object scene (ssLevel).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor SceneState;

}  // namespace tortivane
