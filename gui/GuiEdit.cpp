/*
 * A one-line edit box whose Tag chooses its mode: free text or the capture of a single key, while
 * other tags only paint the background. Text is handled byte by byte, Caret is an index from 0 to
 * its length, and ScrollX is the number of pixels the text is shifted left. Edits and caret moves
 * change those values first, then scroll if the caret cell is cut off, and only then raise
 * OnChange. Capture boxes also share the key sets in GuiEnvironment(), where a set bit means that
 * the key is still free.
 */
#include "gui/GuiEdit.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"

namespace tortivane {

namespace {

// The class's own ids count on from idClassFirst; the property methods below handle them and pass
// other ids to TGuiControl.
enum : int32_t { idText = idClassFirst, idReadOnly, idTextAdjust, idBlinkTicks, idSelector, idMaxLength, idTabOrder };

constexpr int32_t TagText = 0, TagKeyCapture = 1;

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Must name the same codes as the cases of KeyName. It also decides which of the two shared sets a
// bound key belongs to.
bool IsSpecialKeyCode(int32_t code) {
    return code == 9 || code == 16 || code == 17 || (code >= 32 && code <= 40) || code == 45 || code == 46;
}

// ' * + , - . / 0-9 ; = A-Z [ \ ] `
bool IsPrintableBindable(char c) {
    // Lower case letters are not included, so callers convert with UpperAscii first.
    return c == '\'' || (c >= '*' && c <= '9') || c == ';' || c == '=' || (c >= 'A' && c <= ']') || c == '`';
}

// Without the cast, letters above 127 would be negative where char is signed and would count as
// blank.
bool IsBlank(char c) { return uint8_t(c) <= 32; }

// The filter for typed and pasted characters. If the environment gives no set, everything from the
// space upwards is accepted.
bool AcceptsNameChar(uint8_t c) {
    const TCharSet* chars = GuiEnvironment().nameChars;
    return chars != nullptr ? chars->test(c) : c >= 32;
}

}  // namespace

TGuiEdit::TGuiEdit(TGuiControl* parent) : TGuiControl(parent) {
    Selector = MakeFill(true, 0x80D67563);
    SetBound(2, 100);
    SetBound(3, 20);
    Bkgrnd = MakeFill(true, 0xFFF3E7E4, 0xFFF5E4DF, 0xFFFFF3EF, 0xFFFFFFFF);
    Border = MakeFill(true, 0xFFB99D7F);
    Font.SetColors(0xFFC56A31);
    DisabledFont.SetColors(0xFF5F6B70);
    // A new box goes after the boxes already there in the Tab order.
    TabOrder = 0;
    if (Parent != nullptr) {
        // Ends one above the highest order found: siblings with 0, 1 and 4 give 5. The base
        // constructor has already put this box in the list, hence the test against this.
        for (TGuiControl* child : Parent->Controls) {
            const auto* sibling = dynamic_cast<const TGuiEdit*>(child);
            if (sibling != nullptr && sibling != this && sibling->TabOrder >= TabOrder)
                TabOrder = WrapAdd(sibling->TabOrder, 1);
        }
    }
}

// Follows Enabled, so a disabled box is measured in DisabledFont. It may return nullptr, which
// callers check.
TAsphyreFont* TGuiEdit::ListFont() const { return TextFont().Apply(); }

int32_t TGuiEdit::Width(const std::string& text) const {
    const TAsphyreFont* font = ListFont();
    return font != nullptr ? font->TextWidth(text) : 0;
}

void TGuiEdit::Changed() {
    if (OnChange) OnChange(this);
}

// --- geometry ---------------------------------------------------------------------------------

TGuiRect TGuiEdit::CharRect(int32_t i) const {
    // The cell of character i before scrolling, relative to the box. The index equal to the length
    // is valid and gives the caret cell behind the text, half as wide as the box is high. Example:
    // height 20, text A 7 pixels wide, no interleave: cell 0 spans 2 to 9, cell 1 spans 9 to 19,
    // both from 2 to 18 vertically.
    const TAsphyreFont* font = ListFont();
    if (font == nullptr) return {};
    const int32_t length = int32_t(Text.size());
    i = std::clamp(i, 0, length);
    const int32_t h = BoundsRect.Height();
    TGuiRect rect;
    rect.Left = font->TextWidth(Text.substr(0, size_t(i))) + 2;
    if (i < length) rect.Right = RoundEven(font->TextWidth(Text.substr(0, size_t(i) + 1)) - TextFont().Interleave) + 2;
    else rect.Right = h / 2 + font->TextWidth(Text.substr(0, size_t(i))) + 2;
    rect.Top = 2;
    rect.Bottom = h - 2;
    return rect;
}

void TGuiEdit::SetScrollX(int32_t v) {
    // The furthest useful scroll: text, the caret cell behind it and 4 pixels of margin, less the
    // box width. Text 150, height 20 and width 100 give 64. Sums are in 64 bits so that they
    // cannot overflow.
    const int64_t limit = int64_t(Width(Text)) + BoundsRect.Height() / 2 + 4 - BoundsRect.Width();
    // The upper limit is negative when the text fits, so the cut at 0 has to come last.
    ScrollX = int32_t(std::max<int64_t>(std::min<int64_t>(v, limit), 0));
}

void TGuiEdit::ShowRight(int32_t i) {
    const TGuiRect c = CharRect(i);
    // An empty rectangle means that there is no font to measure with, and the scroll stays as it
    // is.
    if (c == TGuiRect{}) return;
    // Puts the right edge of the cell 2 pixels inside the right edge of the box.
    SetScrollX(c.Right - BoundsRect.Width() + 2);
}

void TGuiEdit::ShowLeft(int32_t i) {
    const TGuiRect c = CharRect(i);
    if (c == TGuiRect{}) return;
    SetScrollX(c.Left - 2);
}

bool TGuiEdit::CaretHidden() const {
    // Compares the width of the caret cell with what remains of it inside the box, so a partly cut
    // cell counts as hidden. In a box from 0 to 100, a cell from 95 to 105 keeps 5 of 10 pixels
    // and is hidden.
    const TGuiRect r = AbsoluteRect();
    const TGuiRect c = CharRect(Caret);
    const int64_t left = int64_t(c.Left) + r.Left - ScrollX, right = int64_t(c.Right) + r.Left - ScrollX;
    const int64_t clippedLeft = std::max<int64_t>(left, r.Left), clippedRight = std::min<int64_t>(right, r.Right);
    return clippedRight - clippedLeft < right - left;
}

// --- text -------------------------------------------------------------------------------------

void TGuiEdit::SetText(const std::string& text) {
    // Compared before the new text is stored, and as passed in, ahead of the cut to MaxLength.
    const bool differs = text != Text;
    Text = text;
    if (MaxLength > 0 && Text.size() > size_t(MaxLength)) Text.resize(size_t(MaxLength));
    Caret = int32_t(Text.size());
    if (CaretHidden()) ShowRight(Caret);
    // Raised last, so a handler finds the caret and the scroll already matching the new text.
    if (differs) Changed();
}

// Zero or less means no limit. Text that is too long is cut without raising OnChange, and the
// caret is pulled back into it.
void TGuiEdit::SetMaxLength(int32_t n) {
    MaxLength = n;
    if (n > 0 && Text.size() > size_t(n)) Text.resize(size_t(n));
    Caret = std::clamp(Caret, 0, int32_t(Text.size()));
}

// Keeps orders distinct by pushing the sibling that holds n one up, which may push the next in
// turn. With A 0, B 1, C 2, setting C to 0 moves A to 1 and then B to 2. The own order is set
// before the loop because the nested calls compare against it.
void TGuiEdit::SetTabOrder(int32_t n) {
    TabOrder = n;
    if (Parent == nullptr) return;
    for (size_t i = Parent->Controls.size(); i-- > 0;) {
        if (i >= Parent->Controls.size()) continue;
        auto* sibling = dynamic_cast<TGuiEdit*>(Parent->Controls[i]);
        if (sibling != nullptr && sibling != this && sibling->TabOrder == n) sibling->SetTabOrder(WrapAdd(n, 1));
    }
}

// Finds the sibling box with the smallest higher order and otherwise wraps to the lowest. With
// orders 0, 3 and 7, Tab leads from 3 to 7 and from 7 to 0. Differences are taken in 64 bits so
// that extreme orders do not overflow.
void TGuiEdit::FocusNextByTabOrder() {
    if (Parent == nullptr) return;
    TGuiEdit* next = nullptr;
    int64_t nearest = std::numeric_limits<int64_t>::max();
    TGuiEdit* first = nullptr;
    for (TGuiControl* child : Parent->Controls) {
        auto* box = dynamic_cast<TGuiEdit*>(child);
        if (box == nullptr) continue;
        if (first == nullptr || box->TabOrder < first->TabOrder) first = box;
        const int64_t difference = int64_t(box->TabOrder) - TabOrder;
        if (box != this && difference > 0 && difference < nearest) {
            nearest = difference;
            next = box;
        }
    }
    if (next == nullptr) next = first;
    if (next != nullptr) next->SetFocus();
}

// Leaves the caret behind the inserted text. It neither checks MaxLength nor scrolls nor raises
// OnChange; that is up to the caller.
void TGuiEdit::InsertAtCaret(const std::string& text) {
    Caret = std::clamp(Caret, 0, int32_t(Text.size()));
    Text.insert(size_t(Caret), text);
    Caret += int32_t(text.size());
}

void TGuiEdit::Paste() {
    const auto& source = GuiEnvironment().clipboardText;
    std::string text = source ? source() : std::string();
    const auto begin = std::find_if_not(text.begin(), text.end(), IsBlank);
    // The backward search stops at begin, so a text of nothing but blanks gives an empty range.
    const auto end = std::find_if_not(text.rbegin(), std::string::reverse_iterator(begin), IsBlank).base();
    std::string accepted;
    for (auto it = begin; it < end; ++it)
        if (AcceptsNameChar(uint8_t(*it))) accepted += *it;
    InsertAtCaret(accepted);
    // The cut takes the end of the whole text, not of the pasted part: pasting XY at caret 1 of
    // abcd with MaxLength 5 gives aXYbc, with the caret at 3.
    if (MaxLength > 0 && Text.size() > size_t(MaxLength)) Text.resize(size_t(MaxLength));
    Caret = std::min(Caret, int32_t(Text.size()));
    if (CaretHidden()) ShowRight(Caret);
    Changed();
}

// --- keys -------------------------------------------------------------------------------------

void TGuiEdit::KeyEvent(uint8_t key, TKeyKind kind, uint8_t shift) {
    switch (TagOrZero()) {
    case TagText: TextKey(key, kind, shift); break;
    case TagKeyCapture: CaptureKey(key, kind); break;
    default: break;
    }
}

void TGuiEdit::TextKey(uint8_t key, TKeyKind kind, uint8_t shift) {
    const int32_t length = int32_t(Text.size());
    // The cases below use the caret as an index into Text, so it is brought into range first.
    Caret = std::clamp(Caret, 0, length);
    if (kind == kkChar) {
        if (ReadOnly) return;
        // Tab arrives as a character and moves the focus instead of being inserted.
        if (key == 9) {
            FocusNextByTabOrder();
        } else if (AcceptsNameChar(key) && (MaxLength <= 0 || length < MaxLength)) {
            InsertAtCaret(std::string(1, char(key)));
            if (CaretHidden()) ShowRight(Caret);
            Changed();
        }
        return;
    }
    if (kind != kkDown) return;
    switch (key) {
    case 8:  // Backspace
        if (ReadOnly) return;
        if (Caret > 0) {
            Text.erase(size_t(Caret) - 1, 1);
            --Caret;
        }
        // The caret moved left and the text became shorter, so the scroll may need to follow.
        if (CaretHidden()) ShowRight(Caret);
        Changed();
        break;
    case 35:  // End
        Caret = length;
        if (CaretHidden()) ShowRight(Caret);
        break;
    case 36:  // Home
        Caret = 0;
        if (CaretHidden()) ShowLeft(Caret);
        break;
    case 37:  // Left
        if (Caret > 0) --Caret;
        if (CaretHidden()) ShowLeft(Caret);
        break;
    case 39:  // Right
        if (Caret < length) ++Caret;
        if (CaretHidden()) ShowRight(Caret);
        break;
    case 46:  // Delete
        if (ReadOnly) return;
        // The caret stays in place, as the following characters move up to it.
        if (Caret < length) Text.erase(size_t(Caret), 1);
        Changed();
        break;
    case 86:  // V
        // Only with Ctrl held; a plain V comes as a character event and is typed as usual.
        if ((shift & ssCtrl) != 0 && !ReadOnly) Paste();
        break;
    default:
        break;
    }
}

// The text that a capture box shows for a code: a word for special keys, otherwise the upper case
// character. Code 97 gives A. Codes outside 0 to 255 and those that cannot be bound give an empty
// string.
std::string TGuiEdit::KeyName(int32_t code) {
    switch (code) {
    case 9: return "Tab";
    case 16: return "Shift";
    case 17: return "Ctrl";
    case 32: return "Space";
    case 33: return "PageUp";
    case 34: return "PageDown";
    case 35: return "End";
    case 36: return "Home";
    case 37: return "Left";
    case 38: return "Up";
    case 39: return "Right";
    case 40: return "Down";
    case 45: return "Insert";
    case 46: return "Delete";
    default: break;
    }
    if (code < 0 || code > 255) return {};
    const char upper = UpperAscii(char(code));
    return IsPrintableBindable(upper) ? std::string(1, upper) : std::string();
}

// Moves the parent's focus on, as hiding and showing this box would.
void TGuiEdit::RepickParentFocus() {
    // DoHide lets the parent pick its first visible and enabled child if this box had the focus.
    // Visible itself is not touched.
    TGuiControl::DoHide();
    TGuiControl::DoShow();
}

// Special keys are taken from key-down events and printable ones from character events. Only a key
// whose bit is still set is accepted, and the bit is then cleared so that no other box can bind
// the same key. Typing a with 65 free stores 65, shows A and clears bit 65.
void TGuiEdit::CaptureKey(uint8_t key, TKeyKind kind) {
    TBindableKeys* keys = GuiEnvironment().bindableKeys;
    if (keys == nullptr) return;
    if (kind == kkDown && keys->special.test(key)) {
        InsertAtCaret(KeyName(key));
        BoundKey = key;
        keys->special.reset(key);
        RepickParentFocus();
    } else if (kind == kkChar && !ReadOnly) {
        const uint8_t upper = uint8_t(UpperAscii(char(key)));
        if (!keys->printable.test(upper)) return;
        InsertAtCaret(std::string(1, char(upper)));
        Changed();
        keys->printable.reset(upper);
        BoundKey = upper;
        RepickParentFocus();
    }
}

// Makes the key available again when a click starts a new capture. BoundKey keeps its value, so
// PaintCapture can put the old key back if the box loses the focus without a new one. Values
// outside 0 to 255 mean that no key is held.
void TGuiEdit::ReleaseBoundKey() {
    TBindableKeys* keys = GuiEnvironment().bindableKeys;
    if (keys == nullptr || BoundKey < 0 || BoundKey > 255) return;
    if (IsSpecialKeyCode(BoundKey)) {
        keys->special.set(size_t(BoundKey));
    } else {
        const char upper = UpperAscii(char(BoundKey));
        if (IsPrintableBindable(upper)) keys->printable.set(uint8_t(upper));
    }
}

// The counterpart of ReleaseBoundKey: marks the key as used in the set it belongs to.
void TGuiEdit::TakeBoundKey() {
    TBindableKeys* keys = GuiEnvironment().bindableKeys;
    if (keys == nullptr || BoundKey < 0 || BoundKey > 255) return;
    if (IsSpecialKeyCode(BoundKey)) keys->special.reset(size_t(BoundKey));
    else keys->printable.reset(uint8_t(UpperAscii(char(BoundKey))));
}

// --- mouse ------------------------------------------------------------------------------------

void TGuiEdit::PlaceCaret(TGuiPoint point) {
    if (ListFont() == nullptr) return;
    const TGuiPoint p = ScreenToClient(point);
    const int32_t length = int32_t(Text.size());
    // The default when the point is in no cell: behind the last character.
    Caret = length;
    for (int32_t i = 0; i <= length; ++i) {
        // Cells are in unscrolled coordinates, so they are shifted first: with ScrollX 30, a cell
        // from 40 to 48 is tested at 10 to 18. On an edge shared by two cells the left one wins.
        if (CharRect(i).Moved(-ScrollX, 0).ContainsInclusive(p)) {
            Caret = i;
            break;
        }
    }
    if (!CaretHidden()) return;
    // Reveals the cell from the side that was clicked, so the text moves as little as needed
    // there.
    if (p.X < BoundsRect.Width() / 2) ShowLeft(Caret);
    else ShowRight(Caret);
}

void TGuiEdit::MouseEvent(TGuiPoint point, TMouseKind kind, uint8_t button, uint8_t) {
    if (kind != mkDown || button != mbLeft) return;
    switch (TagOrZero()) {
    case TagText:
        PlaceCaret(point);
        break;
    case TagKeyCapture:
        // The old key is freed before the text is cleared, so the same key can be pressed again
        // for this box.
        ReleaseBoundKey();
        SetText("");
        break;
    default:
        break;
    }
}

// --- paint ------------------------------------------------------------------------------------

bool TGuiEdit::TextClip(const TGuiRect& r, TIntRect& clip) const {
    // The area inside the 2 pixel margin that is really visible. If it is empty, clip is left
    // alone and the callers keep the clip they had.
    const TGuiRect area = r.Inset(2, 2).Intersect(VisibleRect());
    if (area.Empty()) return false;
    clip = area.ToIntRect();
    return true;
}

int32_t TGuiEdit::TextTop(const TGuiRect& r, TAsphyreFont& font) const {
    const int32_t th = font.TextHeight(Text);
    // Centres the line: a box 20 high and text 14 high give 3. With a text height of 0 the offset
    // is 0.
    const int32_t dy = th > 0 ? (r.Height() - th) / 2 : 0;
    return r.Top + dy + TextAdjust;
}

// Runs with the clip already set to the visible rectangle by DrawTree.
void TGuiEdit::Paint() {
    const TGuiRect r = AbsoluteRect();
    switch (TagOrZero()) {
    case TagText: PaintText(r); break;
    case TagKeyCapture: PaintCapture(r); break;
    default:
        if (Bkgrnd.Visible) GuiFillRect(r, Bkgrnd.Colors, fxBlend);
        break;
    }
}

void TGuiEdit::PaintText(const TGuiRect& r) {
    if (Bkgrnd.Visible) GuiFillRect(r, Bkgrnd.Colors, fxBlend);
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    if (TAsphyreFont* font = ListFont(); font != nullptr && canvas != nullptr) {
        const TIntRect saved = canvas->ClipRect();
        TIntRect clip;
        if (TextClip(r, clip)) canvas->SetClipRect(clip);
        // The same 2 pixel margin and scroll as in CharRect, so characters are drawn where clicks
        // and the selector expect them.
        TextFont().TextOut(Text, float(r.Left + 2 - ScrollX), float(TextTop(r, *font)));
        // The selector and the frames reach outside the text area, so the narrower clip ends here.
        canvas->SetClipRect(saved);
        if (IsFocused() && Enabled && SelectorOn()) {
            const int32_t caret = std::clamp(Caret, 0, int32_t(Text.size()));
            // Covers the caret cell. For a box at x 100, no scroll or interleave, caret 1 and
            // prefix widths 7 and 15, it runs from 109 to 117. It is cut to the box here because
            // the text clip is no longer active.
            const TGuiRect selector =
                TGuiRect{r.Left + Width(Text.substr(0, size_t(caret))) - ScrollX + 2, r.Top + TextAdjust + 2,
                         CharRect(caret).Right - ScrollX + r.Left, r.Bottom + TextAdjust - 2}
                    .Intersect(r);
            if (!selector.Empty()) GuiFillRect(selector, Selector.Colors, fxBlend);
        }
    }
    // The frames come last so that neither text nor selector covers them: an inner one in the
    // reversed background colours, then the border around it.
    if (Bkgrnd.Visible) GuiFrameRect(r.Inset(1, 1), Bkgrnd.Reversed(), fxBlend);
    if (Border.Visible) GuiFrameRect(r, Border.Colors, fxBlend);
}

void TGuiEdit::PaintCapture(const TGuiRect& r) {
    if (Bkgrnd.Visible) GuiFillRect(r, Bkgrnd.Colors, fxBlend);
    // An empty box without the focus shows its bound key again and takes it out of the free set.
    // This handles both a capture that was given up and a BoundKey set from elsewhere, and it
    // changes state during painting.
    if (!IsFocused() && Text.empty()) {
        SetText(KeyName(BoundKey));
        TakeBoundKey();
    }
    TAsphyreCanvas* canvas = GuiEnvironment().canvas;
    TAsphyreFont* font = Font.Apply();
    if (font == nullptr || canvas == nullptr) return;
    const TIntRect saved = canvas->ClipRect();
    TIntRect clip;
    if (TextClip(r, clip)) canvas->SetClipRect(clip);
    const int32_t th = font->TextHeight(Text);
    const int32_t dy = th > 0 ? (r.Height() - th) / 2 : 0;
    // Centred in floating point, so half pixels are kept: left 100, width 100 and text 30 wide
    // start at 135.
    const float x = float(r.Left - ScrollX) + (float(r.Width()) / 2 - float(font->TextWidth(Text)) / 2);
    Font.TextOut(Text, x, float(r.Top + dy + TextAdjust));
    canvas->SetClipRect(saved);
    if (IsFocused() && Enabled && SelectorOn())
        GuiFillRect(TGuiRect{r.Left + 4, r.Top, r.Right - 4, r.Bottom}, Selector.Colors, fxBlend);
}

// --- properties -------------------------------------------------------------------------------

void TGuiEdit::DescribeProperties() {
    TGuiControl::DescribeProperties();
    ClassTitle = "TGuiEdit";
    ClassDescription = "TGuiEdit is a simple box with editable text.";
    AddStdProperty("bkgrnd");
    AddStdProperty("border");
    AddStdProperty("font");
    AddStdProperty("disabledfont");
    AddProperty("Text", pkString, "The initial text", idText);
    AddProperty("ReadOnly", pkBoolean, "Typing, deleting and pasting are refused", idReadOnly);
    AddProperty("TextAdjust", pkInteger, "Vertical offset of the text and the selector", idTextAdjust);
    AddProperty("BlinkTicks", pkInteger, "Ticks per half period of the selector's blinking", idBlinkTicks);
    AddProperty("Selector", pkFill, "The fill of the block cursor", idSelector);
    AddProperty("MaxLength", pkInteger, "Maximum text length, 0 for unlimited", idMaxLength);
    AddProperty("TabOrder", pkInteger, "Order of the boxes of one parent for the Tab key", idTabOrder);
}

TGuiVariant TGuiEdit::GetPropValue(int32_t id) {
    switch (id) {
    case idText: return TGuiVariant::Text(Text);
    case idReadOnly: return TGuiVariant::Bool(ReadOnly);
    case idTextAdjust: return TGuiVariant::Int(TextAdjust);
    case idBlinkTicks: return TGuiVariant::Int(BlinkTicks);
    case idMaxLength: return TGuiVariant::Int(MaxLength);
    case idTabOrder: return TGuiVariant::Int(TabOrder);
    default: return TGuiControl::GetPropValue(id);
    }
}

// Text, MaxLength and TabOrder go through their setters, which keep the caret, the length and the
// orders of the siblings consistent. Assigning the fields directly would skip that.
void TGuiEdit::SetPropValue(int32_t id, const TGuiVariant& value) {
    switch (id) {
    case idText: SetText(value.ToText()); break;
    case idReadOnly: ReadOnly = value.ToBool(); break;
    case idTextAdjust: TextAdjust = value.ToInt32(); break;
    case idBlinkTicks: BlinkTicks = value.ToInt32(); break;
    case idMaxLength: SetMaxLength(value.ToInt32()); break;
    case idTabOrder: SetTabOrder(value.ToInt32()); break;
    default: TGuiControl::SetPropValue(id, value);
    }
}

TGuiFill* TGuiEdit::GetPropFill(int32_t id) { return id == idSelector ? &Selector : TGuiControl::GetPropFill(id); }

void TGuiEdit::AssignPropFill(int32_t id, const TGuiFill& source) {
    // Handled here because the base version looks only at its own fills and would not find the
    // selector.
    if (id == idSelector) Selector = source;
    else TGuiControl::AssignPropFill(id, source);
}

}  // namespace tortivane
