/*
 * Builds and runs a tree of controls: ownership, geometry, focus, input, drawing and the shared
 * properties. A parent holds its children in Controls, whose order is both the z-order and the
 * search order, and names the focused one by its index in FocusIndex, so code that reorders or
 * shortens the list has to deal with that index as well. Rectangles are stored relative to the
 * parent and resolved by walking up. Keys travel down the chain of focus indexes, while ticks and
 * drawing recurse from the control through its children.
 */
#include "gui/GuiControl.h"

#include <algorithm>

#include "shell/platform/Canvas.h"

namespace tortivane {

// The parent stores only the pointer here, because the derived part of the object does not exist
// yet. The new control goes to the end of the list, which is the back of the z-order, and gets the
// focus if the parent had none.
TGuiControl::TGuiControl(TGuiControl* parent) : Parent(parent) {
    if (Parent != nullptr) Parent->AddControl(this);
    FocusIndex = -1;
}

TGuiControl::~TGuiControl() {
    // Hover and capture of the root must not outlive the control.
    TGuiControl* top = this;
    while (top->Parent != nullptr) top = top->Parent;
    // The root is looked up while Parent still links this control to the tree. A control without a
    // parent is its own root and has nobody to tell.
    if (top != this) top->ForgetControl(this);
    if (Parent != nullptr) Parent->RemoveControl(this);
    FreeControls();
}

// An index outside the list, -1 included, gives nullptr, so a FocusIndex of -1 can be passed in
// unchecked.
TGuiControl* TGuiControl::GetControl(int32_t index) const {
    return index >= 0 && index < ControlCount() ? Controls[size_t(index)] : nullptr;
}

int32_t TGuiControl::IndexOfControl(const TGuiControl* control) const {
    if (control == nullptr) return -1;
    const auto found = std::find(Controls.begin(), Controls.end(), control);
    return found == Controls.end() ? -1 : int32_t(found - Controls.begin());
}

// Adding a control twice returns its existing place and changes nothing. Only the list is touched:
// Parent of the added control is not set here.
int32_t TGuiControl::AddControl(TGuiControl* control) {
    const int32_t existing = IndexOfControl(control);
    if (existing >= 0) return existing;
    Controls.push_back(control);
    const int32_t index = ControlCount() - 1;
    if (FocusIndex == -1) FocusIndex = index;
    return index;
}

// Does nothing for a control that is not in the list, which is what a child meets when
// FreeControls has already cleared its slot. Example: with A, B, C and the focus on C (2),
// removing A moves the index to 1, still C.
void TGuiControl::RemoveControl(TGuiControl* control) {
    const int32_t index = IndexOfControl(control);
    if (index < 0) return;
    if (index == FocusIndex) FocusIndex = -1;
    Controls.erase(Controls.begin() + index);
    // The focus index names a place in the list, so it follows the children that moved.
    if (FocusIndex > index) --FocusIndex;
    // Reached when the focused child left, or when there was no focus before; the first visible
    // and enabled child gets it.
    if (FocusIndex == -1) PickFocus();
}

// Runs from the last child to the first. The list keeps its length until the end, so indexes stay
// valid while the destructors of the children search it.
void TGuiControl::FreeControls() {
    // Each slot is cleared first, so the child's own removal finds nothing.
    for (size_t i = Controls.size(); i-- > 0;) {
        TGuiControl* child = Controls[i];
        Controls[i] = nullptr;
        delete child;
    }
    Controls.clear();
}

// Every control has these fonts and fills, but a class lists just those it asks for by key, from
// its own DescribeProperties. An unknown key adds nothing.
void TGuiControl::AddStdProperty(const std::string& key) {
    if (key == "font") AddProperty("Font", pkFont, "The font of the displayed text", idFont);
    else if (key == "bkgrnd") AddProperty("Bkgrnd", pkFill, "How to fill the background of this control", idBkgrnd);
    else if (key == "border") AddProperty("Border", pkFill, "The fill style of control's border", idBorder);
    else if (key == "selected") AddProperty("Selected", pkFill, "How to fill the control when it's selected", idSelected);
    else if (key == "disabledfont")
        AddProperty("DisabledFont", pkFont, "The text font when the control is disabled", idDisabledFont);
}

// Example: a parent whose absolute corner is (100, 50) puts a child with the corner (10, 5) at
// (110, 55). A root is taken as already absolute.
TGuiRect TGuiControl::AbsoluteRect() const {
    if (Parent == nullptr) return BoundsRect;
    const TGuiRect parent = Parent->AbsoluteRect();
    return BoundsRect.Moved(parent.Left, parent.Top);
}

// The absolute rectangle cut by each ancestor in turn, so a child never shows, or gets hit,
// outside its parent. It is empty when nothing remains.
TGuiRect TGuiControl::VisibleRect() const {
    if (Parent == nullptr) return BoundsRect;
    return AbsoluteRect().Intersect(Parent->VisibleRect());
}

TGuiPoint TGuiControl::ScreenToClient(TGuiPoint point) const {
    const TGuiRect r = AbsoluteRect();
    return {WrapSub(point.X, r.Left), WrapSub(point.Y, r.Top)};
}

bool TGuiControl::VisibleInTree() const {
    for (const TGuiControl* c = this; c != nullptr; c = c->Parent)
        if (!c->Visible) return false;
    return true;
}

// --- search, z-order, focus -------------------------------------------------------------------

namespace {

// Returns the first match of a walk that tests a control before its children. Slots may be null
// while FreeControls runs, so they are skipped.
TGuiControl* FindNamed(TGuiControl* control, std::string_view name) {
    if (EqualIgnoringAsciiCase(control->Name, name)) return control;
    for (TGuiControl* child : control->Controls) {
        if (child == nullptr) continue;
        if (TGuiControl* found = FindNamed(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

TGuiControl* TGuiControl::FindControl(const std::string& name) { return FindNamed(this, name); }

void TGuiControl::BringToFront() {
    if (Parent == nullptr) return;
    std::vector<TGuiControl*>& list = Parent->Controls;
    const int32_t index = Parent->IndexOfControl(this);
    if (index < 0) return;
    // Moves one element to the front and shifts those before it by one place, keeping their order:
    // A, B, C with index 2 becomes C, A, B.
    std::rotate(list.begin(), list.begin() + index, list.begin() + index + 1);
    if (Parent->FocusIndex == index) Parent->FocusIndex = 0;
}

void TGuiControl::SendToBack() {
    if (Parent == nullptr) return;
    std::vector<TGuiControl*>& list = Parent->Controls;
    const int32_t index = Parent->IndexOfControl(this);
    if (index < 0) return;
    // The mirror of BringToFront: A, B, C with index 0 becomes B, C, A.
    std::rotate(list.begin() + index, list.begin() + index + 1, list.end());
    if (Parent->FocusIndex == index) Parent->FocusIndex = Parent->ControlCount() - 1;
}

// Setting the index in the parent alone would not be enough, since IsFocused asks every level. The
// call therefore climbs until the whole path from the root leads here.
void TGuiControl::SetFocus() {
    if (Parent == nullptr) return;
    Parent->FocusIndex = Parent->IndexOfControl(this);
    Parent->SetFocus();
}

// True only if each ancestor names the next control on the path as its focused child. A root
// counts as focused.
bool TGuiControl::IsFocused() const {
    if (Parent == nullptr) return true;
    return Parent->FocusIndex >= 0 && Parent->GetControl(Parent->FocusIndex) == this && Parent->IsFocused();
}

// Takes the frontmost child that is both visible and enabled, and leaves -1 if there is none.
void TGuiControl::PickFocus() {
    FocusIndex = -1;
    for (int32_t i = 0; i < ControlCount(); ++i) {
        const TGuiControl* child = Controls[size_t(i)];
        if (child != nullptr && child->Visible && child->Enabled) {
            FocusIndex = i;
            return;
        }
    }
}

TGuiControl* TGuiControl::FocusedControl() const { return GetControl(FocusIndex); }

// A control that appears does not take the focus from a sibling; the parent picks only if it had
// no focused child.
void TGuiControl::DoShow() {
    if (Parent != nullptr && Parent->FocusIndex == -1) Parent->PickFocus();
}

void TGuiControl::DoHide() {
    if (Parent != nullptr && Parent->FocusIndex >= 0 && Parent->GetControl(Parent->FocusIndex) == this)
        Parent->PickFocus();
}

// --- input ------------------------------------------------------------------------------------

TGuiControl* TGuiControl::ControlAt(TGuiPoint point) {
    // Children are tried from the front, so the topmost of overlapping controls wins, and the
    // control itself is the answer only when no child is hit. A hidden control hides its whole
    // subtree from the search.
    if (!Visible || !VisibleRect().ContainsInclusive(point)) return nullptr;
    for (TGuiControl* child : Controls) {
        if (child == nullptr) continue;
        if (TGuiControl* hit = child->ControlAt(point)) return hit;
    }
    return this;
}

// The class's own MouseEvent runs first, then OnMouse, then the handler for the kind. Both of the
// first two also run for a disabled control; only OnClick and OnDblClick need Enabled and a point
// inside the rectangle.
void TGuiControl::DispatchMouse(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) {
    if ((kind == mkClick || kind == mkDblClick) && !VisibleInTree()) return;
    MouseEvent(point, kind, button, shift);
    if (OnMouse) OnMouse(this, point, kind, button, shift);
    switch (kind) {
    case mkClick:
        if (Enabled && OnClick && AbsoluteRect().ContainsInclusive(point)) OnClick(this);
        break;
    case mkDblClick:
        if (Enabled && OnDblClick && AbsoluteRect().ContainsInclusive(point)) OnDblClick(this);
        break;
    case mkEnter:
        // Set after MouseEvent and OnMouse, so those still see the previous hover state.
        MouseOver = true;
        if (OnMouseEnter) OnMouseEnter(this);
        break;
    case mkLeave:
        MouseOver = false;
        if (OnMouseLeave) OnMouseLeave(this);
        break;
    default:
        break;
    }
}

// Goes down to the deepest focused control, which alone handles the key: the ancestors on the way
// get neither KeyEvent nor OnKey.
void TGuiControl::DispatchKey(uint8_t key, TKeyKind kind, uint8_t shift) {
    if (TGuiControl* focused = FocusedControl()) {
        focused->DispatchKey(key, kind, shift);
        return;
    }
    KeyEvent(key, kind, shift);
    if (OnKey) OnKey(this, key, kind, shift);
}

// --- per frame --------------------------------------------------------------------------------

void TGuiControl::TickTree() {
    Tick();
    // A tick may not change the tree, but index access keeps a changed list safe.
    for (size_t i = 0; i < Controls.size(); ++i)
        if (Controls[i] != nullptr) Controls[i]->TickTree();
}

// An empty visible rectangle ends the whole branch, as the children are cut by it too. The
// control's own Visible is not tested here; the parent tests it before descending.
void TGuiControl::DrawTree() {
    const TGuiRect r = VisibleRect();
    if (r.Empty()) return;
    if (TAsphyreCanvas* canvas = GuiEnvironment().canvas) {
        const TIntRect saved = canvas->ClipRect();
        canvas->SetClipRect(r.ToIntRect());
        Paint();
        // Restored before the children are drawn, because each child sets a clip of its own.
        canvas->SetClipRect(saved);
    }
    // From the back to the front, so index 0 is painted last and ends up on top.
    for (size_t i = Controls.size(); i-- > 0;) {
        if (i >= Controls.size()) continue;
        TGuiControl* child = Controls[i];
        if (child != nullptr && child->Visible) child->DrawTree();
    }
}

// --- properties -------------------------------------------------------------------------------

void TGuiControl::DescribeProperties() {
    // The base runs first, so that the title and description set afterwards are the ones that
    // stay. Derived classes follow the same order.
    TGuiComponent::DescribeProperties();
    ClassTitle = "TGuiControl";
    ClassDescription = "TGuiControl generic class";
    AddProperty("Name", pkString, "The unique name of control", idName);
    AddProperty("DrawFx", pkDrawFx, "Drawing effect used with this control", idDrawFx);
}

TGuiVariant TGuiControl::GetPropValue(int32_t id) {
    switch (id) {
    case idName: return TGuiVariant::Text(Name);
    case idDrawFx: return TGuiVariant::UInt(DrawFx);
    default: return TGuiComponent::GetPropValue(id);
    }
}

// An id not known at this level is passed to the base, as in the other property methods.
void TGuiControl::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    case idName: Name = value.ToText(); break;
    case idDrawFx: DrawFx = value.ToColor(); break;
    default: TGuiComponent::SetPropValue(id, value);
    }
}

TGuiFill* TGuiControl::GetPropFill(int32_t id) {
    switch (id) {
    case idBkgrnd: return &Bkgrnd;
    case idBorder: return &Border;
    case idSelected: return &Selected;
    default: return TGuiComponent::GetPropFill(id);
    }
}

void TGuiControl::AssignPropFill(int32_t id, const TGuiFill& source) {
    // The qualified call keeps to the fills known at this level even when a derived class
    // overrides GetPropFill. Such a class has to handle its own ids before it comes here.
    if (TGuiFill* fill = TGuiControl::GetPropFill(id)) *fill = source;
    else TGuiComponent::AssignPropFill(id, source);
}

TGuiFont* TGuiControl::GetPropFont(int32_t id) {
    switch (id) {
    case idFont: return &Font;
    case idDisabledFont: return &DisabledFont;
    default: return TGuiComponent::GetPropFont(id);
    }
}

void TGuiControl::AssignPropFont(int32_t id, const TGuiFont& source) {
    if (TGuiFont* font = TGuiControl::GetPropFont(id)) *font = source;
    else TGuiComponent::AssignPropFont(id, source);
}

}  // namespace tortivane
