// The autoplay in a hidden-object scene: the ticket first when it lies here, then the
// listed elements in the order a searching eye meets them, each pressed where the scene's
// own hit test finds it; now and then a press on nothing (a miss) or an advice; after a
// handful of finds back to the map, so that every scene of the level gets its visits.
#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayLog.h"
#include "play/LevelMap.h"
#include "play/PanelButtons.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr int FindsPerVisit = 5;
constexpr double MissChance = 0.06, AdviceChance = 0.04;

bool OtherScenesLeft(const TForm1& form) {
    const int level = form.CurrentLevelIndex;
    if (level < 0 || level >= LocationSlotCount) return false;
    for (int s = 0; s < form.LocationsInfo[size_t(level)].sceneCount && s < SceneSlotCount; ++s)
        if (s != form.CurrentSceneIndex && form.SceneStates[size_t(s)].elementsToFind > 0) return true;
    return false;
}

bool PressAnElement(TAutoplayContext& context, const TLevelMap& scene) {
    const int count = std::min<int>(scene.ElementCount, ElementSlotCount);
    if (count <= 0) return false;
    const int start = context.random.Next(count);
    for (int i = 0; i < count; ++i) {
        const TElementSlot& element = scene.Elements[size_t((start + i) % count)];
        const int first = element.copies[0].objectIndex;
        if (element.found || first < 0 || size_t(first) >= scene.Map.objects.size()) continue;
        if (context.PressTarget("element:" + scene.Map.objects[size_t(first)].englishName, 700)) return true;
    }
    return false;
}

bool PressAdvice(TAutoplayContext& context) {
    const TBAdvice* advice = context.form.AdviceButton.Get();
    if (advice == nullptr) return false;
    for (int slot = TBAdvice::Maximum; slot >= 1; --slot)
        if (advice->icons[size_t(slot - 1)].present) return context.PressTarget("advice:" + std::to_string(slot), 900);
    return false;
}

}  // namespace

bool PlayScene(TAutoplayContext& context) {
    TForm1& form = context.form;
    const TLevelMap* scene = form.LevelMap.get();
    if (form.Fade.Running() || scene == nullptr || !scene->Loaded || form.SceneComplete || form.LevelComplete)
        return false;
    if (context.sceneVisitStart < 0) context.sceneVisitStart = scene->ElementsToFind;
    const auto done = [&](bool acted) {
        if (acted) context.pacing.Wait(context.Now(), 250);
        return acted;
    };
    if (scene->Ticket == 0 && context.PressTarget("ticket", 900)) return done(true);
    if (context.sceneVisitStart - scene->ElementsToFind >= FindsPerVisit && OtherScenesLeft(form))
        return done(context.PressTarget("mapbutton", 900));
    // Three quick misses would cost time: one at most in a row.
    if (form.LevelClock.wrongClicks == 0 && context.Chance(MissChance) && context.PressTarget("wrong", 800)) {
        context.log.Note("miss");
        return done(true);
    }
    if (context.Chance(AdviceChance) && PressAdvice(context)) {
        context.log.Note("advice");
        return done(true);
    }
    if (PressAnElement(context, *scene)) return done(true);
    // Nothing listed can be reached: look elsewhere.
    return done(context.PressTarget("mapbutton", 900));
}

}  // namespace tortivane
