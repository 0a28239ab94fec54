/*
 * Draws a scrolling list of text rows, follows the row under the pointer and the chosen one, and
 * publishes its settings as named properties. Paint runs Layout first, which turns the scroll
 * bar's Position into TopIndex, and PaintItem then draws the rows from TopIndex on. MouseEvent
 * uses the same TopIndex to turn a pointer height into an item, so it works from the last layout.
 * ItemIndex and HoverIndex are item numbers, not row numbers, with -1 for none.
 */
#include "gui/GuiListBox.h"

#include <algorithm>

#include "shell/platform/Fonts.h"
#include "shell/platform/Images.h"

namespace tortivane {

namespace {

// These numbers start at idClassFirst, as in other controls, so an id has a meaning only together
// with the class that described it.
enum : int32_t {
    idItems = idClassFirst, idItemSize, idIndexed, idItemIndex, idTextAdjust, idIndexedFont, idBorderColor,
    idScrollButton, idScrollFill, idScrollPressed, idScrollArrow,
};

constexpr int32_t RowImage = 20;        // tag 2: the row, drawn at both ends
constexpr int32_t RowHoverImage = 19;   // tag 2: the marks of the row under the pointer
constexpr int32_t RowImageSpan = 235;   // tag 2: from the row's left image to its right one
constexpr int32_t RowEndWidth = 30;     // tag 2: the row end picture's width

// The width a text centred in a sweet row may take without touching the row ends.
int32_t SweetRowRoom(int32_t rowWidth) {
    // The text is centred, so the nearer row end limits both halves. For a row 266 wide the centre
    // is 133, the halves are 103 and 102, and the room is 2 * 102 - 8 = 196.
    const int32_t centre = RoundEven(rowWidth / 2.0);
    return 2 * std::min(centre - RowEndWidth, RowImageSpan - centre) - 8;
}
constexpr uint32_t RowSelectedColor = 0x5C27D9F2;

bool HasAlpha(uint32_t color) { return (color >> 24) != 0; }

// Draws at the picture's own size, less heightCut at the bottom; an index without an image draws
// nothing.
void DrawOwnSize(int32_t index, int pattern, int32_t x, int32_t y, int32_t heightCut = 0) {
    if (TAsphyreImage* image = GuiImage(index))
        GuiDrawImage(index, pattern, float(x), float(y), float(image->VisibleWidth()),
                     float(image->VisibleHeight() - heightCut), SameColor4(0xFFFFFFFF));
}

}  // namespace

TGuiListBox::TGuiListBox(TGuiControl* parent) : TGuiControl(parent) {
    Indexed = MakeFill(true, 0xFFE7C3AE);
    IndexedFont.SetColors(0xFFC65B1F);
    SetBound(2, 200);
    SetBound(3, 150);
    Bkgrnd = MakeFill(true, 0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF);
    Selected = MakeFill(true, 0xFFF7DFD6);
    Font.SetColors(0xFFC56A31);
    DisabledFont.SetColors(0xFF5F6B70);
    // MouseEvent, Layout and the Scroll properties use this pointer without a check, so it must be
    // set for the whole life of the list.
    Scroll = CreateGuiControl<TGuiScroll>(this);
    Scroll->Position = 1.0;
    // Once the pointer is on the bar no row is under it, so the highlight is dropped here.
    Scroll->OnMouseEnter = [this](TGuiControl*) { HoverIndex = -1; };
}

int32_t TGuiListBox::VisibleRows() const {
    // Guards the division below and the one in Layout's callers: a zero or negative row height
    // shows no rows.
    if (ItemSize <= 0) return 0;
    // Two pixels go to the top and bottom frame lines. At height 150 and ItemSize 18 that is 148 /
    // 18 = 8 whole rows, or 3 when there are only 3 items.
    return std::clamp((BoundsRect.Height() - 2) / ItemSize, 0, ItemCount());
}

std::string TGuiListBox::ItemsText() const {
    std::string text;
    for (size_t i = 0; i < Items.size(); ++i) {
        if (i > 0) text += "\r\n";
        text += Items[i];
    }
    return text;
}

// Accepts CR LF, a lone CR or a lone LF as a break. An empty line between breaks becomes an empty
// item, but a break at the very end adds none: "a", CR LF, CR LF, "b" gives three items, while
// "a", CR LF gives one. ItemIndex is left alone; Paint drops it if it no longer fits.
void TGuiListBox::SetItemsText(const std::string& text) {
    Items.clear();
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string::npos) end = text.size();
        Items.push_back(text.substr(start, end - start));
        // Steps over the LF of a CR LF pair, which would otherwise count as a second break and add
        // an empty item.
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
        start = end + 1;
    }
}

void TGuiListBox::Layout() {
    const int32_t tag = TagOrZero();
    if (tag == 0) {
        Scroll->SetBound(2, 16);
    } else if (tag == 1) {
        // With this tag the fill's first colour is not a colour but the number of the track
        // picture, whose width the bar takes.
        if (TAsphyreImage* track = GuiImage(int32_t(Scroll->TrackFill.Color(0))))
            Scroll->SetBound(2, track->VisibleWidth());
    }
    // VisibleRows depends on the height only, so showing or hiding the bar cannot change the count
    // it was decided from.
    const int32_t visible = VisibleRows();
    Scroll->SetVisible(visible < ItemCount());
    if (tag == 1 || tag == 2) Scroll->Tag = Tag;
    else if (tag == 0) Scroll->DrawFx = DrawFx;
    if (Scroll->Visible) {
        // The bar is visible only when items are left over, so d is at least 1 and the divisions
        // are defined. With 20 items and 8 rows d is 12, a step moves one item, a page four, and
        // Position 0.5 gives TopIndex 6.
        const int32_t d = ItemCount() - visible;
        Scroll->Step = 1.0 / d;
        Scroll->Page = 4.0 / d;
        TopIndex = RoundEven(d * Scroll->Position);
    }
    // Also when the bar has gone: a list that shrank starts at its first item again.
    if (int64_t(TopIndex) + visible > ItemCount()) TopIndex = std::max(ItemCount() - visible, 0);
    if (TopIndex < 0) TopIndex = 0;
}

void TGuiListBox::Paint() {
    const int32_t tag = TagOrZero();
    if (tag < 0 || tag > 2) return;
    Layout();
    const TGuiRect r = AbsoluteRect();
    TGuiRect area = r;
    // The rows' area overlaps the bar by one pixel, so the two meet without a gap.
    if (Scroll->Visible) area.Right = r.Right - ScrollWidth() + 1;

    const bool framed = HasAlpha(BorderColor);
    if (tag == 0) {
        if (Bkgrnd.Visible) GuiFillRect(area, Bkgrnd.Colors, DrawFx);
        if (framed) GuiFrameRect(area, SameColor4(BorderColor), DrawFx);
    } else if (tag == 1) {
        DrawOwnSize(int32_t(Bkgrnd.Color(0)), 0, area.Left, area.Top);
        if (framed) GuiFrameRect(area, SameColor4(BorderColor), DrawFx);
    }

    // The items may have been replaced by fewer ones since the selection was made; a stale index
    // is cleared before any row is compared with it.
    if (ItemIndex >= ItemCount()) ItemIndex = -1;
    const int32_t visible = VisibleRows();
    // With fills a row reaches one pixel into the next. PaintItem insets it by one on each side,
    // so at ItemSize 18 the highlight is 17 high and one pixel stays free between rows.
    const int32_t height = tag == 0 ? ItemSize + 1 : ItemSize;
    for (int32_t i = 0; i < visible && TopIndex + i < ItemCount(); ++i) {
        const int32_t top = area.Top + 1 + i * ItemSize;
        PaintItem(TopIndex + i, TGuiRect{area.Left + 1, top, area.Left + 1 + area.Width() - 2, top + height}, tag);
    }

    // Keeps the bar at the right edge over the full height, using the width Layout has set. Moving
    // by bound 0 keeps that width. With tag 2 the bar's place is left as it was set elsewhere.
    if (tag == 0 || tag == 1) {
        Scroll->SetBound(0, BoundsRect.Width() - ScrollWidth());
        Scroll->SetBound(1, 0);
        Scroll->SetBound(3, BoundsRect.Height());
    }
}

void TGuiListBox::PaintItem(int32_t index, const TGuiRect& q, int32_t tag) {
    const bool selected = index == ItemIndex, hovered = index == HoverIndex;
    // The pointer's highlight takes the place of the selection's, so a row that is both selected
    // and hovered gets only the hover look.
    const bool showSelected = selected && !hovered && Selected.Visible;
    const bool showHover = hovered && Enabled && Indexed.Visible;
    const TGuiRect inner = q.Inset(1, 1);
    if (tag == 0) {
        const TGuiFill* fill = showSelected ? &Selected : showHover ? &Indexed : nullptr;
        if (fill != nullptr) {
            GuiFillRect(inner, fill->Colors, DrawFx);
            if (HasAlpha(BorderColor)) GuiFrameRect(inner, SameColor4(BorderColor), DrawFx);
        }
    } else if (tag == 1) {
        const int pattern = Scroll->Visible ? 1 : 0;
        if (showSelected) DrawOwnSize(int32_t(Indexed.Color(0)), pattern, inner.Left, inner.Top);
        if (showHover) DrawOwnSize(int32_t(Selected.Color(0)), pattern, inner.Left, inner.Top);
    } else {
        DrawOwnSize(RowImage, 0, q.Left, q.Top, 1);
        DrawOwnSize(RowImage, 0, q.Left + RowImageSpan, q.Top, 1);
        if (showSelected) GuiFillRect(TGuiRect{q.Left + 30, q.Top, q.Right - 30, q.Bottom}, SameColor4(RowSelectedColor), fxBlend);
        if (showHover) {
            DrawOwnSize(RowHoverImage, 0, q.Left + 2, q.Top + 1);
            DrawOwnSize(RowHoverImage, 0, q.Left + RowImageSpan + 2, q.Top + 1);
        }
    }
    // A copy, because FitItems may reduce Scale below; the control's own fonts must keep their
    // size for the other rows.
    TGuiFont font = !Enabled ? DisabledFont : hovered ? IndexedFont : Font;
    TAsphyreFont* listFont = font.Apply();
    if (listFont == nullptr) return;
    const std::string& text = Items[size_t(index)];
    if (FitItems) {
        const int32_t room = tag == 2 ? SweetRowRoom(q.Width()) : q.Width() - 8;
        const double fit = FitScale(listFont->TextWidth(text), room);
        // Fitting only shrinks. The font is applied again so that the centring below measures the
        // text at the size it will be drawn.
        if (fit < 1) {
            font.Scale *= fit;
            listFont = font.Apply();
        }
    }
    // Half the text width is taken off the row's centre: in a row 266 wide, a text of 100 starts
    // at 133 - 50 = 83.
    const int32_t x = q.Left + RoundEven(q.Width() / 2.0) - RoundEven(listFont->TextWidth(text) / 2.0);
    const int32_t y = q.Top + (q.Height() - listFont->TextHeight(text)) / 2 + TextAdjust;
    font.TextOut(text, float(x), float(y));
}

void TGuiListBox::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t) {
    const TGuiRect r = AbsoluteRect();
    HoverIndex = -1;
    if (ItemSize > 0) {
        // Undoes the row placement in Paint, including the one-pixel frame. With ItemSize 18 and
        // TopIndex 6, a point 40 below the top gives 39 / 18 = 2, so item 8. A row past the last
        // item leaves HoverIndex at -1.
        const int64_t row = (int64_t(point.Y) - r.Top - 1) / ItemSize + TopIndex;
        if (row >= 0 && row < ItemCount()) HoverIndex = int32_t(row);
    }
    // OnChange runs on a press on any item, also the one already selected, and sees the new
    // ItemIndex.
    if (kind == mkDown && button == mbLeft && HoverIndex != -1) {
        ItemIndex = HoverIndex;
        if (OnChange) OnChange(this);
    }
    // Comes after the press, which needs HoverIndex, and reads Enabled after the handler, so a
    // list disabled in OnChange shows no hover.
    if (kind == mkLeave || !Enabled) HoverIndex = -1;
}

void TGuiListBox::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiListBox";
    ClassDescription = "TGuiListBox is a simple set of multiple selectable strings";
    AddStdProperty("bkgrnd");
    AddStdProperty("selected");
    AddStdProperty("font");
    AddProperty("Items", pkStrings, "The strings, one per line", idItems);
    AddProperty("ItemSize", pkInteger, "The height of one item in pixels", idItemSize);
    AddProperty("Indexed", pkFill, "The fill of the item under the pointer", idIndexed);
    AddProperty("ItemIndex", pkInteger, "The selected item, -1 for none", idItemIndex);
    AddProperty("TextAdjust", pkInteger, "Vertical offset of the item texts", idTextAdjust);
    AddProperty("IndexedFont", pkFont, "The font of the item under the pointer", idIndexedFont);
    AddProperty("BorderColor", pkColor, "The colour of the frames", idBorderColor);
    AddProperty("ScrollButton", pkFill, "The scroll bar's button fill", idScrollButton);
    AddProperty("ScrollFill", pkFill, "The scroll bar's track fill", idScrollFill);
    AddProperty("ScrollPressed", pkFill, "The scroll bar's pressed-button fill", idScrollPressed);
    AddProperty("ScrollArrow", pkColor, "The scroll bar's arrow colour", idScrollArrow);
}

TGuiVariant TGuiListBox::GetPropValue(int32_t id) {
    switch (id) {
    case idItems: return TGuiVariant::Text(ItemsText());
    case idItemSize: return TGuiVariant::Int(ItemSize);
    case idItemIndex: return TGuiVariant::Int(ItemIndex);
    case idTextAdjust: return TGuiVariant::Int(TextAdjust);
    case idBorderColor: return TGuiVariant::UInt(BorderColor);
    case idScrollArrow: return TGuiVariant::UInt(Scroll->ArrowColor);
    default: return TGuiControl::GetPropValue(id);
    }
}

void TGuiListBox::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    case idItems: SetItemsText(value.ToText()); break;
    case idItemSize: ItemSize = value.ToInt32(); break;
    // Stored unchecked, so the index may be set before the items it refers to; Paint clears one
    // that is too high.
    case idItemIndex: ItemIndex = value.ToInt32(); break;
    case idTextAdjust: TextAdjust = value.ToInt32(); break;
    case idBorderColor:
        BorderColor = value.ToColor();
        // The bar has its own frame colour, which has to follow the list's.
        Scroll->FrameColor = BorderColor;
        break;
    case idScrollArrow: Scroll->ArrowColor = value.ToColor(); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

TGuiFill* TGuiListBox::GetPropFill(int32_t id) {
    switch (id) {
    case idIndexed: return &Indexed;
    case idScrollButton: return &Scroll->ButtonFill;
    case idScrollFill: return &Scroll->TrackFill;
    case idScrollPressed: return &Scroll->PressedFill;
    default: return TGuiControl::GetPropFill(id);
    }
}

void TGuiListBox::AssignPropFill(int32_t id, const TGuiFill& source) {
    // These ids are the ones GetPropFill answers with a fill, so the result is not null. A new
    // fill property must be added in both places.
    if (id == idIndexed || id == idScrollButton || id == idScrollFill || id == idScrollPressed) *GetPropFill(id) = source;
    else TGuiControl::AssignPropFill(id, source);
}

TGuiFont* TGuiListBox::GetPropFont(int32_t id) {
    return id == idIndexedFont ? &IndexedFont : TGuiControl::GetPropFont(id);
}

void TGuiListBox::AssignPropFont(int32_t id, const TGuiFont& source) {
    if (id == idIndexedFont) IndexedFont = source;
    else TGuiControl::AssignPropFont(id, source);
}

}  // namespace tortivane
