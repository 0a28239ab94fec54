// Device textures of decoded pictures, made lazily on the main thread.
//
// Destroying a renderer frees every texture made on it, and a new renderer may come back
// at the old address. So each renderer the device makes is registered with a generation,
// and a cached texture is touched again (drawn or destroyed) only while the renderer of
// the same generation is alive; otherwise the cache just forgets it.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/formats/ImageRecord.h"

namespace tortivane {

// Called by whoever creates and destroys renderers (the device).
void RegisterRenderer(void* renderer);
void UnregisterRenderer(void* renderer);
// The live generation of a renderer, 0 when it is not registered.
uint64_t RendererGeneration(void* renderer);

// The texture cache of one picture; the owner keeps these three fields.
struct TTextureCacheRef {
    void*& renderer;
    uint64_t& generation;
    std::vector<void*>& textures;
};

// Texture `index` of `data` on `renderer` (ARGB8888), made on first use; nullptr when the
// renderer is not registered, the index is out of range or the texture cannot be made.
void* CachedTexture(TTextureCacheRef cache, const TImageData& data, void* renderer, int index);
// Whether every pixel of a texture made by CachedTexture is opaque: drawn opaque with
// plain blending, such a picture is a copy of its pixels.
bool IsOpaqueTexture(void* texture);
// Destroys the textures while their renderer lives; forgets them otherwise.
void ReleaseCachedTextures(TTextureCacheRef cache);
// Textures made by CachedTexture and not yet released: what a long run watches for growth.
int HeldTextureCount();

}  // namespace tortivane
