// The developer console (ssConsole), an overlay over the scene.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor ConsoleState;

}  // namespace tortivane
