/*
 * Draws the right-hand panel with the clock, counts and help texts of the current play mode.
 * ShowPanel makes or reuses the one panel sprite and sets its mode; TPanel::Draw then picks the
 * texts by that mode each frame, reading language, player and counts from the form, so changes
 * there show without further calls. Texts are tables of lines with fixed heights, sent through
 * DrawLines to CentredText.
 */
#include "play/Panel.h"

#include <initializer_list>
#include <string>

#include "play/LevelClock.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr uint32_t PanelTextColour = 0xFFC7E9F8;
constexpr float PanelCentre = 724;

// Centres one line on x 724: a text 100 pixels wide starts at 674. Nothing wraps or shrinks, so a
// new line must be short enough for the panel. Without the font nothing is drawn.
void CentredText(TForm1& form, int fontNumber, const std::string& text, float top) {
    TAsphyreFont* font = form.Fonts.Item(fontNumber);
    if (font == nullptr) return;
    font->TextOut(form.Device.Canvas(), text, float(PanelCentre - font->TextWidth(text) / 2.0), top, PanelTextColour);
}

// The top is in screen pixels, and lines of one paragraph stand 17 apart; a larger step starts a
// new paragraph.
struct TPanelLine {
    const char* text;  // UTF-8 here; nullptr stands for the player's name
    int top;
};
using TPanelLines = std::initializer_list<TPanelLine>;

const TPanelLines MapLinesEnglish = {
    {"Welcome,", 140},       {nullptr, 157},         {"Click a house", 188},  {"on the map to", 205},
    {"visit that", 222},     {"location and", 239},  {"find elements.", 256}, {"When you find", 308},
    {"enough elements", 325}, {"you will unlock", 342}, {"access to the", 359}, {"Sucrelia.", 376},
};
const TPanelLines MapLinesRussianUnlocked = {
    {"Привет,", 140},       {nullptr, 157},      {"Для того,", 205}, {"чтобы перейти", 222},
    {"в режим", 239},       {"модернизации,", 256}, {"нажми на", 273}, {"подсвеченное", 290},
    {"здание", 307},        {"кондитерской.", 324},
};
const TPanelLines MapLinesRussian = {
    {"Привет,", 140},          {nullptr, 157},       {"Нажми на", 188},    {"подсвеченное", 205},
    {"здание, чтобы", 222},    {"зайти в локацию", 239}, {"и найти детали.", 256}, {"Как только ты", 298},
    {"соберешь", 315},         {"достаточно", 332},  {"деталей, ты", 349}, {"получишь доступ", 366},
    {"в кондитерскую.", 383},
};
const TPanelLines CookSchoolLinesEnglish = {
    {"Swap the", 188}, {"neighbouring", 205}, {"pieces to", 222}, {"make a row", 239},
    {"of three", 256},  {"elements of", 273}, {"the same", 290},  {"kind.", 307},
};
const TPanelLines CookSchoolLinesRussian = {
    {"Меняй местами", 188}, {"соседние фишки,", 205}, {"чтобы получился", 222}, {"ряд из трех", 239},
    {"или более", 256},     {"одинаковых", 273},      {"фишек.", 290},
};
const TPanelLines CookSchoolCakeLinesRussian = {
    {"Чтобы", 218}, {"продолжить", 235}, {"поиск деталей,", 252}, {"нажми на", 269}, {"карту.", 286},
};
const TPanelLines StoryLinesEnglish = {{"Press any", 222}, {"key to skip", 239}, {"the story.", 256}};
const TPanelLines StoryLinesRussian = {
    {"Нажми любую", 222}, {"клавишу, чтобы", 239}, {"пропустить", 256}, {"историю.", 273}};

void DrawLines(TForm1& form, const TPanelLines& lines) {
    for (const TPanelLine& line : lines) {
        // The tables are UTF-8 but the text is drawn as single-byte Windows-1251, so each line is
        // converted here. The player's name goes out as the form holds it, without conversion.
        const std::string text = line.text ? Utf8ToCp1251(line.text) : form.Settings.currentPlayerName;
        CentredText(form, 14, text, float(line.top));
    }
}

void DrawMapPanel(TForm1& form) {
    DrawClock(form);
    const bool unlocked = form.CurrentPlayer().renovationUnlocked != 0;
    // After the unlocking there are no elements left to look for on the map, so the counter goes.
    if (!unlocked) {
        CentredText(form, 14, form.VersionParams.ElementsToFindText, 435);
        CentredText(form, 10, std::to_string(form.ElementsLeft), 449);
    }
    const int language = form.VersionParams.Language;
    // The clock and the counter come before this test because they are shown in any language; the
    // level line and the help exist only for 0, English, and 1, Russian.
    if (language != 0 && language != 1) return;
    const std::string level = language == 1 ? Utf8ToCp1251("Уровень ") : std::string("Level ");
    // The level index counts from 0, the player from 1: index 0 reads "Level 1".
    CentredText(form, 14, level + std::to_string(form.CurrentLevelIndex + 1), 100);
    if (language == 0) DrawLines(form, MapLinesEnglish);
    else DrawLines(form, unlocked ? MapLinesRussianUnlocked : MapLinesRussian);
}

}  // namespace

TPanel::TPanel(TForm1& form) : TSprite(*form.SpriteEngine), form_(form) {
    SetName("panel");
    SetImageName("panel");
    SetX(650);
    SetY(0);
    // One below the 101 of the map and advice buttons, which stand on the panel.
    SetZ(100);
}

// The panel's picture has to go first, since the clock and texts lie on it. A mode without a case
// shows the bare picture.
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
    case pmMap:
        DrawMapPanel(form_);
        break;
    case pmCookSchool:
        // The clock does not depend on the language; a language other than 0 or 1 gets it without
        // help lines.
        DrawClock(form_);
        if (form_.VersionParams.Language == 0) DrawLines(form_, CookSchoolLinesEnglish);
        if (form_.VersionParams.Language == 1)
            DrawLines(form_, form_.CookSchoolCakeMade ? CookSchoolCakeLinesRussian : CookSchoolLinesRussian);
        break;
    case pmStory:
        if (form_.VersionParams.Language == 0) DrawLines(form_, StoryLinesEnglish);
        if (form_.VersionParams.Language == 1) DrawLines(form_, StoryLinesRussian);
        break;
    default:
        break;
    }
}

// Safe to call on each mode entry: an existing panel only changes its mode, and a new one is made
// just when the form's reference is empty. The result refers to a sprite of the engine, so do not
// keep it past the mode.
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
