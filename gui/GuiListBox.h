// TGuiListBox: a list of strings with a selection and its own scroll bar. Tag 0 draws
// with fills; tags 1 and 2 use pictures of the image list as a skin.
#pragma once

#include <string>
#include <vector>

#include "gui/GuiControl.h"
#include "gui/GuiScrollBar.h"

namespace tortivane {

class TGuiListBox : public TGuiControl {
public:
    explicit TGuiListBox(TGuiControl* parent);

    std::vector<std::string> Items{"Item 1", "Item 2", "Item 3"};
    int32_t ItemSize = 18;
    TGuiFill Indexed;
    int32_t ItemIndex = -1;
    int32_t TextAdjust = 0;
    TGuiFont IndexedFont;
    uint32_t BorderColor = 0xFFB99D7F;

    TGuiScroll* Scroll = nullptr;  // a child of the list
    int32_t TopIndex = 0;
    int32_t HoverIndex = -1;
    TGuiNotifyEvent OnChange;
    // Set by the game only: an item wider than its row is drawn smaller, in the same face,
    // so that it shows whole (names of broad letters).
    bool FitItems = false;

    int32_t ItemCount() const { return int32_t(Items.size()); }
    // Rows that fit, at most the item count.
    int32_t VisibleRows() const;
    // "Items" as one text: the strings joined by line breaks, and back.
    std::string ItemsText() const;
    void SetItemsText(const std::string& text);
    // Scroll bar size, visibility, skin, step and page; the first item shown.
    void Layout();

    void Paint() override;
    void MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t shift) override;

    void DescribeProperties() override;
    TGuiVariant GetPropValue(int32_t id) override;
    void SetPropValue(int32_t id, const TGuiVariant& value) override;
    TGuiFill* GetPropFill(int32_t id) override;
    void AssignPropFill(int32_t id, const TGuiFill& source) override;
    TGuiFont* GetPropFont(int32_t id) override;
    void AssignPropFont(int32_t id, const TGuiFont& source) override;

private:
    int32_t ScrollWidth() const { return Scroll->BoundsRect.Width(); }
    void PaintItem(int32_t index, const TGuiRect& q, int32_t tag);
};

}  // namespace tortivane
