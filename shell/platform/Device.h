// TAsphyreDevice: the window (or the headless surface), its renderer and its canvas. The
// game always draws 800 x 600 logical pixels: a window is exactly that size, full screen
// takes the desktop's own mode and shows the picture scaled and letterboxed.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "shell/platform/Canvas.h"
#include "shell/platform/Letterbox.h"

namespace tortivane {

class TAsphyreDevice {
public:
    TAsphyreDevice();
    ~TAsphyreDevice();

    // The display mode the device-size rules chose. Kept for those rules only: full screen
    // never switches the display's mode, and the picture is always 800 x 600.
    int width = 800, height = 600;
    // Applied on the next Initialize (or by ApplyWindowMode).
    bool windowed = true;
    bool vsync = false;
    bool headless = false;  // software renderer into an 800 x 600 surface, no window
    std::string caption;    // Windows-1251, like every game text
    // With a window, keep a copy of every presented frame for SaveScreenshot and
    // ReadPresentedPixels (it reads the frame back from the graphics card, so only test
    // runs ask for it). A headless device always keeps it.
    bool keepPresentedFrame = false;
    // A headless run that nobody watches may draw only one frame in this many: the others
    // run their render event (where the game moves on) with the canvas drawing nothing,
    // and present nothing, so the last presented frame stays.
    int drawOneFrameIn = 1;

    // Raised by Initialize after the renderer exists; the handler reports success.
    std::function<void(bool& success)> onInitialize;
    // Raised by Render after the clear.
    std::function<void()> onRender;

    bool Initialize();
    void Finalize();
    bool Initialized() const;

    void Render(TColor clearColor);
    void Present();
    // Where the picture lies in the window now, in window pixels; the whole 800 x 600
    // surface of a headless device.
    TLetterbox WindowLetterbox() const;
    // The window's place on the screen and its size in its own pixels (0, 0, 800 x 600
    // headless).
    void WindowRect(int& x, int& y, int& w, int& h) const;

    TAsphyreCanvas& Canvas() { return canvas_; }
    void* Renderer() const;

    // Saves the frame as last presented to a PNG file.
    bool SaveScreenshot(const std::string& path) const;
    // The last presented frame as 0xAARRGGBB pixels, 800 x 600 (the picture without bars).
    bool ReadPresentedPixels(std::vector<uint32_t>& pixels, int& w, int& h) const;

    void SetCaption(const std::string& text);
    void ShowSystemCursor(bool show);
    // Client size and placement: an 800 x 600 window centred on the screen, or the
    // desktop's mode with the picture letterboxed. Applies windowed and vsync to a device
    // that is already initialised.
    void ApplyWindowMode();

private:
    struct TImpl;
    std::unique_ptr<TImpl> impl_;
    TAsphyreCanvas canvas_;
    uint64_t frames_ = 0;
    bool frameDiscarded_ = false;
};

}  // namespace tortivane
