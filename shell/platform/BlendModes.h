// Draw-effect words to SDL blend modes (the mapping is described beside the words in Types.h).
#pragma once

#include <SDL.h>

#include <cstdint>

namespace tortivane {

// The SDL mode of an effect word; a composed custom mode for words without a standard one.
SDL_BlendMode BlendModeForEffect(uint32_t effect);

// Set the mode for the next textured or untextured draw; a mode the renderer refuses
// falls back to alpha blending.
void ApplyTextureEffect(SDL_Texture* texture, uint32_t effect);
void ApplyDrawEffect(SDL_Renderer* renderer, uint32_t effect);

}  // namespace tortivane
