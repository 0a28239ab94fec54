/*
 * Gives the screens name-based access to their controls, so that they need not hold pointers into
 * the loaded screen file. Each call looks the name up again in GuiBase, and the setters do nothing
 * when the name is absent. The label and button helpers also need the right class, which FindTyped
 * checks, while showing, hiding and enabling work on a control of any class.
 */
#include "screens/ScreenCommon.h"

#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// dynamic_cast turns both a missing control and one of another class into nullptr, so callers need
// a single test.
template <typename T>
T* FindTyped(TForm1& form, const std::string& name) {
    return dynamic_cast<T*>(form.GuiBase.FindControl(name));
}

}  // namespace

void ShowScreenForm(TForm1& form, const std::string& name) {
    if (TGuiControl* control = form.GuiBase.FindControl(name)) {
        control->SetVisible(true);
        control->BringToFront();
    }
}

void HideScreenForm(TForm1& form, const std::string& name) {
    if (TGuiControl* control = form.GuiBase.FindControl(name)) {
        control->SetVisible(false);
        control->SendToBack();
    }
}

// A missing control counts as not on show, so SaveErrorBoxOpen is false without the box's form.
bool ControlOnShow(TForm1& form, const std::string& name) {
    const TGuiControl* control = form.GuiBase.FindControl(name);
    return control != nullptr && control->VisibleInTree();
}

bool FadeRunning(const TForm1& form) { return form.Fade.Running(); }

bool KeyWasReleased(const TForm1& form, uint8_t virtualKey) { return form.KeyReleased[virtualKey] != 0; }

TGuiButton* FindButton(TForm1& form, const std::string& name) { return FindTyped<TGuiButton>(form, name); }
TGuiLabel* FindLabel(TForm1& form, const std::string& name) { return FindTyped<TGuiLabel>(form, name); }
TGuiEdit* FindEdit(TForm1& form, const std::string& name) { return FindTyped<TGuiEdit>(form, name); }
TGuiGauge* FindGauge(TForm1& form, const std::string& name) { return FindTyped<TGuiGauge>(form, name); }
TGuiListBox* FindListBox(TForm1& form, const std::string& name) { return FindTyped<TGuiListBox>(form, name); }

void SetLabelText(TForm1& form, const std::string& name, const std::string& text) {
    if (TGuiLabel* label = FindLabel(form, name)) label->SetText(text);
}

void SetControlEnabled(TForm1& form, const std::string& name, bool enabled) {
    if (TGuiControl* control = form.GuiBase.FindControl(name)) control->SetEnabled(enabled);
}

void SetControlVisible(TForm1& form, const std::string& name, bool visible) {
    if (TGuiControl* control = form.GuiBase.FindControl(name)) control->SetVisible(visible);
}

// Sets the three glyph numbers together, so none is left over from the previous look. Ticked, for
// example, gives 1 normally and 3 when clicked or disabled, and Clear gives 0 and 2.
void SetGlyphLook(TGuiButton& button, TGlyphLook look) {
    struct TGlyphs {
        int32_t normal, clicked, disabled;
    };
    TGlyphs g{};
    switch (look) {
    case TGlyphLook::Ticked: g = {1, 3, 3}; break;
    case TGlyphLook::Clear: g = {0, 2, 2}; break;
    case TGlyphLook::TabOnShow: g = {2, 2, 2}; break;
    // The one look with a disabled glyph that differs from its clicked one.
    case TGlyphLook::TabNotOnShow: g = {0, 0, 1}; break;
    }
    button.NormalGlyph = g.normal;
    button.ClickedGlyph = g.clicked;
    button.DisabledGlyph = g.disabled;
}

void SetGlyphLook(TForm1& form, const std::string& name, TGlyphLook look) {
    if (TGuiButton* button = FindButton(form, name)) SetGlyphLook(*button, look);
}

void MenuFrame(TForm1& form, TPoll poll) { form.StateFrame(poll == TPoll::Yes ? TKeyPoll::BeforeFrame : TKeyPoll::None); }

// The test is strict: a timer at exactly 0 has not ended yet.
bool FadeEnded(const TForm1& form) { return form.Fade.timer < 0; }

void DrawMenuBackground(TForm1& form) { form.DrawImageAt("back_menu", 0, 0); }

}  // namespace tortivane
