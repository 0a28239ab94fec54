/*
 * Shows the elements still to find as a column of lines, one sprite for each. A line reads its
 * text from the scene whenever it is drawn, so the number word follows the copies left. Once a
 * line is set fading, Move takes its alpha down to zero, ends the sprite and sends the lines below
 * up by one step.
 */
#include "play/FindList.h"

#include <algorithm>

#include "play/LevelMap.h"
#include "play/Rounding.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr float ListLeft = 665, ListTop = 134, LineStep = 29;
// Has no alpha; Draw puts the line's current alpha into the top byte.
constexpr uint32_t TextColour = 0xF97B10;

// The number words for 2 to 5 copies; Russian has two for 2, chosen by the gender digit.
const char* const EnglishNumbers[] = {"Two ", "Three ", "Four ", "Five "};

const std::string& RussianNumber(int copies, bool twoOfMasculine) {
    static const std::string words[] = {Utf8ToCp1251("Два "), Utf8ToCp1251("Две "), Utf8ToCp1251("Три "),
                                        Utf8ToCp1251("Четыре "), Utf8ToCp1251("Пять ")};
    if (copies == 2) return words[twoOfMasculine ? 0 : 1];
    // Two takes the first two entries, so 3 to 5 land on indices 2 to 4. The caller must have
    // ruled out other counts.
    return words[copies - 1];
}

}  // namespace

std::string FindListText(const TObjectInfo& first, int copiesToFind, int language) {
    const bool russian = language == 1;
    // One copy, or a count without a number word, shows the plain name.
    if (copiesToFind < 2 || copiesToFind > 5) return russian ? first.russianName : first.englishName;
    if (!russian) return EnglishNumbers[copiesToFind - 2] + first.englishPlural;
    // The Russian plural starts with its gender digit; the form after the number follows.
    const std::string& plural = first.russianPlural;
    const bool masculine = !plural.empty() && plural[0] == '1';
    // An empty plural leaves the number word alone, as substr(1) on an empty string would throw.
    return RussianNumber(copiesToFind, masculine) + (plural.empty() ? std::string() : plural.substr(1));
}

TFindListItem::TFindListItem(TForm1& form, TLevelMap& scene, int index, float y)
    : TSprite(*form.SpriteEngine), element(index), form_(form), scene_(scene) {
    SetName("findlistitem");
    SetImageName("item_back");
    SetX(ListLeft);
    SetY(y);
    SetZ(150);
    targetY = y;
}

std::string TFindListItem::Text() const {
    const TElementSlot& slot = scene_.Elements[size_t(element)];
    // The first copy gives the name for the whole element; without a valid object there the line
    // has no text.
    const int first = slot.copies[0].objectIndex;
    if (first < 0 || size_t(first) >= scene_.Map.objects.size()) return {};
    return FindListText(scene_.Map.objects[size_t(first)], slot.copiesToFind, form_.VersionParams.Language);
}

// Every line still on the list below this one moves up a line.
void TFindListItem::CloseUpBelow() {
    for (int e = element + 1; e < ElementSlotCount; ++e) {
        TFindListItem* below = scene_.FindList[size_t(e)].Get();
        if (below == nullptr || scene_.Elements[size_t(e)].found) continue;
        // A line already sliding counts from its target, not its place. Going from 192 to 163 and
        // now at 180, it gets 134; counting from 180 would leave it off the grid at 151.
        below->targetY = (below->sliding ? below->targetY : below->Y()) - LineStep;
        below->sliding = true;
    }
}

void TFindListItem::Move(float delta) {
    TSprite::Move(delta);
    if (fading) {
        // At 300 a second, a full 255 fades in about 0.85 seconds.
        const int step = RoundEven(300.0 * delta);
        if (Alpha() - step <= 0) {
            SetAlpha(0);
            fading = false;
            Dead();
            CloseUpBelow();
        } else {
            SetAlpha(Alpha() - step);
        }
    }
    if (sliding) {
        const float next = Y() - 60 * delta;
        // Stopping at the target keeps a long frame from carrying the line past it.
        if (next <= targetY) {
            SetY(targetY);
            sliding = false;
        } else {
            SetY(next);
        }
    }
}

void TFindListItem::Draw() {
    TSprite::Draw();
    TAsphyreFont* font = form_.Fonts.Item(fontNumber);
    if (font == nullptr || !visible) return;
    const std::string text = Text();
    // The clamp keeps the alpha within one byte: 128 gives 0x80F97B10, so the text fades with its
    // line.
    const uint32_t colour = (uint32_t(std::clamp(Alpha(), 0, 255)) << 24) | TextColour;
    const float left = X() + float(ImageVisibleWidth()) / 2 - float(font->TextWidth(text)) / 2;
    const float top = Y() + float(ImageVisibleHeight()) / 2 - float(font->TextHeight(text)) / 2;
    font->TextOut(Engine().Canvas(), text, left, top, colour);
}

void BuildFindList(TForm1& form, TLevelMap& scene) {
    int line = 0;
    for (int e = 0; e < scene.ElementCount && e < ElementSlotCount; ++e) {
        if (scene.Elements[size_t(e)].found) continue;
        // Found elements take no line but keep their slot: if 0 and 2 are unfound, they stand at
        // 134 and 163. CloseUpBelow relies on slots being in element order.
        scene.FindList[size_t(e)] = new TFindListItem(form, scene, e, ListTop + LineStep * float(line++));
    }
}

}  // namespace tortivane
