/*
 * Translates a 32-bit effect code into an SDL blend mode and applies it to a texture or to the
 * renderer's drawing. Named effects map to SDL's built-in modes; other codes are read as packed
 * table indices. Codes out of range, and modes that SDL refuses, end as ordinary alpha blending.
 */
#include "shell/platform/BlendModes.h"

#include "shell/platform/Types.h"

namespace tortivane {
namespace {

// The position in the table is the number stored in an effect code, so the order must not change.
constexpr SDL_BlendFactor Factors[] = {
    SDL_BLENDFACTOR_ZERO,      SDL_BLENDFACTOR_ONE,       SDL_BLENDFACTOR_SRC_COLOR,
    SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
    SDL_BLENDFACTOR_DST_ALPHA, SDL_BLENDFACTOR_ONE_MINUS_DST_ALPHA, SDL_BLENDFACTOR_DST_COLOR,
    SDL_BLENDFACTOR_ONE_MINUS_DST_COLOR,
};
// Indexed by the third byte of the effect code; the order is fixed here too.
constexpr SDL_BlendOperation Operations[] = {
    SDL_BLENDOPERATION_ADD, SDL_BLENDOPERATION_SUBTRACT, SDL_BLENDOPERATION_REV_SUBTRACT,
    SDL_BLENDOPERATION_MINIMUM, SDL_BLENDOPERATION_MAXIMUM,
};
constexpr uint32_t FactorCount = sizeof Factors / sizeof Factors[0];
constexpr uint32_t OperationCount = sizeof Operations / sizeof Operations[0];

}  // namespace

SDL_BlendMode BlendModeForEffect(uint32_t effect) {
    switch (effect) {
        case fxBlend: return SDL_BLENDMODE_BLEND;
        case fxNone: return SDL_BLENDMODE_NONE;
        case fxAdd: return SDL_BLENDMODE_ADD;
        case fxMultiply: return SDL_BLENDMODE_MOD;
        default: break;
    }
    // 0x010104 splits into source 4, destination 1 and operation 1: source alpha, one, subtract.
    const uint32_t source = effect & 0xFF, destination = (effect >> 8) & 0xFF, operation = (effect >> 16) & 0xFF;
    if (source >= FactorCount || destination >= FactorCount || operation >= OperationCount || (effect >> 24) != 0) {
        return SDL_BLENDMODE_BLEND;
    }
    // Colour and alpha share the same factors and operation.
    return SDL_ComposeCustomBlendMode(Factors[source], Factors[destination], Operations[operation], Factors[source],
                                      Factors[destination], Operations[operation]);
}

void ApplyTextureEffect(SDL_Texture* texture, uint32_t effect) {
    // A renderer may not support a composed mode, in which case the call returns nonzero.
    if (SDL_SetTextureBlendMode(texture, BlendModeForEffect(effect)) != 0) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
}

void ApplyDrawEffect(SDL_Renderer* renderer, uint32_t effect) {
    if (SDL_SetRenderDrawBlendMode(renderer, BlendModeForEffect(effect)) != 0) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
}

}  // namespace tortivane
