/*
 * Turns a mouse press in the scene into its effects. ClickScene lets the map button answer, then
 * walks the sprite list once, keeping the topmost hit object and giving the advice icons their
 * turn. The chosen object goes to ElementFound or TicketFound, which update the scene and remove
 * the sprite; a press that takes nothing may count as wrong. MouseLatch ties the handlers
 * together: a press sets it and the release clears it. ResolveScenePress makes a similar choice
 * without changing anything.
 */
#include "play/SceneClicks.h"

#include <algorithm>

#include "play/Campaign.h"
#include "play/FindList.h"
#include "play/GameClasses.h"
#include "play/LevelClock.h"
#include "play/LevelMap.h"
#include "play/PanelButtons.h"
#include "play/SceneEffects.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// The objects a press can pick; passive scenery lets presses through.
bool TakesPresses(const TSprite* sprite) {
    // Callers cast to TClickItem with static_cast after this test, so a class added here must
    // derive from TClickItem.
    return dynamic_cast<const TSearchItem*>(sprite) != nullptr || dynamic_cast<const TBonusItem*>(sprite) != nullptr ||
           dynamic_cast<const TBackgroundItem*>(sprite) != nullptr;
}

// Starting depth of a search: an object must lie above it to be chosen at all.
constexpr int NoDepth = -100000;

// The popping picture and the sparkle of a found object, which then goes.
void TakeFromScene(TForm1& form, TClickItem& item) {
    // The effect is centred on the picture: at x 100 with a width of 40 it starts at 120. Dead
    // comes last, after the item's picture name and position have been read.
    item.visible = false;
    const float width = float(item.ImagePatternWidth()), height = float(item.ImagePatternHeight());
    StartSceneEffect(form, "find.pss", item.X() + width / 2, item.Y() + height / 2);
    new TFlyingItem(*form.SpriteEngine, item.ImageName(), item.X(), item.Y());
    item.Dead();
}

void WrongPress(TForm1& form) {
    new TClickResult(*form.SpriteEngine, float(form.MouseX), float(form.MouseY));
    TLevelClock& clock = form.LevelClock;
    // The count goes up before the penalty is looked at, so presses during a penalty count as
    // well. Just the step from 2 to 3 acts: it shows hint 3 if the player has not seen it,
    // otherwise it starts the penalty. A fourth press passes by until the count is reset.
    if (++clock.wrongClicks != 3 || form.Penalty.running) return;
    TPlayerRecord& player = form.CurrentPlayer();
    if (HintSeen(player, 3)) {
        StartPenalty(form);
    } else {
        MarkHintSeen(player, 3);
        form.ShowHint(3);
    }
}

}  // namespace

TScenePress ResolveScenePress(const TForm1& form, float x, float y) {
    TScenePress press;
    if (const TBMap* map = form.MapButton.Get()) press.mapButton = map->WouldHover(x, y);
    if (const TBAdvice* advice = form.AdviceButton.Get()) press.adviceIcon = advice->IconAt(x, y);
    int best = NoDepth;
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        TSprite* sprite = form.SpriteEngine->Items(i);
        if (!TakesPresses(sprite)) continue;
        auto* item = static_cast<TClickItem*>(sprite);
        // The strict comparison keeps the earlier sprite in the list when two hit objects share a
        // depth. ClickScene compares the same way, and the two must agree for a looked-up press to
        // match a real one.
        if (item->HitAt(x, y) && item->Z() > best) {
            press.chosen = item;
            best = item->Z();
        }
    }
    return press;
}

void ClickScene(TForm1& form) {
    // One press acts per release: a second button pressed while the first is held does nothing.
    if (form.MouseLatch) return;
    form.MouseLatch = true;
    // Cleared when a listed element or the ticket is taken. It matters left of x 650; a press at
    // 650 or beyond is never counted as wrong.
    bool wrong = true;
    int best = NoDepth;
    TClickItem* chosen = nullptr;

    // The buttons answer where the press is, not where the pointer was at the last frame.
    if (TBMap* map = form.MapButton.Get()) {
        map->RefreshHover();
        if (map->hovered) map->Click();
    }
    TBAdvice* advice = form.AdviceButton.Get();
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        TSprite* sprite = form.SpriteEngine->Items(i);
        if (TakesPresses(sprite)) {
            auto* item = static_cast<TClickItem*>(sprite);
            // Hover is tested afresh at the pointer, since the flag from the last frame may be out
            // of date.
            HitTestItem(form, *item);
            if (item->hovered && item->Z() > best) {
                chosen = item;
                best = item->Z();
            }
        } else if (advice != nullptr && sprite == advice) {
            advice->HoverTest();
            advice->Click();
        }
    }

    // With nothing chosen both casts give null, so a press on empty scenery stays wrong.
    if (auto* search = dynamic_cast<TSearchItem*>(chosen)) {
        wrong = !ElementFound(form, *search);
    } else if (auto* ticket = dynamic_cast<TBonusItem*>(chosen)) {
        TicketFound(form, *ticket);
        wrong = false;
    }
    // A blocking object hides whatever lies behind it: the press stays wrong.
    if (form.MouseX < 650 && wrong) WrongPress(form);
}

// Compares the object's itemValue with the open copies of the listed elements. An element needing
// 2 copies drops to 1 at the first press and stays listed; the second brings it to 0, sets its
// found flag and fades its line. An object that matches no open copy stays in the scene and
// returns false, which makes the press wrong.
bool ElementFound(TForm1& form, TSearchItem& item) {
    item.pressed = true;
    TLevelMap* scene = form.LevelMap.get();
    if (scene == nullptr) return false;
    bool correct = false;
    // Keeps the loops inside the fixed element slots even if the scene's count is larger.
    const int count = std::min(scene->ElementCount, ElementSlotCount);
    for (int i = 0; i < count; ++i) {
        TElementSlot& element = scene->Elements[size_t(i)];
        for (TCopySlot& copy : element.copies) {
            if (copy.found || copy.objectIndex != item.itemValue) continue;
            --element.copiesToFind;
            copy.found = 1;
            form.AdviceHintTimer = 0;
            if (element.copiesToFind == 0) {
                element.found = 1;
                if (TFindListItem* line = scene->FindList[size_t(i)].Get()) line->fading = true;
            }
            form.Sound.PlaySound("cancel");
            // Recounted from the found flags instead of lowered by one, so the stored number
            // agrees with the flags, as CheckSavedScene demands when the scene is restored.
            int left = 0;
            for (int e = 0; e < count; ++e) left += scene->Elements[size_t(e)].found == 0;
            scene->ElementsToFind = left;
            TakeFromScene(form, item);
            correct = true;
            if (scene->ElementsToFind == 0) form.SceneComplete = true;
            if (RecountElementsLeft(form)) form.LevelComplete = true;
        }
    }
    return correct;
}

void TicketFound(TForm1& form, TBonusItem& item) {
    item.pressed = true;
    // The ticket belongs to no element, so the counts of elements to find do not change.
    if (TLevelMap* scene = form.LevelMap.get()) scene->Ticket = 1;
    TakeFromScene(form, item);
    TPlayerRecord& player = form.CurrentPlayer();
    player.boardSaved = 0;
    player.ticketFound = 1;
    form.ShowHint(7);
    form.Sound.PlaySound("findcs");
}

void SceneMouseDown(TForm1& form, TMouseButton, int, int) {
    if (!form.Fade.Running()) ClickScene(form);
}

// Runs during a fade too, unlike the press, so a button released then does not leave the latch set
// and block later presses. Blocking objects are passed over because ClickScene never marks them
// pressed.
void SceneMouseUp(TForm1& form, TMouseButton, int, int) {
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        TSprite* sprite = form.SpriteEngine->Items(i);
        if (dynamic_cast<TSearchItem*>(sprite) != nullptr || dynamic_cast<TBonusItem*>(sprite) != nullptr)
            static_cast<TClickItem*>(sprite)->pressed = false;
    }
    form.MouseLatch = false;
}

}  // namespace tortivane
