#include "shell/platform/Device.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>

#include "shell/util/Cp1251.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {
namespace {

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

    // Places the 800 x 600 picture in the renderer's output as it is now: the same
    // viewport and scale SDL's logical size would set, but pointer positions stay in
    // window pixels until WindowEvents converts them, once. Set at every frame's start:
    // SDL puts the viewport back to the whole window whenever the window's size changes.
    void ApplyLetterbox() {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer, &w, &h);
        const TLetterbox box = FitLetterbox(w, h);
        // Frames start unclipped; a clip kept across a change of scale would be wrong.
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderSetScale(renderer, 1.0f, 1.0f);
        const SDL_Rect viewport{box.left, box.top, box.width, box.height};
        SDL_RenderSetViewport(renderer, &viewport);
        SDL_RenderSetScale(renderer, box.scale, box.scale);
    }

    // A true 800 x 600 window with a border, centred; or full screen on the desktop's own
    // mode. Full screen is asked of the window manager; the borderless window first
    // covers the display itself, so a session without one (a kiosk, a virtual display)
    // gets full screen all the same.
    void PlaceWindow(bool inWindow) {
        if (inWindow) {
            SDL_SetWindowFullscreen(window, 0);
            SDL_SetWindowBordered(window, SDL_TRUE);
            SDL_SetWindowSize(window, LogicalWidth, LogicalHeight);
            SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
            return;
        }
        SDL_Rect display{0, 0, LogicalWidth, LogicalHeight};
        SDL_GetDisplayBounds(std::max(SDL_GetWindowDisplayIndex(window), 0), &display);
        // A full-screen window takes no place or size: they would only be kept for later.
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, display.x, display.y);
        SDL_SetWindowSize(window, display.w, display.h);
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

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
    TImpl& d = *impl_;
    if (headless) {
        d.surface = SDL_CreateRGBSurfaceWithFormat(0, LogicalWidth, LogicalHeight, 32, SDL_PIXELFORMAT_RGB888);
        if (d.surface != nullptr) d.renderer = SDL_CreateSoftwareRenderer(d.surface);
    } else if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
        d.window = SDL_CreateWindow(Cp1251ToUtf8(caption).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    LogicalWidth, LogicalHeight, SDL_WINDOW_HIDDEN);
        if (d.window != nullptr) {
            d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
            if (d.renderer == nullptr) d.renderer = SDL_CreateRenderer(d.window, -1, SDL_RENDERER_SOFTWARE);
            // Placed once the renderer exists: making one may make the window anew.
            if (d.renderer != nullptr) d.PlaceWindow(windowed);
        }
    }
    if (d.renderer == nullptr) {
        d.Destroy();
        return false;
    }
    RegisterRenderer(d.renderer);
    d.ApplyLetterbox();
    canvas_.SetRenderer(d.renderer, d.surface);
    d.initialized = true;
    if (d.window != nullptr) {
        // A black first frame, so the window never shows stale memory while loading.
        SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
        SDL_RenderClear(d.renderer);
        SDL_RenderPresent(d.renderer);
        SDL_ShowWindow(d.window);
        // The keyboard belongs to the game from its first frame: the first-name screen
        // takes typing at once, without a click into the window first.
        SDL_RaiseWindow(d.window);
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
    SDL_Renderer* renderer = impl_->renderer;
    frameDiscarded_ = headless && drawOneFrameIn > 1 && ++frames_ % uint64_t(drawOneFrameIn) != 0;
    if (frameDiscarded_) {
        // Every primitive of a canvas without a renderer returns at once.
        canvas_.SetRenderer(nullptr);
        if (onRender) onRender();
        canvas_.SetRenderer(renderer, impl_->surface);
        return;
    }
    // Full screen toggles and desktop changes resize the output at any time.
    impl_->ApplyLetterbox();
    // The bars stay black; the back buffer has no alpha, so the clear is always opaque.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    if ((clearColor & 0x00FFFFFFu) != 0) {
        SDL_SetRenderDrawColor(renderer, uint8_t(clearColor >> 16), uint8_t(clearColor >> 8), uint8_t(clearColor), 255);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        const SDL_Rect picture{0, 0, LogicalWidth, LogicalHeight};
        SDL_RenderFillRect(renderer, &picture);
    }
    if (onRender) onRender();
    canvas_.EndFrame();
}

void TAsphyreDevice::Present() {
    TImpl& d = *impl_;
    if (!d.initialized || frameDiscarded_) return;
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
        int outputWidth = 0, outputHeight = 0;
        SDL_GetRendererOutputSize(d.renderer, &outputWidth, &outputHeight);
        const TLetterbox box = FitLetterbox(outputWidth, outputHeight);
        SDL_RenderSetScale(d.renderer, 1.0f, 1.0f);
        SDL_RenderSetViewport(d.renderer, nullptr);
        d.readBack.resize(size_t(std::max(outputWidth, 0)) * size_t(std::max(outputHeight, 0)));
        const bool read = outputWidth > 0 && outputHeight > 0 &&
                          SDL_RenderReadPixels(d.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, d.readBack.data(),
                                               outputWidth * 4) == 0;
        d.ApplyLetterbox();
        if (read) {
            d.presented.resize(size_t(LogicalWidth) * size_t(LogicalHeight));
            for (int y = 0; y < LogicalHeight; ++y) {
                const int sy = std::clamp(int(float(box.top) + (float(y) + 0.5f) * box.scale), 0, outputHeight - 1);
                for (int x = 0; x < LogicalWidth; ++x) {
                    const int sx =
                        std::clamp(int(float(box.left) + (float(x) + 0.5f) * box.scale), 0, outputWidth - 1);
                    d.presented[size_t(y) * size_t(LogicalWidth) + size_t(x)] =
                        d.readBack[size_t(sy) * size_t(outputWidth) + size_t(sx)];
                }
            }
            d.presentedWidth = LogicalWidth;
            d.presentedHeight = LogicalHeight;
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

TLetterbox TAsphyreDevice::WindowLetterbox() const {
    int x = 0, y = 0, w = 0, h = 0;
    WindowRect(x, y, w, h);
    return FitLetterbox(w, h);
}

void TAsphyreDevice::WindowRect(int& x, int& y, int& w, int& h) const {
    x = y = 0;
    w = LogicalWidth;
    h = LogicalHeight;
    if (impl_->window == nullptr) return;
    SDL_GetWindowPosition(impl_->window, &x, &y);
    SDL_GetWindowSize(impl_->window, &w, &h);
}

void TAsphyreDevice::ApplyWindowMode() {
    TImpl& d = *impl_;
    if (!d.initialized || d.window == nullptr) return;
    d.PlaceWindow(windowed);
    SDL_RenderSetVSync(d.renderer, vsync ? 1 : 0);
    d.ApplyLetterbox();
}

}  // namespace tortivane
