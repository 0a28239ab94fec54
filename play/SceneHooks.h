// The test driver's hook of the hidden-object play.
#pragma once

#include "shell/Composition.h"

namespace tortivane {

// hook start-level LEVEL [SCENE]: starts level LEVEL (0 to 14) as the campaign does and
// goes to its scene SCENE (0 by default) through the mode loader, as the map would.
extern const TTestHook StartLevelHook;

}  // namespace tortivane
