#include "play/MapState.h"

#include "play/Campaign.h"
#include "play/LevelMap.h"
#include "play/MapSprites.h"
#include "play/Panel.h"
#include "play/PanelButtons.h"
#include "play/PlayModeSteps.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

constexpr int MapPlayMode = 0;
constexpr int MapHint = 15;

void MapEnter(TForm1& form) {
    form.ScreenState = ssMap;
    if (!BuildMapSprites(form)) return;
    ShowPanel(form, pmMap);
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_map", true);
    form.StartFade(false, true, 100, 180, 0);
    form.MapButton = new TBMap(form);
    form.MapPulse = TMapPulse{};
    // Only the count: the flags changed when the scene was left.
    RecountElementsLeft(form);
    form.Sound.fadeTarget = 100;
    SetPlayButtons(form, MapPlayMode, true);
}

// The end of the fade-out that a chosen building or a time-up started.
void MapFadeOutEnded(TForm1& form) {
    switch (form.PendingAction) {
    case 1: {
        form.LeaveState(ssMap);
        const int value = form.ChosenPlaceValue;
        if (value == RenovationValue) {
            form.RenovationLevel = form.CurrentLevelIndex;
            form.RequestMode("extragame2");
        } else if (value == CookSchoolValue) {
            form.RequestMode("cookschool");
        } else if (const TPlace* place = ScenePlaceOf(form, value)) {
            form.RequestMode("level" + place->package);
        } else {
            // A value no building gives: stay on the map rather than in an empty screen.
            form.RequestMode("map");
        }
        break;
    }
    case 2:
        form.LeaveState(ssMap);
        RestartLevelOnMap(form);
        break;
    default:
        break;
    }
}

void MapUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    PulseStep(form.MapPulse, form.Delta);
    if (FadeOutEnded(form)) {
        MapFadeOutEnded(form);
        return;
    }
    if (FadeInEnded(form) && !HintSeen(form.CurrentPlayer(), MapHint)) {
        MarkHintSeen(form.CurrentPlayer(), MapHint);
        form.ShowHint(MapHint);
        return;
    }
    PlayModeKeys(form, ssMap);
}

void MapLeave(TForm1& form) {
    form.ScreenState = ssNone;
    ShowPlayForm(form, "scr_map", false);
    ClearPlayButtonDim(form, "b_map_pause", "b_map_menu");
    form.SpriteEngine->KillAllExcept("cursor");
    form.SpriteEngine->Dead();
    form.TownMap.reset();
    form.ClearModeObjects();
    form.MouseLatch = false;
    SetPlayButtons(form, MapPlayMode, true);
}

void MapMouseDown(TForm1& form, TMouseButton, int, int) {
    if (!form.TakeMouseLatch()) return;
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        auto* place = dynamic_cast<TMapPlace*>(form.SpriteEngine->Items(i));
        if (place == nullptr || place->IsDead()) continue;
        // Where the press is, as the next frame's hover would find it: a press may come
        // in the same frame as the move that brought the pointer there.
        if (place->active) HitTestItem(form, *place);
        if (place->hovered) SelectPlace(form, *place);
    }
    PressMapButton(form);
}

void MapMouseUp(TForm1& form, TMouseButton, int, int) {
    for (int i = 0; i < form.SpriteEngine->Count(); ++i)
        if (auto* place = dynamic_cast<TMapPlace*>(form.SpriteEngine->Items(i))) place->pressed = false;
    form.MouseLatch = false;
}

}  // namespace

constexpr TStateDescriptor MapState{
    .state = ssMap,
    .enter = MapEnter,
    .update = MapUpdate,
    .leave = MapLeave,
    .render = PlayModeRecipe,
    .mouseDown = MapMouseDown,
    .mouseUp = MapMouseUp,
    .closeQuery = PlayModeCloseQuery,
};

}  // namespace tortivane
