/*
 * Implements the named-property table shared by a class's objects, and the component base with
 * bounds, tag, visibility and enabled state. Access by name looks up the entry in Properties and
 * passes its Id to the virtual Get, Set or Assign methods; a derived class handles its own ids and
 * hands the rest to its base. Properties runs DescribeProperties for the first object of a class
 * and keeps the result for later ones.
 */
#include "gui/GuiObject.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace tortivane {

// --- TGuiObject -------------------------------------------------------------------------------

namespace {

struct TClassDescription {
    std::vector<TPropertyRec> properties;
    std::string title, description;
};

}  // namespace

// Must not be called from a constructor: typeid would see the class still being built, and table_
// would keep that shorter table. DescribeProperties must not call it either, since the mutex is
// held and is not recursive.
const std::vector<TPropertyRec>& TGuiObject::Properties() {
    if (table_ != nullptr) return *table_;
    // Never destroyed: controls of any lifetime point into it. The loader thread makes
    // controls too.
    static auto* const classes = new std::unordered_map<std::type_index, std::unique_ptr<TClassDescription>>();
    static std::mutex guard;
    const std::lock_guard<std::mutex> lock(guard);
    // A new class gets an empty pointer here. If describing throws, it stays empty and the next
    // call tries again.
    std::unique_ptr<TClassDescription>& known = (*classes)[std::type_index(typeid(*this))];
    if (!known) {
        // Drops entries left by an earlier attempt, which would otherwise appear twice.
        properties_.clear();
        DescribeProperties();
        known = std::make_unique<TClassDescription>(TClassDescription{std::move(properties_), ClassTitle, ClassDescription});
        properties_ = {};
    } else {
        // This object's DescribeProperties is not run, so the titles it would have set are copied
        // from the record.
        ClassTitle = known->title;
        ClassDescription = known->description;
    }
    table_ = &known->properties;
    return *table_;
}

// Meant for use within DescribeProperties. An entry added after the table is built stays in
// properties_ and is not found by name. Returns the entry's position, 0 for the first.
int32_t TGuiObject::AddProperty(const std::string& name, uint8_t kind, const std::string& description, int32_t id) {
    properties_.push_back({name, description, kind, id});
    return int32_t(properties_.size()) - 1;
}


int32_t TGuiObject::IndexOfProperty(const std::string& name) {
    const std::vector<TPropertyRec>& table = Properties();
    for (size_t i = 0; i < table.size(); ++i)
        if (EqualIgnoringAsciiCase(table[i].Name, name)) return int32_t(i);
    return -1;
}

void TGuiObject::SetPropertyByName(const std::string& name, const TGuiVariant& value) {
    const int32_t index = IndexOfProperty(name);
    if (index >= 0) SetPropValue(Properties()[size_t(index)].Id, value);
}

bool TGuiObject::GetPropertyByName(const std::string& name, TGuiVariant& value) {
    const int32_t index = IndexOfProperty(name);
    if (index < 0) return false;
    value = GetPropValue(Properties()[size_t(index)].Id);
    return true;
}

// Null both for an unknown name and for a property that GetPropFill does not answer with a fill.
TGuiFill* TGuiObject::FillByName(const std::string& name) {
    const int32_t index = IndexOfProperty(name);
    return index >= 0 ? GetPropFill(Properties()[size_t(index)].Id) : nullptr;
}

TGuiFont* TGuiObject::FontByName(const std::string& name) {
    const int32_t index = IndexOfProperty(name);
    return index >= 0 ? GetPropFont(Properties()[size_t(index)].Id) : nullptr;
}

void TGuiObject::DescribeProperties() {
    ClassTitle = "TGuiObject";
    ClassDescription = "Unknown TGuiObject-compliant";
}

// The end of the chain for ids that no class handled: reads give integer 0, writes do nothing,
// fills and fonts are null.
TGuiVariant TGuiObject::GetPropValue(int32_t) { return TGuiVariant::Int(0); }
void TGuiObject::SetPropValue(int32_t, const TGuiVariant&) {}
TGuiFill* TGuiObject::GetPropFill(int32_t) { return nullptr; }
void TGuiObject::AssignPropFill(int32_t, const TGuiFill&) {}
TGuiFont* TGuiObject::GetPropFont(int32_t) { return nullptr; }
void TGuiObject::AssignPropFont(int32_t, const TGuiFont&) {}

// --- TGuiComponent ----------------------------------------------------------------------------

int32_t TGuiComponent::GetBound(int index) const {
    switch (index) {
    case 2: return BoundsRect.Width();
    case 3: return BoundsRect.Height();
    default: return 0;
    }
}

// Works on a copy that AdjustBounds may change before it is stored. Called from a constructor, it
// reaches the AdjustBounds of the class being built, not of a later derived one.
void TGuiComponent::SetBound(int index, int32_t value) {
    TGuiRect rect = BoundsRect;
    switch (index) {
    case 0:
        // The right edge moves first, as it needs the old Left. From Left 10 and Right 130, a new
        // Left of 40 gives Right 160, and the width stays 120.
        rect.Right = WrapAdd(rect.Right, WrapSub(value, rect.Left));
        rect.Left = value;
        break;
    case 1:
        rect.Bottom = WrapAdd(rect.Bottom, WrapSub(value, rect.Top));
        rect.Top = value;
        break;
    case 2: rect.Right = WrapAdd(rect.Left, value); break;
    case 3: rect.Bottom = WrapAdd(rect.Top, value); break;
    default: return;
    }
    AdjustBounds(rect);
    BoundsRect = rect;
}

void TGuiComponent::SetVisible(bool flag) {
    // A repeated value runs no hooks or events.
    if (flag == Visible) return;
    Visible = flag;
    if (flag) {
        DoShow();
        if (OnShow) OnShow(this);
    } else {
        // Mirrors showing: OnHide runs before DoHide, as OnShow runs after DoShow. Visible already
        // has its new value in all four.
        if (OnHide) OnHide(this);
        DoHide();
    }
}

void TGuiComponent::SetEnabled(bool flag) {
    if (flag == Enabled) return;
    Enabled = flag;
    if (flag) DoEnable();
    else DoDisable();
}

int32_t TGuiComponent::TagOrZero() const {
    int32_t value = 0;
    return TagInt(value) ? value : 0;
}

void TGuiComponent::DescribeProperties() {
    // The base goes first: its entries lead the table, and the titles it sets are then overwritten
    // by this class.
    TGuiObject::DescribeProperties();
    ClassTitle = "TGuiComponent";
    ClassDescription = "TGuiComponent generic class";
    AddProperty("Left", pkInteger, "The horizontal position of component in pixels", idLeft);
    AddProperty("Top", pkInteger, "The vertical position of component in pixels", idTop);
    AddProperty("Width", pkInteger, "The horizontal size of component in pixels", idWidth);
    AddProperty("Height", pkInteger, "The vertical size of component in pixels", idHeight);
    AddProperty("Tag", pkString, "User-defined attribute", idTag);
    AddProperty("Visible", pkBoolean, "Whether this component is visible or not", idVisible);
    AddProperty("Enabled", pkBoolean, "Whether this component can receive and respond to events", idEnabled);
}

TGuiVariant TGuiComponent::GetPropValue(int32_t id) {
    switch (id) {
    case idLeft: return TGuiVariant::Int(BoundsRect.Left);
    case idTop: return TGuiVariant::Int(BoundsRect.Top);
    case idWidth: return TGuiVariant::Int(GetBound(2));
    case idHeight: return TGuiVariant::Int(GetBound(3));
    case idTag: return Tag;
    case idVisible: return TGuiVariant::Bool(Visible);
    case idEnabled: return TGuiVariant::Bool(Enabled);
    default: return TGuiObject::GetPropValue(id);
    }
}

void TGuiComponent::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    // Goes through the setters so that AdjustBounds and the show and enable hooks also run for
    // values set by name.
    case idLeft: SetBound(0, value.ToInt32()); break;
    case idTop: SetBound(1, value.ToInt32()); break;
    case idWidth: SetBound(2, value.ToInt32()); break;
    case idHeight: SetBound(3, value.ToInt32()); break;
    case idTag: Tag = value; break;
    case idVisible: SetVisible(value.ToBool()); break;
    case idEnabled: SetEnabled(value.ToBool()); break;
    default: TGuiObject::SetPropValue(id, value);
    }
}

}  // namespace tortivane
