#include "shell/platform/Device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "shell/Cp1251.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {
namespace {

constexpr int HeadlessWidth = 800, HeadlessHeight = 600;

// Copies a surface of 32-bit pixels row by row; the target has no alpha, so every kept
// pixel is made opaque when it is handed out.
void CopySurfacePixels(SDL_Surface* surface, std::vector<uint32_t>& out) {
    out.resize(size_t(surface->w) * size_t(surface->h));
    const auto* source = static_cast<const uint8_t*>(surface->pixels);
    for (int row = 0; row < surface->h; ++row) {
        std::memcpy(out.data() + size_t(row) * size_t(surface->w), source + size_t(row) * size_t(surface->pitch),
                    size_t(surface->w) * 4);
    }
}

}  // namespace

struct TAsphyreDevice::TImpl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // the headless target
    bool initialized = false;

    std::vector<uint32_t> presented;  // the frame as last presented, alpha not yet set
    int presentedWidth = 0, presentedHeight = 0;
    std::vector<uint32_t> readBack;  // scratch for frames read from a window

    void Destroy() {
        if (renderer != nullptr) {
            UnregisterRenderer(renderer);
            SDL_DestroyRenderer(renderer);
        }
        if (window != nullptr) SDL_DestroyWindow(window);
        if (surface != nullptr) SDL_FreeSurface(surface);
        renderer = nullptr;
        window = nullptr;
        surface = nullptr;
        initialized = false;
    }
};

TAsphyreDevice::TAsphyreDevice() : impl_(std::make_unique<TImpl>()) {}

TAsphyreDevice::~TAsphyreDevice() { Finalize(); }

bool TAsphyreDevice::Initialize() {
    if (impl_->initialized) return true;
    if (width <= 0 || height <= 0) return false;
    TImpl& d = *impl_;
    if (headless) {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, HeadlessWidth, HeadlessHeight, 32, SDL_PIXELFORMAT_RGB888);
        if (d.surface != nullptr) d.renderer = SDL_CreateSoftwareRenderer(d.surface);
    } else if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        const Uint32 flags = SDL_WINDOW_HIDDEN | (windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        d.window = SDL_CreateWindow(Cp1251ToUtf8(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    width, height, flags);
        if (d.window != nullptr) {
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
            if (d.renderer == nullptr) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (d.renderer == nullptr) {
        d.Destroy();
        return false;
    }
    RegisterRenderer(d.renderer);
    SDL_RenderSetLogicalSize(d.renderer, width, height);
    canvas_.SetRenderer(d.renderer);
    d.initialized = true;
    if (d.window != nullptr) {
        // A black first frame, so the window never shows stale memory while loading.
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
        SDL_RenderPresent(d.renderer);
        SDL_ShowWindow(d.window);
    }

    bool success = true;
    if (onInitialize) onInitialize(success);
    if (!success) {
        Finalize();
        return false;
    }
    return true;
}

void TAsphyreDevice::Finalize() {
    if (!impl_->initialized) return;
    canvas_.SetRenderer(nullptr);
    impl_->Destroy();
}

bool TAsphyreDevice::Initialized() const { return impl_->initialized; }

void* TAsphyreDevice::Renderer() const { return impl_->renderer; }

void TAsphyreDevice::Render(TColor clearColor) {
    if (!impl_->initialized) return;
    // The back buffer has no alpha: the clear is always opaque.
    SDL_SetRenderDrawColor(impl_->renderer, uint8_t(clearColor >> 16), uint8_t(clearColor >> 8), uint8_t(clearColor),
                           255);
    SDL_RenderClear(impl_->renderer);
    if (onRender) onRender();
}

void TAsphyreDevice::Present() {
    TImpl& d = *impl_;
    if (!d.initialized) return;
    if (d.surface != nullptr) {
        SDL_RenderPresent(d.renderer);  // runs the queued drawing into the surface
        CopySurfacePixels(d.surface, d.presented);
        d.presentedWidth = d.surface->w;
        d.presentedHeight = d.surface->h;
        return;
    }
    if (keepPresentedFrame) {
        // Read the whole output at scale 1, then sample the letterboxed picture back down
        // to the logical size.
        int logicalWidth = 0, logicalHeight = 0, outputWidth = 0, outputHeight = 0;
        SDL_RenderGetLogicalSize(d.renderer, &logicalWidth, &logicalHeight);
        SDL_RenderSetLogicalSize(d.renderer, 0, 0);
        SDL_GetRendererOutputSize(d.renderer, &outputWidth, &outputHeight);
        d.readBack.resize(size_t(std::max(outputWidth, 0)) * size_t(std::max(outputHeight, 0)));
        const bool read = outputWidth > 0 && outputHeight > 0 && logicalWidth > 0 && logicalHeight > 0 &&
                          SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, d.readBack.data(),
                                               outputWidth * 4) == 0;
        SDL_RenderSetLogicalSize(d.renderer, logicalWidth, logicalHeight);
        if (read) {
            const float scale = std::min(float(outputWidth) / float(logicalWidth),
                                         float(outputHeight) / float(logicalHeight));
            const float left = (float(outputWidth) - float(logicalWidth) * scale) / 2;
            const float top = (float(outputHeight) - float(logicalHeight) * scale) / 2;
            d.presented.resize(size_t(logicalWidth) * size_t(logicalHeight));
            for (int y = 0; y < logicalHeight; ++y) {
                const int sy = std::clamp(int(top + (float(y) + 0.5f) * scale), 0, outputHeight - 1);
                for (int x = 0; x < logicalWidth; ++x) {
                    const int sx = std::clamp(int(left + (float(x) + 0.5f) * scale), 0, outputWidth - 1);
                    d.presented[size_t(y) * size_t(logicalWidth) + size_t(x)] =
                        d.readBack[size_t(sy) * size_t(outputWidth) + size_t(sx)];
                }
            }
            d.presentedWidth = logicalWidth;
            d.presentedHeight = logicalHeight;
        }
    }
    SDL_RenderPresent(d.renderer);
}

bool TAsphyreDevice::ReadPresentedPixels(std::vector<uint32_t>& pixels, int& w, int& h) const {
    const TImpl& d = *impl_;
    if (d.presented.empty()) return false;
    pixels.resize(d.presented.size());
    std::transform(d.presented.begin(), d.presented.end(), pixels.begin(),
                   [](uint32_t p) { return p | 0xFF000000u; });
    w = d.presentedWidth;
    h = d.presentedHeight;
    return true;
}

bool TAsphyreDevice::SaveScreenshot(const std::string& path) const {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!ReadPresentedPixels(pixels, w, h)) return false;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGB888);
    if (surface == nullptr) return false;
    const bool saved = IMG_SavePNG(surface, path.c_str()) == 0;
    SDL_FreeSurface(surface);
    return saved;
}

void TAsphyreDevice::SetCaption(const std::string& text) {
    caption = text;
    if (impl_->window != nullptr) SDL_SetWindowTitle(impl_->window, Cp1251ToUtf8(text).c_str());
}

void TAsphyreDevice::ShowSystemCursor(bool show) {
    if (SDL_WasInit(SDL_INIT_VIDEO) != 0) SDL_ShowCursor(show ? SDL_ENABLE : SDL_DISABLE);
}

void TAsphyreDevice::ApplyWindowMode() {
    TImpl& d = *impl_;
    if (!d.initialized || width <= 0 || height <= 0) return;
    if (d.window != nullptr) {
        SDL_SetWindowFullscreen(d.window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        if (windowed) {
            SDL_SetWindowSize(d.window, width, height);
            SDL_SetWindowPosition(d.window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        SDL_RenderSetVSync(d.renderer, vsync ? 1 : 0);
    }
    SDL_RenderSetLogicalSize(d.renderer, width, height);
}

}  // namespace tortivane
