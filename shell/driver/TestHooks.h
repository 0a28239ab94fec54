// The shell's test hooks (see TTestHook in Composition.h): commands of the test driver
// that skip play, each recorded in the dump's "test_hooks" once used.
#pragma once

#include "shell/Composition.h"

namespace tortivane {

// hook set-clock MINUTES SECONDS: the level clock jumps there (to reach a clock hint
// without playing the minutes before it).
extern const TTestHook SetClockHook;
// hook request-mode NAME: straight to a play mode through the mode loader, as if the
// campaign had led there.
extern const TTestHook RequestModeHook;

}  // namespace tortivane
