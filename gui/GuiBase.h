// TGuiBase: the GUI manager of the main window. It owns the root of the control tree,
// loads the screen file into it, receives the window's events after the game's own
// handlers (pointer positions already in the 800 x 600 space: the platform layer converts
// them), ticks and draws the tree, and publishes the canvas, images and fonts the controls
// draw with.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/GuiTaskbar.h"
#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TAsphyreCanvas;
class TAsphyreFonts;
class TAsphyreImages;

class TGuiBase {
public:
    TGuiBase();
    ~TGuiBase();
    TGuiBase(const TGuiBase&) = delete;
    TGuiBase& operator=(const TGuiBase&) = delete;

    // Each also becomes the process-wide one that every control uses.
    void SetCanvas(TAsphyreCanvas* canvas);
    void SetFonts(TAsphyreFonts* fonts);
    void SetImages(TAsphyreImages* images);
    TAsphyreCanvas* Canvas() const { return canvas_; }
    TAsphyreFonts* Fonts() const { return fonts_; }
    TAsphyreImages* Images() const { return images_; }
    // What the controls read from the game.
    void SetNameChars(const TCharSet* chars);
    void SetBindableKeys(TBindableKeys* keys);
    void SetFadeTest(std::function<bool()> fadeRunning);
    void SetBubbleAlpha(std::function<double()> bubbleAlpha);
    void SetClipboard(std::function<std::string()> clipboardText);

    TGuiTaskbar& Root() { return *root_; }
    // Reads the screen file into the root; false when it cannot be read or is damaged.
    bool LoadFromFile(const std::string& logicalPath);
    bool Loaded() const { return loaded_; }
    TGuiControl* FindControl(const std::string& name) { return root_->FindControl(name); }

    // The whole tree, clipped to the device surface; the canvas's clip is kept.
    void DrawAll();
    void DrawAll(TAsphyreCanvas& canvas);
    void TickAll() { root_->TickTree(); }
    void Update() { TickAll(); }

    // The window's events, after the game's own handlers; positions in the 800 x 600 space.
    void MouseDown(TMouseButton button, uint8_t shift, int x, int y);
    void MouseUp(TMouseButton button, uint8_t shift, int x, int y);
    void MouseMove(uint8_t shift, int x, int y);
    void Click() { root_->Click(); }
    void DblClick() { root_->DblClick(); }
    void KeyDown(uint8_t key, uint8_t shift) { root_->KeyDown(key, shift); }
    void KeyUp(uint8_t key, uint8_t shift) { root_->KeyUp(key, shift); }
    void KeyPress(uint8_t character) { root_->KeyPress(character); }

    // Names of the root's visible children, front first.
    std::vector<std::string> VisibleForms() const;
    // The name of the control at the end of the focus chain; empty when there is none.
    std::string FocusName() const;

private:
    std::unique_ptr<TGuiTaskbar> root_;
    TAsphyreCanvas* canvas_ = nullptr;
    TAsphyreFonts* fonts_ = nullptr;
    TAsphyreImages* images_ = nullptr;
    bool loaded_ = false;
    bool publishedHooks_ = false;  // the game's hooks in the environment came from here
};

}  // namespace tortivane
