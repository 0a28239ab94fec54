#include "play/SceneState.h"

#include "gui/GuiButton.h"
#include "play/Campaign.h"
#include "play/LevelMap.h"
#include "play/Panel.h"
#include "play/PanelButtons.h"
#include "play/PlaySeams.h"
#include "play/PlayModeSteps.h"
#include "play/SceneClicks.h"
#include "play/SceneSprites.h"
#include "play/SceneUpdate.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

void ShowGameForm(TForm1& form, bool show) {
    TGuiControl* screen = form.GuiBase.FindControl("scr_game");
    if (screen == nullptr) return;
    screen->SetVisible(show);
    if (show) screen->BringToFront();
}

void SceneEnter(TForm1& form) {
    form.ScreenState = ssLevel;
    ShowGameForm(form, true);
    form.MouseLatch = false;
    form.SceneComplete = false;
    form.LevelComplete = false;
    if (!BuildSceneSprites(form)) return;
    form.OverlayAlpha = 0;
    ShowPanel(form, pmScene);
    form.FirstHintTimer = 0;
    form.AdviceButton = new TBAdvice(form, form.CurrentPlayer().adviceCount);
    form.MapButton = new TBMap(form);
    form.Penalty.running = false;
    form.StartFade(false, true, 100, 180, 0);
    form.Sound.fadeTarget = 20;
    form.AdviceHintTimer = 0;
    form.TicketHintTimer = 15.0;
}

}  // namespace

void SceneBackToMap(TForm1& form) {
    if (TLevelMap* scene = form.LevelMap.get())
        scene->SaveSceneState(form.SceneStates[size_t(form.CurrentSceneIndex % SceneSlotCount)]);
    SaveProgress(form);
    if (RecountElementsLeft(form)) form.CurrentPlayer().renovationUnlocked = 1;
    form.LeaveState(ssLevel);
    form.RequestMode("map");
}

namespace {

// The end of the fade-out that the map button or a hint's answer started.
void SceneFadeOutEnded(TForm1& form) {
    TLevelMap* scene = form.LevelMap.get();
    TSceneState& state = form.SceneStates[size_t(form.CurrentSceneIndex % SceneSlotCount)];
    switch (form.PendingAction) {
    case 0:
        SceneBackToMap(form);
        break;
    case 2:
        form.LeaveState(ssLevel);
        RestartLevelOnMap(form);
        break;
    case 3:
        if (scene != nullptr) scene->SaveSceneState(state);
        SaveProgress(form);
        form.LeaveState(ssLevel);
        form.RequestMode("cookschool");
        break;
    default:
        break;
    }
}

void SceneStateUpdate(TForm1& form) {
    // The scene handles its own presses; the GUI is drawn but not updated.
    form.StateFrame(TKeyPoll::None, false);
    if (!form.Fade.Running()) SceneUpdate(form);
    if (form.Fade.fadeOut && form.Fade.timer < 0) {
        form.Fade.fadeOut = false;
        SceneFadeOutEnded(form);
    } else if (form.Fade.fadeIn && form.Fade.timer < 0) {
        form.Fade.fadeIn = false;
        // A scene entered with nothing left to find says so at once.
        if (form.LevelMap && form.LevelMap->ElementsToFind == 0) form.ShowHint(0);
    }
}

void SceneLeave(TForm1& form) {
    form.SpriteEngine->KillAllExcept("cursor");
    form.Sound.StopAllSounds();
    ShowGameForm(form, false);
    for (const char* name : {"b_game_pause", "b_game_menu"})
        if (auto* button = dynamic_cast<TGuiButton*>(form.GuiBase.FindControl(name))) button->DimAmount = 0;
    form.LevelMap.reset();
    form.ClearModeObjects();
    form.MouseLatch = false;
    SetPlayButtons(form, 1, true);
}

// The window's close request in a play mode opens the in-game menu, but not during a fade:
// the menu would wait for a fade-in nobody ends, or end a fade-out without its pending
// action (the next mode).
void SceneCloseQuery(TForm1& form, bool& canClose) {
    canClose = false;
    if (form.Fade.Running()) return;
    OpenPlayOverlay(form, ssGameMenu);
}

}  // namespace

constexpr TStateDescriptor SceneState{
    .state = ssLevel,
    .enter = SceneEnter,
    .update = SceneStateUpdate,
    .leave = SceneLeave,
    .render = PlayModeRecipe,
    .mouseDown = SceneMouseDown,
    .mouseUp = SceneMouseUp,
    .closeQuery = SceneCloseQuery,
};

}  // namespace tortivane
