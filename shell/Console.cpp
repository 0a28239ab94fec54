/*
 * Describes the console state by its render steps alone, with the GUI after the scene and
 * particles so it lies on top.
 */
#include "shell/Console.h"

#include "shell/ScreenState.h"

namespace tortivane {

namespace {

using enum TRenderBlock;
constexpr TRenderStep ConsoleRecipe[] = {Draw, PUpdate, Particles, Gui};

}  // namespace

constexpr TStateDescriptor ConsoleState{
    .state = ssConsole,
    .render = ConsoleRecipe,
    .seam = "the console's commands and steps come with the developer console",
};

}  // namespace tortivane
