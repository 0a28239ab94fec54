// TGuiObject (a table of named properties) and TGuiComponent (bounds, tag, visibility).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "gui/GuiTypes.h"

namespace tortivane {

class TGuiStreamReader;

class TGuiObject {
public:
    TGuiObject() = default;
    virtual ~TGuiObject() = default;
    TGuiObject(const TGuiObject&) = delete;
    TGuiObject& operator=(const TGuiObject&) = delete;

    std::string ClassTitle = "TGuiObject";
    std::string ClassDescription = "Unknown TGuiObject-compliant";

    // The property table, base properties first. It depends only on the class, so the
    // most-derived DescribeProperties builds it once per class, on first use, and every
    // instance shares it: a screen file makes hundreds of controls.
    const std::vector<TPropertyRec>& Properties();

    int32_t AddProperty(const std::string& name, uint8_t kind, const std::string& description, int32_t id);
    // First entry whose name equals `name` ignoring ASCII letter case; -1 when none.
    int32_t IndexOfProperty(const std::string& name);
    // Nothing when the name is unknown; a value that does not convert throws EGuiConvertError.
    void SetPropertyByName(const std::string& name, const TGuiVariant& value);
    // false when the name is unknown (value then untouched).
    bool GetPropertyByName(const std::string& name, TGuiVariant& value);
    TGuiFill* FillByName(const std::string& name);
    TGuiFont* FontByName(const std::string& name);
    // One property block of a GUI stream (GuiStream.cpp).
    void ReadProperties(TGuiStreamReader& stream);

    virtual void DescribeProperties();
    virtual TGuiVariant GetPropValue(int32_t id);
    virtual void SetPropValue(int32_t id, const TGuiVariant& value);
    virtual TGuiFill* GetPropFill(int32_t id);
    virtual void AssignPropFill(int32_t id, const TGuiFill& source);
    virtual TGuiFont* GetPropFont(int32_t id);
    virtual void AssignPropFont(int32_t id, const TGuiFont& source);

private:
    std::vector<TPropertyRec> properties_;  // filled by AddProperty while describing
    const std::vector<TPropertyRec>* table_ = nullptr;
};

class TGuiComponent;
using TGuiComponentEvent = std::function<void(TGuiComponent* sender)>;

// Property identifiers of the base classes.
enum : int32_t {
    idLeft = 0x70000, idTop, idWidth, idHeight, idTag, idVisible, idEnabled,
    idName = 0x80000, idDrawFx, idFont, idBkgrnd, idBorder, idSelected, idDisabledFont,
    idClassFirst = 0xA000,  // each control's own properties count on from here
};

class TGuiComponent : public TGuiObject {
public:
    TGuiRect BoundsRect;
    TGuiVariant Tag = TGuiVariant::Int(0);
    bool Visible = true;
    bool Enabled = true;
    TGuiComponentEvent OnShow;
    TGuiComponentEvent OnHide;

    // 2 Width, 3 Height, anything else 0.
    int32_t GetBound(int index) const;
    // 0 Left and 1 Top move (size kept); 2 Width and 3 Height resize.
    void SetBound(int index, int32_t value);
    void SetVisible(bool flag);
    void SetEnabled(bool flag);
    // The tag as an integer; false when it holds none.
    bool TagInt(int32_t& value) const { return Tag.TryInt32(value); }
    // The tag as an integer, 0 when it holds none.
    int32_t TagOrZero() const;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;

protected:
    virtual void AdjustBounds(TGuiRect& rect) {}
    virtual void DoShow() {}
    virtual void DoHide() {}
    virtual void DoEnable() {}
    virtual void DoDisable() {}
};

}  // namespace tortivane
