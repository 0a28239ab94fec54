// TGuiButton: an image button with a caption, the game's main control.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TGuiButton : public TGuiControl {
public:
    explicit TGuiButton(TGuiControl* parent);

    TGuiFill OutFill;  // stored, not drawn
    std::string Caption = "Button1";
    int32_t ImageIndex = -1;
    int32_t NormalGlyph = 0;
    int32_t DisabledGlyph = 1;  // shown while the pointer is over the enabled button
    int32_t ClickedGlyph = 0;
    int32_t GlyphSpacer = 4;    // stored, no effect
    int32_t GlyphWidth = 18;    // stored, no effect
    int32_t GlyphHeight = 18;   // stored, no effect
    uint8_t GlyphPosition = 0;  // stored, no effect

    // Set by the button itself or by the game; the GUI file cannot set them.
    bool Pressed = false;
    bool DimSwitch = false;
    uint8_t DimAmount = 0;
    bool AlphaOverride = false;
    int32_t OverrideAlpha = 0;

    // The image drawn three pixels below and right of a glyph; -1 for glyphs without one.
    static int32_t ShadowImageOf(int32_t glyphImage);

    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
    TGuiFill* GetPropFill(int32_t id) override;
    void AssignPropFill(int32_t id, const TGuiFill& source) override;
};

}  // namespace tortivane
