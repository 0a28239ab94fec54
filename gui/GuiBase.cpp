/*
 * Ties one control tree to the window that feeds and paints it. The setters keep a pointer here
 * and also publish it in the shared GuiEnvironment(), where controls such as the button and check
 * box find their canvas and fade test. Mouse events go straight to the root, which exists from
 * construction on, so they may arrive before a screen is loaded. Drawing needs a canvas first;
 * without one DrawAll does nothing.
 */
#include "gui/GuiBase.h"

#include "shell/platform/Canvas.h"

namespace tortivane {

TGuiBase::TGuiBase() : root_(CreateGuiControl<TGuiTaskbar>(nullptr)) {}

TGuiBase::~TGuiBase() {
    // The tree goes first, while the environment still holds what was published; left to member
    // destruction, the root would outlive the clearing below.
    root_.reset();
    // The process-wide references must not outlive the manager that published them.
    TGuiEnvironment& env = GuiEnvironment();
    // Cleared only if it is still this manager's own, so a canvas published later by another
    // manager stays in place. Fonts and images follow the same rule.
    if (env.canvas == canvas_) env.canvas = nullptr;
    if (env.fonts == fonts_) env.fonts = nullptr;
    if (env.images == images_) env.images = nullptr;
    // One flag covers all five hooks: setting any one of them makes this clear them all, with no
    // comparison as above.
    if (publishedHooks_) {
        env.nameChars = nullptr;
        env.bindableKeys = nullptr;
        env.fadeRunning = nullptr;
        env.bubbleAlpha = nullptr;
        env.clipboardText = nullptr;
    }
}

void TGuiBase::SetCanvas(TAsphyreCanvas* canvas) {
    canvas_ = canvas;
    GuiEnvironment().canvas = canvas;
}

void TGuiBase::SetFonts(TAsphyreFonts* fonts) {
    fonts_ = fonts;
    GuiEnvironment().fonts = fonts;
}

void TGuiBase::SetImages(TAsphyreImages* images) {
    images_ = images;
    GuiEnvironment().images = images;
}

// The hooks reach into the game that set them, so they go with this manager.
void TGuiBase::SetNameChars(const TCharSet* chars) {
    publishedHooks_ = true;
    GuiEnvironment().nameChars = chars;
}

void TGuiBase::SetBindableKeys(TBindableKeys* keys) {
    publishedHooks_ = true;
    GuiEnvironment().bindableKeys = keys;
}

void TGuiBase::SetFadeTest(std::function<bool()> fadeRunning) {
    publishedHooks_ = true;
    GuiEnvironment().fadeRunning = std::move(fadeRunning);
}

void TGuiBase::SetBubbleAlpha(std::function<double()> bubbleAlpha) {
    publishedHooks_ = true;
    GuiEnvironment().bubbleAlpha = std::move(bubbleAlpha);
}

void TGuiBase::SetClipboard(std::function<std::string()> clipboardText) {
    publishedHooks_ = true;
    GuiEnvironment().clipboardText = std::move(clipboardText);
}

bool TGuiBase::LoadFromFile(const std::string& logicalPath) {
    // Holds the result of the latest load, so a failed reload turns Loaded() back to false.
    loaded_ = root_->LoadFromFile(logicalPath);
    return loaded_;
}

void TGuiBase::DrawAll() {
    if (canvas_ == nullptr) return;
    const TIntRect saved = canvas_->ClipRect();
    canvas_->SetClipRect({0, 0, 800, 600});
    // The root is stretched over the whole surface before each draw, whatever bounds it had.
    root_->SetBound(0, 0);
    root_->SetBound(1, 0);
    root_->SetBound(2, 800);
    root_->SetBound(3, 600);
    root_->DrawTree();
    canvas_->SetClipRect(saved);
}

void TGuiBase::DrawAll(TAsphyreCanvas& canvas) {
    if (canvas_ != &canvas) SetCanvas(&canvas);
    DrawAll();
}

void TGuiBase::MouseDown(TMouseButton button, uint8_t shift, int x, int y) {
    root_->MouseDown(uint8_t(button), shift, {x, y});
}

void TGuiBase::MouseUp(TMouseButton button, uint8_t shift, int x, int y) {
    root_->MouseUp(uint8_t(button), shift, {x, y});
}

void TGuiBase::MouseMove(uint8_t shift, int x, int y) { root_->MouseMove(shift, {x, y}); }

std::vector<std::string> TGuiBase::VisibleForms() const {
    std::vector<std::string> names;
    for (const TGuiControl* child : root_->Controls)
        if (child != nullptr && child->Visible) names.push_back(child->Name);
    return names;
}

std::string TGuiBase::FocusName() const {
    const TGuiControl* control = root_->FocusedControl();
    if (control == nullptr) return {};
    while (const TGuiControl* next = control->FocusedControl()) control = next;
    return control->Name;
}

}  // namespace tortivane
