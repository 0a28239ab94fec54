// The recipes that several states share. A state's own recipe sits in its descriptor.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

// Every state whose descriptor names no recipe.
inline constexpr TRenderStep CommonRecipe[] = {
    TRenderBlock::Purge,   TRenderBlock::Draw,      TRenderBlock::Move,   TRenderBlock::Gui,
    TRenderBlock::PUpdate, TRenderBlock::Particles, TRenderBlock::Cursor, TRenderBlock::Fades,
};

// The scene, the renovation puzzle and the cook school: the GUI before the sprites move,
// the cursor under the particles.
inline constexpr TRenderStep PlayModeRecipe[] = {
    TRenderBlock::Purge,   TRenderBlock::Draw,   TRenderBlock::Gui,       TRenderBlock::Move,
    TRenderBlock::PUpdate, TRenderBlock::Cursor, TRenderBlock::Particles, TRenderBlock::Fades,
};

}  // namespace tortivane
