// The composition root of the game program: the one place that knows every subsystem.
// It gathers the state descriptors, the screen bindings and the edition captions, the
// parts made at the end of preloading, their dump sections and the test hooks, and hands
// them to the main window, so that the shell includes nothing above it.
#pragma once

#include "shell/Composition.h"

namespace tortivane {

TComposition GameComposition();

}  // namespace tortivane
