// TGuiControl: a node of the control tree. Children, name, events, fonts and fills; the
// tree operations (z-order, focus, search, hit test), event dispatch and drawing.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <vector>

#include "gui/GuiObject.h"

namespace tortivane {

class TGuiControl;
class TGuiStreamReader;
class TGuiStreamTrace;

enum TMouseKind : uint8_t { mkDown = 0, mkUp, mkMove, mkClick, mkDblClick, mkEnter, mkLeave };
enum TKeyKind : uint8_t { kkDown = 0, kkUp, kkChar };
// Button codes of mouse events: every move carries mbNone.
enum : uint8_t { mbLeft = 0, mbRight = 1, mbMiddle = 2, mbNone = 3 };
// Shift bit of Ctrl in a key event's shift state.
constexpr uint8_t ssCtrl = 4;

using TGuiNotifyEvent = std::function<void(TGuiControl* sender)>;
using TGuiMouseEvent =
    std::function<void(TGuiControl* sender, TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift)>;
using TGuiKeyEvent = std::function<void(TGuiControl* sender, uint8_t key, TKeyKind kind, uint8_t shift)>;

class TGuiControl : public TGuiComponent {
public:
    // Appends itself to `parent` (which then owns it); without a parent the caller owns it.
    explicit TGuiControl(TGuiControl* parent);
    // Leaves the parent, then destroys the children.
    ~TGuiControl() override;

    // Index 0 is the front: drawn last, hit first.
    std::vector<TGuiControl*> Controls;
    std::string Name;
    TGuiControl* Parent = nullptr;
    TGuiMouseEvent OnMouse;
    TGuiKeyEvent OnKey;
    TGuiNotifyEvent OnClick;
    TGuiNotifyEvent OnDblClick;
    bool MouseOver = false;
    TGuiNotifyEvent OnMouseEnter;
    TGuiNotifyEvent OnMouseLeave;
    TGuiFont Font;
    TGuiFill Bkgrnd;
    TGuiFill Border;
    TGuiFill Selected;
    uint32_t DrawFx = fxNone;
    TGuiFont DisabledFont;
    int32_t FocusIndex = -1;

    // --- the tree ---
    int32_t ControlCount() const { return int32_t(Controls.size()); }
    TGuiControl* GetControl(int32_t index) const;
    int32_t IndexOfControl(const TGuiControl* control) const;
    int32_t AddControl(TGuiControl* control);
    void RemoveControl(TGuiControl* control);
    void FreeControls();
    void AddStdProperty(const std::string& key);

    TGuiRect AbsoluteRect() const;
    TGuiRect VisibleRect() const;
    TGuiPoint ScreenToClient(TGuiPoint point) const;
    // True when this control and every ancestor is visible.
    bool VisibleInTree() const;

    // --- loading (GuiStream.cpp) ---
    // False when the stream was damaged or named an unknown class; what was built stays.
    bool LoadFromStream(std::span<const uint8_t> bytes, TGuiStreamTrace* trace = nullptr);
    static void LoadChildren(TGuiControl* root, TGuiControl* parent, TGuiStreamReader& stream, int depth = 0);

    // --- search, z-order and focus ---
    // Depth first in list order, the control itself first; names compared ignoring case.
    TGuiControl* FindControl(const std::string& name);
    void BringToFront();
    void SendToBack();
    virtual void SetFocus();
    bool IsFocused() const;
    void PickFocus();
    // The focused child, or nullptr.
    TGuiControl* FocusedControl() const;

    // --- input and drawing ---
    virtual TGuiControl* ControlAt(TGuiPoint point);
    void DispatchMouse(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift);
    void DispatchKey(uint8_t key, TKeyKind kind, uint8_t shift);
    void TickTree();
    void DrawTree();

    virtual void Tick() {}
    virtual void Paint() {}
    virtual void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) {}
    virtual void KeyEvent(uint8_t key, TKeyKind kind, uint8_t shift) {}

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
    TGuiFill* GetPropFill(int32_t id) override;
    void AssignPropFill(int32_t id, const TGuiFill& source) override;
    TGuiFont* GetPropFont(int32_t id) override;
    void AssignPropFont(int32_t id, const TGuiFont& source) override;

protected:
    void DoShow() override;
    void DoHide() override;
    // The root forgets a control that is going away (hover and capture).
    virtual void ForgetControl(const TGuiControl* control) {}
    // The font to write with: Font while enabled, DisabledFont otherwise.
    const TGuiFont& TextFont() const { return Enabled ? Font : DisabledFont; }
};

// Every control class is made through this, so its property table is the class's own.
template <typename T>
T* CreateGuiControl(TGuiControl* parent) {
    T* control = new T(parent);
    control->Properties();
    return control;
}

}  // namespace tortivane
