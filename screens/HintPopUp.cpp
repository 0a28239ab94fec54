/*
 * Holds a play mode still while a narrator speaks one of the numbered hints. ShowHint stops the
 * clock, disables the mode's buttons, fills the labels and starts phase 1; LevelHintUpdate then
 * darkens the picture, waits, and brightens it again. A key or press goes through AnswerHint,
 * which lets the narrator go, and only when NarratorGone is seen does the brightening begin that
 * ends in CloseHint. HintKind is the shared key: texts, buttons, gesture, clouds, redrawn sprites
 * and closing action are all looked up by it, at the time each is needed.
 */
#include "screens/HintPopUp.h"

#include <cmath>

#include "cookschool/CookSchool.h"
#include "cookschool/Cooker.h"
#include "extragames/PuzzleTiles.h"
#include "extragames/Renovation.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "play/GameClasses.h"
#include "play/PanelButtons.h"
#include "screens/OverlayAnimation.h"
#include "screens/ScreenCommon.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// Sizes both tables and bounds both lookups. A new kind needs a row in each: a row left out at the
// end still compiles and is zero-filled, which reads as mode 0 and pending action 0, not as none.
constexpr int HintKindCount = 25;
// The second page of kind 19. AnswerHint turns to it in place, without going through ShowHint
// again.
constexpr int SecondPageKind = 20;

// One title and five lines, matching the labels of the form. Short texts are padded with "" so
// that turning a page also blanks the lines the new text does not use.
struct TEditionText {
    const char* title;
    const char* lines[5];
};

// English, then Russian (UTF-8 here, Windows-1251 in the game). Lines keep their blanks.
constexpr TEditionText HintTexts[HintKindCount][2] = {
    /* 0 */ {{"Great!", {"You've found all the", "elements at this location.", "Press any key to", "move to the map.", ""}}, {"Отлично!", {"Ты нашел все детали", "на этой локации. Нажми", "любую клавишу, чтобы", "перейти в карту.", ""}}},
    /* 1 */ {{"Hint", {"Time is running out.", "You only have two minutes", "to find the elements.", "", ""}}, {"Подсказка", {"Время истекает.", "У теб только две минуты,", "чтобы найти детали.", "", ""}}},
    /* 2 */ {{"Hint", {"Find all the elements", "from the list to complete", "the location. Remember,", "your time is limited!", ""}}, {"Подсказка", {"Найди все детали из", "списка, чтобы пройти", "локацию. Помни, что твое", "время ограничено!", ""}}},
    /* 3 */ {{"Hint", {"Clicking incorrect items", "makes you lose valuable", "time in your quest to", "restore the Sucrelia!", ""}}, {"Подсказка", {"Ошибочный выбор предметов", "приводит к потере времени", "в процессе налаживания", "кондитерского производства.", ""}}},
    /* 4 */ {{"Great!", {"You've found all the", "elements at this location.", "Press any key to", "move to the map.", ""}}, {"Отлично!", {"Ты нашел все детали", "на этой локации. Нажми", "любую клавишу, чтобы", "перейти в карту.", ""}}},
    /* 5 */ {{"Good work!", {"You've found enough", "elements for the plant", "renovation! Press any key", "to switch to the", "renovation mode."}}, {"Отлично!", {"Ты нашел достаточно деталей,", "чтобы модернизировать завод!", "Нажми любую клавишу,", "чтобы перейти в режим ", "модернизации."}}},
    /* 6 */ {{"Hint", {"Time is running out.", "You only have two minutes", "to find the elements.", "", ""}}, {"Подсказка", {"Время истекает.", "У тебя только две минуты,", "чтобы найти детали.", "", ""}}},
    /* 7 */ {{"Great!", {"You have found a ticket", "to the Cooking School!", "Press any key to take", "a new lesson!", ""}}, {"Отлично!", {"Ты нашел билет в", "Школу Кондитеров!", "Нажми любую клавишу, чтобы", "получить новый урок!", ""}}},
    /* 8 */ {{"Wonderful!", {"Hurrah! You've managed", "to renovate the plant!", "Press any key to go on", "with the adventure and", "move on to the next level."}}, {"Отлично!", {"Тебе удалось модернизировать", "завод! Нажми любую клавишу,", "чтобы продолжить ", "приключение и перейти на ", "следующий уровень."}}},
    /* 9 */ {{"Hint", {"Time is running out.", "You only have two minutes", "to find the elements.", "", ""}}, {"Подсказка", {"Время истекает.", "У тебя только две минуты,", "чтобы найти детали.", "", ""}}},
    /* 10 */ {{"Time's up!", {"You've run out of time", "trying to find the elements.", "Press any key to try", "again with different ", "elements."}}, {"Время истекло!", {"Тебе не хватило времени", "для сбора деталей. Нажми", "любую клавишу для новой", "попытки.", ""}}},
    /* 11 */ {{"Time's up!", {"You've run out of time", "trying to find the elements.", "Press any key to try", "again with different ", "elements."}}, {"Время истекло!", {"Тебе не хватило времени", "для сбора деталей. Нажми", "любую клавишу для новой", "попытки.", ""}}},
    /* 12 */ {{"Time's up!", {"You've run out of time", "trying to find the elements.", "Press any key to try", "again with different ", "elements."}}, {"Время истекло!", {"Тебе не хватило времени", "для сбора деталей. Нажми", "любую клавишу для новой", "попытки.", ""}}},
    /* 13 */ {{"Hint", {"Time is running out.", "You only have two minutes", "to find the elements.", "", ""}}, {"Подсказка", {"Время истекает.", "У тебя только две минуты,", "чтобы найти детали.", "", ""}}},
    /* 14 */ {{"Time's up!", {"You've run out of time", "trying to find the elements.", "Press any key to try", "again with different ", "elements."}}, {"Время истекло!", {"Тебе не хватило времени", "для сбора деталей. Нажми", "любую клавишу для новой", "попытки.", ""}}},
    /* 15 */ {{"Hint", {"To pass the level you need", "to collect the elements in the", "active locations. Click on the", "illuminated building to enter", "the active location."}}, {"Подсказка", {"Чтобы пройти уровень, тебе", "необходимо собрать детали", "в активных локациях. Кликни", "на подсвеченное здание, чтобы", "зайти в активную локацию."}}},
    /* 16 */ {{"Hint", {"You have to collect", "enough ingredients to", "bake a new cake!", "", ""}}, {"Подсказка", {"Тебе необходимо собрать", "достаточное количество", "ингредиентов, чтобы ", "приготовить новый торт!", ""}}},
    /* 17 */ {{"Hint", {"Use one of the hints", "if you need", "assistance.", "", ""}}, {"Подсказка", {"Используй одну из ", "подсказок, если тебе", "нужна помощь.", "", ""}}},
    /* 18 */ {{"Hint", {"Use one of the hints", "if you don't know", "which move to make.", "", ""}}, {"Подсказка", {"Используй одну из ", "подсказок, если не знаешь", "куда сходить.", "", ""}}},
    /* 19 */ {{"Hint", {"You have to complete", "the puzzle to renovate", "the Sucrelia.", "", ""}}, {"Подсказка", {"Тебе необходимо собрать", "пазл, чтобы осуществить", "модернизацию завода!", "", ""}}},
    /* 20 */ {{"Hint", {"Press the mouse button", "on an element and drag", "it to its place. Press", "the right button to", "turn the element."}}, {"Подсказка", {"Кликни на деталь, чтобы", "перетащить ее в нужное", "место. Нажми на правую", "кнопку мыши, чтобы", "вращать деталь."}}},
    /* 21 */ {{"Great!", {"You succeeded in making", "a new cake. Click the sign", "next to the cake to look", "at its recipe!", ""}}, {"Отлично!", {"Тебе удалось приготовить", "новый торт. Нажми на", "табличку рядом с тортом,", "чтобы посмотреть ", "его рецепт!"}}},
    /* 22 */ {{"Hint", {"There are no moves", "left on the board,", "let's renew the", "pieces.", ""}}, {"Подсказка", {"На поле нет ни одного", "возможного хода,", "давай обновим фишки.", "", ""}}},
    /* 23 */ {{"Wonderful!", {"Hurrah! You've managed", "to restore the plant and", "to save the family business!", "Congratulations!", ""}}, {"Отлично!", {"Тебе удалось восстановить", "завод и спасти семейный", "бизнес! Поздравляю!", "", ""}}},
    /* 24 */ {{"Hint", {"You can find a ticket", "to the Cooking School in", "each level. Click on it", "to activate a", "new lesson."}}, {"Подсказка", {"На каждом уровне ты", "можешь найти билет в Школу", "Кондитеров! Кликни на него,", "чтобы активировать ", "новый урок."}}},
};

// What a kind does beyond its texts: the play mode it disables on opening and enables on
// closing (-1 none), the pending action its close fades out with (-1 none), the gesture.
struct THintKind {
    // disables and enables are apart because a pop-up may close as another kind than it opened.
    // Kind 19 disables mode 2 and turns into kind 20, which disables nothing (-1) but enables mode
    // 2 at the close.
    int disables, enables, pendingAction, gesture;
};

// The position in the table is the kind, five to a row. Kind 10, for example, is {0, 0, 2, 8}:
// mode 0's buttons go off and come back, the close leaves pending action 2, and the narrator makes
// gesture 8. Kinds 8 and 23 enable nothing, so the buttons stay off during their fade-out.
constexpr THintKind HintKinds[HintKindCount] = {
    {1, 1, 0, 5},    {1, 1, -1, 1},   {1, 1, -1, 0},   {1, 1, -1, 4},   {1, 1, 0, 5},
    {1, 1, 0, 5},    {0, 0, -1, 1},   {1, 1, 3, 6},    {2, -1, 1, 6},   {2, 2, -1, 1},
    {0, 0, 2, 8},    {1, 1, 2, 8},    {2, 2, 2, 8},    {4, 4, -1, 1},   {4, 4, 2, 8},
    {0, 0, -1, 10},  {4, 4, -1, 10},  {1, 1, -1, 10},  {4, 4, -1, 10},  {2, 2, -1, 10},
    {-1, 2, -1, 10}, {4, 4, -1, 6},   {4, 4, -1, 10},  {2, -1, 1, 6},   {1, 1, -1, 10},
};

// Null for a kind outside 0 to 24; callers test it before reading a row.
const THintKind* KindOf(int kind) { return kind >= 0 && kind < HintKindCount ? &HintKinds[kind] : nullptr; }

struct TPoint {
    float x, y;
};

// Where the clouds of a kind go, in the window's cloud slots in this order.
std::vector<TPoint> CloudPoints(const TForm1& form, int kind) {
    switch (kind) {
    case 16: return {{325, 565}, {415, 565}, {500, 565}};
    case 17:
    case 18: return {{725, 111}};
    case 20: return {{725, 190}, {725, 270}, {725, 350}};
    // This place depends on the scene: index 0 gives (446, 105), index 1 gives (96, 82), and other
    // scenes give an empty list, so no cloud is spawned.
    case 24:
        if (form.CurrentSceneIndex == 0) return {{446, 105}};
        if (form.CurrentSceneIndex == 1) return {{96, 82}};
        return {};
    default: return {};
    }
}

// Points beyond the number of slots are dropped, and slots beyond the points keep what they hold.
// Kind 20 can start its three clouds at the page turn because kind 19 has none in the slots to
// overwrite.
void StartClouds(TForm1& form, int kind) {
    if (!form.ParticleManager) return;
    const std::vector<TPoint> points = CloudPoints(form, kind);
    for (size_t i = 0; i < points.size() && i < form.HintClouds.size(); ++i)
        form.HintClouds[i] = form.ParticleManager->SpawnByName("hintcloud.pss", {points[i].x, points[i].y});
}

// Goes through every slot, filled or not, so the close need not know how many clouds the kind had.
// The handles are reset so that no slot goes on referring to a stopped cloud.
void FinishClouds(TForm1& form) {
    for (TXParticleHandle& cloud : form.HintClouds) {
        cloud.Stop(false);
        cloud = {};
    }
}

// With a language other than 0 or 1 the labels keep their text. Without this return HintText would
// hand back empty strings and blank them.
void WriteTexts(TForm1& form, int kind) {
    const int language = form.VersionParams.Language;
    if (language != 0 && language != 1) return;
    const THintText text = HintText(kind, language);
    SetLabelText(form, "l_hintingame_title", text.title);
    for (int i = 0; i < 5; ++i) SetLabelText(form, "l_hintingame_" + std::to_string(i + 1), text.lines[i]);
}

// Needs the narrator to exist already, else it does nothing; ShowHint therefore creates him first.
// For kind 3 the gesture in the table is not used, since the draw below replaces it either way.
void SetGesture(TForm1& form, int kind) {
    const THintKind* hint = KindOf(kind);
    TCooker* cooker = form.Narrator.Get();
    if (hint == nullptr || cooker == nullptr) return;
    int gesture = hint->gesture;
    // The wrong-press hint wags a finger or sighs, at random.
    if (kind == 3) gesture = form.Random.Next(10) < 6 ? 4 : 3;
    cooker->SetGesture(gesture);
}

// The alpha goes into the top byte over a fixed colour in the lower three: 255 gives 0xFF3282BE.
// It must stay within 0 to 255, as higher bits would be shifted out.
void SetPakColour(TForm1& form, uint32_t alpha) {
    if (TGuiLabel* pak = FindLabel(form, "l_hintingame_pak")) pak->Font.SetColors((alpha << 24) | 0x003282BEu);
}

// "Press any key" swells and fades between 100 and 255 while the hint waits.
void PulsePak(TForm1& form) {
    // 300 alpha units a second, rounded to whole units for each frame: a Delta of 0.02 gives a
    // step of 6, so the rise from 100 to 255 takes about half a second.
    const int step = int(std::nearbyint(300.0 * form.Delta));
    if (form.HintPulseDirection > 0) {
        // The value is clamped at the turn, which keeps it a valid alpha byte: 252 with a step of
        // 6 would make 258, so it becomes 255 and the direction flips. The lower end works the
        // same way at 100.
        if (form.HintPulse + step < 255) form.HintPulse += step;
        else {
            form.HintPulse = 255;
            form.HintPulseDirection = -1;
        }
    } else {
        if (form.HintPulse - step > 100) form.HintPulse -= step;
        else {
            form.HintPulse = 100;
            form.HintPulseDirection = 1;
        }
    }
    SetPakColour(form, uint32_t(form.HintPulse));
}

// The end of the brightening: the clock runs again and the kind's close action.
void CloseHint(TForm1& form) {
    // The clock follows the mode under the overlay, while the buttons further down follow the
    // kind's own row. Both are switched on only if PlayModeResumes agrees for that mode.
    const int mode = PlayModeOf(form.ModeUnderOverlay);
    if (PlayModeResumes(form, mode)) form.GameTimer.SetEnabled(true, form.clock.NowMs());
    HideScreenForm(form, "scr_hintingame");
    // A press that opened the pop-up (a wrong press, a board with no move) released while
    // it was up: free the latch, or the next press in the mode would be lost.
    form.MouseLatch = false;
    const THintKind* hint = KindOf(form.HintKind);
    FinishClouds(form);
    // Mode 0 is a real mode, so the test is against negative numbers and not against zero.
    if (hint && hint->enables >= 0 && PlayModeResumes(form, hint->enables)) SetPlayButtons(form, hint->enables, true);
    // With no mode to go back to, the main menu takes over and the closing actions below are
    // skipped, since they belong to a mode that is running again.
    if (!form.ReturnToMode()) {
        form.ChangeState(ssMainMenu);
        return;
    }
    if (form.HintKind == 21) form.CookSchoolCakeMade = true;
    if (form.HintKind == 22)
        if (TCookSchool* school = CookSchoolOf(form)) school->RenewBoard();
    // The action is not carried out here: its number is left in PendingAction and a fade-out
    // starts. Action 0 is valid, as in kinds 0, 4 and 5, so only -1 means that the pop-up just
    // closes.
    if (hint && hint->pendingAction >= 0) {
        form.PendingAction = hint->pendingAction;
        form.StartFade(true, false, 100, 0, 180);
    }
}

// The play mode whose pause and menu buttons darken with the picture, by kind.
int DimmedMode(int kind) {
    // Gives the same mode as the disables column of HintKinds, except for kind 20, which has -1
    // there but still lies over mode 2. A change to one has to be made in the other, or the wrong
    // buttons darken. Kinds not listed get mode 1.
    switch (kind) {
    case 6: case 10: case 15: return 0;
    case 8: case 9: case 12: case 19: case 20: case 23: return 2;
    case 13: case 14: case 16: case 18: case 21: case 22: return 4;
    default: return 1;
    }
}

void LevelHintUpdate(TForm1& form) {
    // Keys released while the narrator is still rising are ignored, as presses are in
    // LevelHintMouseDown, so a key let go just as the hint opens does not dismiss it.
    if (!NarratorRising(form)) {
        for (int key = 0; key < 256; ++key) {
            if (form.KeyReleased[size_t(key)] == 0) continue;
            form.Sound.PlaySound("cancel");
            AnswerHint(form);
        }
    }
    // Phase 1 darkens, phase 2 brightens, and any other value is the wait with the pulsing prompt.
    // NarratorGone is looked at only in the wait, so an answer given during the darkening still
    // lets it finish first.
    switch (form.OverlayPhase) {
    case 1:
        if (DarkenOverlay(form, 100)) SetControlVisible(form, "l_hintingame_pak", true);
        break;
    case 2:
        if (BrightenOverlay(form)) {
            DimPlayButtons(form, DimmedMode(form.HintKind));
            // The last frame is run before the close and the function returns, so the shared tail
            // below neither runs a second frame nor dims the buttons of a mode that has just been
            // given back.
            form.StateFrame(TKeyPoll::AfterFrame);
            CloseHint(form);
            return;
        }
        break;
    default:
        if (form.NarratorGone) form.OverlayPhase = 2;
        PulsePak(form);
        break;
    }
    DimPlayButtons(form, DimmedMode(form.HintKind));
    form.StateFrame(TKeyPoll::AfterFrame);
}

// Runs at the answer and not at the close: it only sends the narrator off, while the picture stays
// dark until the update sees that he has gone.
void LevelHintLeave(TForm1& form) {
    if (TCooker* cooker = form.Narrator.Get()) cooker->FinishTalking();
}

void LevelHintMouseDown(TForm1& form, TMouseButton, int, int) {
    if (!NarratorRising(form)) AnswerHint(form);
}

// What the hint talks about stands bright over the dark picture.
void DrawHintedSprites(TForm1& form) {
    const int kind = form.HintKind;
    if (kind == 17 || kind == 18) {
        if (TBAdvice* advice = form.AdviceButton.Get()) advice->Draw();
        return;
    }
    // Other kinds point at nothing in the picture, so the walk through the sprites is spared.
    if (kind != 2 && kind != 16 && kind != 20 && kind != 24) return;
    const TRenovation* renovation = RenovationOf(form);
    // True for a puzzle tile whose index lies inside the current puzzle and which is still marked
    // toPlace. With no renovation, or an index out of range, it is false, so the tile array is
    // never read outside its bounds.
    const auto stillToPlace = [renovation](const TSprite* sprite) {
        const auto* tile = dynamic_cast<const TEG2Item*>(sprite);
        return tile != nullptr && renovation != nullptr && tile->index >= 0 && tile->index < renovation->puzzle.Count() &&
               renovation->puzzle.tiles[size_t(tile->index)].toPlace;
    };
    // Goes in the engine's own order and passes over empty and dead entries. Kinds 2 and 16 pick
    // their sprites by name, kinds 20 and 24 by class.
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        TSprite* sprite = form.SpriteEngine->Items(i);
        if (sprite == nullptr || sprite->IsDead()) continue;
        if (kind == 2 && sprite->Name() == "findlistitem") sprite->Draw();
        if (kind == 16 && sprite->Name() == "slot") sprite->Draw();
        if (kind == 20 && stillToPlace(sprite)) sprite->Draw();
        if (kind == 24 && dynamic_cast<TBonusItem*>(sprite) != nullptr) sprite->Draw();
    }
}

// Drawn with the other sprites under the overlay, and again over it.
void DrawNarrator(TForm1& form) {
    if (TCooker* cooker = form.Narrator.Get()) cooker->Draw();
}

using enum TRenderBlock;
// What comes after Overlay stays bright. The hinted sprites are drawn again there, and the
// particles come later still, so the clouds lie over those sprites; the narrator and his texts go
// on top.
constexpr TRenderStep LevelHintRecipe[] = {
    Purge, Draw, Move, PUpdate, Overlay, DrawHintedSprites, Particles, DrawNarrator, Gui, CursorIfVisible,
};

}  // namespace

// An unknown kind or language gives an empty title and five empty lines, never a read outside the
// table.
THintText HintText(int kind, int language) {
    THintText text;
    if (kind < 0 || kind >= HintKindCount || language < 0 || language > 1) return text;
    const TEditionText& source = HintTexts[kind][language];
    text.title = Utf8ToCp1251(source.title);
    for (int i = 0; i < 5; ++i) text.lines[i] = Utf8ToCp1251(source.lines[i]);
    return text;
}

// Does the work an enter step would do, because it needs the kind. HintKind and HintAnswered are
// set before anything reads them, and the narrator is created before SetGesture, which needs him.
void ShowHint(TForm1& form, int kind) {
    form.OpenOverlay(ssLevelHint);
    ShowScreenForm(form, "scr_hintingame");
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    form.HintKind = kind;
    form.HintAnswered = false;

    CreateNarrator(form, 0, 300, 800, 30);
    form.OverlayPhase = 1;
    form.OverlayAlpha = 0;
    form.NarratorGone = false;
    // The narrator is looked up again at each call and not captured, so once he is gone the
    // bubble's alpha is 0 and no dead pointer is used.
    form.GuiBase.SetBubbleAlpha([&form] {
        const TCooker* cooker = form.Narrator.Get();
        return cooker ? cooker->bubbleAlpha : 0.0;
    });

    if (TGuiLabel* title = FindLabel(form, "l_hintingame_title")) title->BubbleShadow = true;
    if (TGuiButton* ok = FindButton(form, "b_hintingame_ok")) ok->AlphaOverride = true;
    SetControlVisible(form, "b_hintingame_ok", false);
    // The prompt stays hidden, with alpha 0, until the darkening is done. HintPulse starts at 0 as
    // well, so its first swell comes up from nothing and only later ones from 100.
    SetControlVisible(form, "l_hintingame_pak", false);
    SetPakColour(form, 0);
    if (form.VersionParams.Language == 0) SetLabelText(form, "l_hintingame_pak", "Press any key");
    if (form.VersionParams.Language == 1)
        SetLabelText(form, "l_hintingame_pak", Utf8ToCp1251("Нажмите любую клавишу"));

    if (const THintKind* hint = KindOf(kind); hint && hint->disables >= 0) SetPlayButtons(form, hint->disables, false);
    // These kinds lie over mode 2, where a tile may be in hand. It is dropped and the latch freed
    // because the pop-up has no mouse-up step of its own to end the drag.
    if (kind == 9 || kind == 12 || kind == 19) {
        DropCarriedTile(form);
        form.MouseLatch = false;
    }
    WriteTexts(form, kind);
    SetGesture(form, kind);
    StartClouds(form, kind);
    form.HintPulse = 0;
    form.HintPulseDirection = 1;
}

// Later calls do nothing once the hint is answered, so keys, presses and the button can all call
// this freely.
void AnswerHint(TForm1& form) {
    if (form.ScreenState != ssLevelHint || form.HintAnswered) return;
    // The first page only turns. HintAnswered stays false so that the next answer closes the
    // pop-up, and with HintKind now 20 the dimming, the redrawn tiles and the close follow that
    // kind.
    if (form.HintKind == 19) {
        form.HintKind = SecondPageKind;
        WriteTexts(form, SecondPageKind);
        if (TCooker* cooker = form.Narrator.Get()) cooker->SetGesture(10);
        StartClouds(form, SecondPageKind);
        return;
    }
    form.HintAnswered = true;
    form.LeaveState(ssLevelHint);
    SetControlVisible(form, "l_hintingame_pak", false);
}

constexpr TStateDescriptor LevelHintState{
    .state = ssLevelHint,
    .update = LevelHintUpdate,
    .leave = LevelHintLeave,
    .render = LevelHintRecipe,
    .mouseDown = LevelHintMouseDown,
};

}  // namespace tortivane
