// TGuiEdit: a one-line text box with a block caret (tag 0), or a box that captures one
// key for a key binding (tag 1). Other tags draw only the background and ignore input.
#pragma once

#include <string>

#include "gui/GuiControl.h"

namespace tortivane {

class TAsphyreFont;

class TGuiEdit : public TGuiControl {
public:
    explicit TGuiEdit(TGuiControl* parent);

    std::string Text;
    bool ReadOnly = false;
    int32_t TextAdjust = 0;
    int32_t BlinkTicks = 8;
    TGuiFill Selector;
    int32_t MaxLength = 0;  // 0 or less: unlimited
    int32_t TabOrder = 0;

    int32_t Caret = 0;    // characters before the cursor
    int32_t ScrollX = 0;  // pixels the text is shifted left
    int32_t BlinkCount = 0;
    int32_t BoundKey = 0;  // the key a key-capture box holds
    TGuiNotifyEvent OnChange;

    void SetText(const std::string& text);
    void SetMaxLength(int32_t n);
    void SetTabOrder(int32_t n);
    void FocusNextByTabOrder();

    // The cell of character i in the box's own coordinates; after the last character a
    // block half as wide as the box is high. All zero without a font.
    TGuiRect CharRect(int32_t i) const;
    void SetScrollX(int32_t v);
    void ShowRight(int32_t i);
    void ShowLeft(int32_t i);
    bool CaretHidden() const;
    bool SelectorOn() const { return BlinkTicks == 0 || (BlinkCount / BlinkTicks) % 2 == 0; }

    // The name of a bindable key as a key-capture box shows it; empty when not bindable.
    static std::string KeyName(int32_t code);

    void Tick() override { ++BlinkCount; }
    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;
    void KeyEvent(uint8_t key, TKeyKind kind, uint8_t shift) override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
    TGuiFill* GetPropFill(int32_t id) override;
    void AssignPropFill(int32_t id, const TGuiFill& source) override;

private:
    TAsphyreFont* ListFont() const;
    int32_t Width(const std::string& text) const;
    void Changed();
    void InsertAtCaret(const std::string& text);
    void TextKey(uint8_t key, TKeyKind kind, uint8_t shift);
    void CaptureKey(uint8_t key, TKeyKind kind);
    void Paste();
    void PlaceCaret(TGuiPoint point);
    void RepickParentFocus();
    void ReleaseBoundKey();
    void TakeBoundKey();
    void PaintText(const TGuiRect& r);
    void PaintCapture(const TGuiRect& r);
    // The clip for the text: r inset by 2 within the visible rectangle; false when empty.
    bool TextClip(const TGuiRect& r, TIntRect& clip) const;
    int32_t TextTop(const TGuiRect& r, TAsphyreFont& font) const;
};

}  // namespace tortivane
