#include "play/Panel.h"

#include <string>

#include "play/LevelClock.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr uint32_t PanelTextColour = 0xFFC7E9F8;
constexpr float PanelCentre = 724;

void CentredText(TForm1& form, int fontNumber, const std::string& text, float top) {
    TAsphyreFont* font = form.Fonts.Item(fontNumber);
    if (font == nullptr) return;
    font->TextOut(form.Device.Canvas(), text, float(PanelCentre - font->TextWidth(text) / 2.0), top, PanelTextColour);
}

}  // namespace

TPanel::TPanel(TForm1& form) : TSprite(*form.SpriteEngine), form_(form) {
    SetName("panel");
    SetImageName("panel");
    SetX(650);
    SetY(0);
    SetZ(100);
}

// The map, cook school and story texts come with those modes.
void TPanel::Draw() {
    TSprite::Draw();
    switch (mode) {
    case pmScene:
        CentredText(form_, 14, form_.VersionParams.ElementsToFindText, 435);
        CentredText(form_, 10, std::to_string(form_.ElementsLeft), 449);
        DrawClock(form_);
        break;
    case pmRenovation:
        DrawClock(form_);
        break;
    default:
        break;
    }
}

TPanel& ShowPanel(TForm1& form, int mode) {
    TPanel* panel = form.Panel.Get();
    if (panel == nullptr) {
        panel = new TPanel(form);
        form.Panel = panel;
    }
    panel->mode = mode;
    return *panel;
}

}  // namespace tortivane
