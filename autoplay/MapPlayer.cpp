// The autoplay on the town map: the plant once the renovation is open, the cook school
// while the ticket waits to be used, else the scene with the ticket or the most left to
// find. Now and then it leaves for the main menu (and continues from there), and once in
// a campaign it lets the level's time run out to see the level start again.
#include <algorithm>

#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayLog.h"
#include "play/MapSprites.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

constexpr double LeaveChance = 0.12;
constexpr int MaxLeaves = 6;

std::vector<const TMapPlace*> OpenPlaces(const TForm1& form) {
    std::vector<const TMapPlace*> places;
    for (int i = 0; i < form.SpriteEngine->Count(); ++i)
        if (const auto* place = dynamic_cast<const TMapPlace*>(form.SpriteEngine->Items(i));
            place != nullptr && !place->IsDead() && place->active)
            places.push_back(place);
    return places;
}

const TMapPlace* WithValue(const std::vector<const TMapPlace*>& places, int value) {
    for (const TMapPlace* place : places)
        if (place->placeValue == value) return place;
    return nullptr;
}

const TMapPlace* ChooseScene(TForm1& form, const std::vector<const TMapPlace*>& places) {
    const bool ticketFound = form.CurrentPlayer().ticketFound != 0;
    const TMapPlace* best = nullptr;
    int bestScore = 0;
    for (const TMapPlace* place : places) {
        const int value = place->placeValue;
        if (value < 0 || value >= SceneSlotCount) continue;
        const TSceneState& state = form.SceneStates[size_t(value)];
        if (state.elementsToFind <= 0) continue;
        const int score = state.elementsToFind + (!ticketFound && state.ticket == 0 ? 1000 : 0);
        if (score > bestScore) {
            bestScore = score;
            best = place;
        }
    }
    return best;
}

// The clock is set the way the test driver's set-clock hook sets it, and recorded as a
// hook used: the run says that it did not wait out those minutes.
void LetTimeRunOut(TAutoplayContext& context) {
    TForm1& form = context.form;
    for (const TTestHook* hook : form.Composition.testHooks) {
        if (std::string(hook->name) != "set-clock") continue;
        std::string error;
        if (std::find(form.TestHooksUsed.begin(), form.TestHooksUsed.end(), hook->name) == form.TestHooksUsed.end())
            form.TestHooksUsed.push_back(hook->name);
        if (hook->run(form, {"0", "3"}, error)) context.log.Note("time_runs_out");
    }
    context.timeUpDone = true;
    context.timeRunningOut = true;
}

}  // namespace

bool PlayMap(TAutoplayContext& context) {
    TForm1& form = context.form;
    if (form.Fade.Running() || form.TownMap == nullptr || !context.Passed(context.modeSince, 1200) ||
        context.timeRunningOut)
        return false;
    const std::vector<const TMapPlace*> places = OpenPlaces(form);
    if (places.empty()) return false;
    context.log.LevelOnMap(form);

    const TPlayerRecord& player = form.CurrentPlayer();
    const int level = form.CurrentLevelIndex;
    const bool cakeMade = level >= 0 && level < CampaignLevelCount && player.cakeFlags[size_t(level)] != 0;
    if (!context.timeUpDone && level == context.timeUpLevel && cakeMade && !player.renovationUnlocked) {
        LetTimeRunOut(context);
        return true;
    }
    if (context.leaves < MaxLeaves && context.Chance(LeaveChance)) {
        context.leaving = true;
        ++context.leaves;
        context.log.Note("leave_to_menu");
        context.PressKey(VK_ESCAPE, 1000);
        context.pacing.Wait(context.Now(), 1000);
        return true;
    }
    const TMapPlace* chosen = WithValue(places, RenovationValue);
    if (chosen == nullptr && !cakeMade) chosen = WithValue(places, CookSchoolValue);
    if (chosen == nullptr) chosen = ChooseScene(form, places);
    if (chosen == nullptr) return false;
    const bool pressed = context.PressTarget("place:" + std::to_string(chosen->info.kind), 1400);
    context.pacing.Wait(context.Now(), 1500);
    return pressed;
}

}  // namespace tortivane
