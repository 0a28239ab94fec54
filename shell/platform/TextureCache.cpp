/*
 * Uploads a picture's pixels to an SDL texture on first request and returns the same texture
 * afterwards. A list of live renderers under a mutex gives each registration its own number, and a
 * cache is valid only while its stored renderer and number match that list. A renderer therefore
 * has to be registered before CachedTexture can serve it.
 */
#include "shell/platform/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <mutex>

namespace tortivane {
namespace {

struct TLiveRenderer {
    void* renderer;
    uint64_t generation;
};

std::mutex registryMutex;
std::vector<TLiveRenderer> liveRenderers;
uint64_t lastGeneration = 0;

// The user data of a texture whose pixels are all opaque.
char opaqueMark;

std::atomic<int> heldTextures{0};

}  // namespace

// Registering an address again replaces its entry, so caches filled under the former number stop
// matching. Numbers start at 1, leaving 0 to mean not registered.
void RegisterRenderer(void* renderer) {
    const std::lock_guard lock(registryMutex);
    std::erase_if(liveRenderers, [renderer](const TLiveRenderer& r) { return r.renderer == renderer; });
    liveRenderers.push_back({renderer, ++lastGeneration});
}

void UnregisterRenderer(void* renderer) {
    const std::lock_guard lock(registryMutex);
    std::erase_if(liveRenderers, [renderer](const TLiveRenderer& r) { return r.renderer == renderer; });
}

// Takes the registry mutex itself, which is not recursive, so it must not be called with that lock
// held.
uint64_t RendererGeneration(void* renderer) {
    if (renderer == nullptr) return 0;
    const std::lock_guard lock(registryMutex);
    for (const TLiveRenderer& r : liveRenderers) {
        if (r.renderer == renderer) return r.generation;
    }
    return 0;
}

void* CachedTexture(TTextureCacheRef cache, const TImageData& data, void* renderer, int index) {
    if (index < 0 || index >= static_cast<int>(data.textures.size())) return nullptr;
    const uint64_t generation = RendererGeneration(renderer);
    if (generation == 0) return nullptr;
    if (renderer != cache.renderer || generation != cache.generation) {
        // Released before the new renderer is stored, since the release judges by the old pair and
        // then clears both fields.
        ReleaseCachedTextures(cache);
        cache.renderer = renderer;
        cache.generation = generation;
    }
    if (cache.textures.size() != data.textures.size()) cache.textures.resize(data.textures.size(), nullptr);
    if (cache.textures[index] != nullptr) return cache.textures[index];

    const std::vector<uint32_t>& pixels = data.textures[index];
    const int w = data.textureWidth, h = data.textureHeight;
    if (w <= 0 || h <= 0 || pixels.size() < size_t(w) * size_t(h)) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(static_cast<SDL_Renderer*>(renderer), SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, w, h);
    if (texture == nullptr) return nullptr;
    // On failure the slot stays null, so the next request tries again.
    if (SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    const auto end = pixels.begin() + ptrdiff_t(size_t(w) * size_t(h));
    // Alpha is the top byte, so this comparison holds exactly when it is 255: 0xFEFFFFFF falls
    // just below.
    if (std::all_of(pixels.begin(), end, [](uint32_t p) { return p >= 0xFF000000u; })) {
        SDL_SetTextureUserData(texture, &opaqueMark);
    }
    cache.textures[index] = texture;
    ++heldTextures;
    return texture;
}

bool IsOpaqueTexture(void* texture) {
    return texture != nullptr && SDL_GetTextureUserData(static_cast<SDL_Texture*>(texture)) == &opaqueMark;
}

void ReleaseCachedTextures(TTextureCacheRef cache) {
    const bool rendererAlive = cache.generation != 0 && RendererGeneration(cache.renderer) == cache.generation;
    for (void* texture : cache.textures) {
        if (texture == nullptr) continue;
        // Counted down even when the renderer is gone, because its textures went with it.
        --heldTextures;
        if (rendererAlive) SDL_DestroyTexture(static_cast<SDL_Texture*>(texture));
    }
    cache.textures.clear();
    cache.renderer = nullptr;
    cache.generation = 0;
}

int HeldTextureCount() { return heldTextures.load(); }

}  // namespace tortivane
