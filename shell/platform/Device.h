// TAsphyreDevice: the window (or the headless surface), its renderer and its canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/platform/Canvas.h"

namespace tortivane {

class TAsphyreDevice {
public:
    TAsphyreDevice();
    ~TAsphyreDevice();

    // Applied on the next Initialize.
    int width = 800, height = 600;
    bool windowed = true;
    bool vsync = false;
    bool headless = false;  // software renderer into an 800 x 600 surface, no window
    std::string caption;    // Windows-1251, like every game text
    // With a window, keep a copy of every presented frame for SaveScreenshot and
    // ReadPresentedPixels (it reads the frame back from the graphics card, so only test
    // runs ask for it). A headless device always keeps it.
    bool keepPresentedFrame = false;

    // Raised by Initialize after the renderer exists; the handler reports success.
    std::function<void(bool& success)> onInitialize;
    // Raised by Render after the clear.
    std::function<void()> onRender;

    bool Initialize();
    void Finalize();
    bool Initialized() const;

    void Render(TColor clearColor);
    void Present();
    float ScaleX() const { return float(width) / 800.0f; }
    float ScaleY() const { return float(height) / 600.0f; }

    TAsphyreCanvas& Canvas() { return canvas_; }
    void* Renderer() const;

    // Saves the frame as last presented to a PNG file.
    bool SaveScreenshot(const std::string& path) const;
    // The last presented frame as 0xAARRGGBB pixels, 800 x 600 (headless) or the logical size.
    bool ReadPresentedPixels(std::vector<uint32_t>& pixels, int& w, int& h) const;

    void SetCaption(const std::string& text);
    void ShowSystemCursor(bool show);
    // Client size and placement; full screen uses the desktop mode, letterboxed. Applies
    // width, height, windowed and vsync to a device that is already initialised.
    void ApplyWindowMode();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    TAsphyreCanvas canvas_;
};

}  // namespace tortivane
