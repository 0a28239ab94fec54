/*
 * Joins the subsystems into one TComposition that the shell can work with. GameComposition fills
 * it with the state table, the test hooks and plain functions, and calls none of those functions
 * itself. Each small adapter here takes the TForm1 it works on as an argument, so this code holds
 * no state of its own beyond two constant tables.
 */
#include "game/GameComposition.h"

#include "cookschool/CookSchoolDump.h"
#include "cookschool/CookSchoolState.h"
#include "extragames/ExtraGameState.h"
#include "extragames/PuzzleDump.h"
#include "play/Campaign.h"
#include "play/GameClasses.h"
#include "play/LevelCatalogue.h"
#include "play/MapDump.h"
#include "play/MapState.h"
#include "play/PlaySeams.h"
#include "play/SceneDump.h"
#include "play/SceneHooks.h"
#include "play/SceneState.h"
#include "play/SceneTargets.h"
#include "promo/ExitPromo.h"
#include "screens/Credits.h"
#include "screens/EditionCaptions.h"
#include "screens/EndScreens.h"
#include "screens/GameMenu.h"
#include "screens/Highscores.h"
#include "screens/HintPopUp.h"
#include "screens/HowToPlay.h"
#include "screens/InGameOverlays.h"
#include "screens/MainMenu.h"
#include "screens/OverlayDump.h"
#include "screens/Options.h"
#include "screens/PauseOverlay.h"
#include "screens/Profiles.h"
#include "screens/SaveErrorBox.h"
#include "screens/ScreenBindings.h"
#include "screens/Splash.h"
#include "screens/Story.h"
#include "shell/states/Console.h"
#include "shell/Form1.h"
#include "shell/states/ModeLoading.h"
#include "shell/states/Preloading.h"
#include "shell/driver/TestHooks.h"

namespace tortivane {

namespace {

// Every state of the table, by the folder that owns it.
constexpr const TStateDescriptor* States[] = {
    // shell
    &PreloadingState, &LoadingState, &ConsoleState,
    // front-end screens
    &SplashState, &EnterNameState, &MainMenuState, &ExitConfirmState, &ChangePlayerState, &CreatePlayerState,
    &DeletePlayerState, &HighscoresState, &ClearHighscoresState, &OptionsState, &CreditsState, &HowToPlayState,
    &StoryState, &GameOverState, &GameEndState,
    // in-game overlays
    &PauseState, &GameMenuState, &LevelHintState, &RecipeState, &StageCompleteState, &YourScoreState,
    // play modes
    &SceneState, &MapState, &ExtraGameState, &CookSchoolState,
    // exit promo
    &ExitPromoState,
};

// The table lives at namespace scope, so a reference to it stays valid after GameComposition has
// returned.
constexpr const TTestHook* Hooks[] = {&SetClockHook, &RequestModeHook, &StartLevelHook, &CookBoardHook};

// The parts share one writer, so the order of these calls is the order in which they write to the
// dump.
void DumpParts(TForm1& form, TJsonWriter& json) {
    DumpScene(form, json);
    DumpCampaign(form, json);
    DumpMap(form, json);
    DumpCookSchool(form, json);
    DumpPuzzle(form, json);
    DumpOverlays(form, json);
    DumpExitPromo(form, json);
}

// The cook school is asked first. Its `handled` flag tells "not my target" from "my target, but
// not found": with handled true and found false the answer is false and the play lookup is not
// tried, while with handled false the play lookup alone decides.
bool SpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error) {
    bool handled = false;
    const bool found = CookSchoolSpriteTarget(form, target, x, y, error, handled);
    return handled ? found : PlaySpriteTarget(form, target, x, y, error);
}

// The language is read from the form at the time of the call, so VersionParams must hold the
// edition's language by then.
void ApplyCaptions(TForm1& form) { ApplyEditionCaptions(form.GuiBase.Root(), form.VersionParams.Language); }

// SpriteEngine must exist before this runs, because it is dereferenced to make the cursor. The
// form keeps the raw pointer to the new cursor.
void FinishPreloading(TForm1& form) {
    form.CursorSprite = new TCursor(*form.SpriteEngine, form.MouseX, form.MouseY);
    BuildLevelCatalogue(form.LocationsInfo);
}

}  // namespace

// Only function addresses and tables are stored here, so it needs no form and can run before one
// exists.
TComposition GameComposition() {
    TComposition composition;
    composition.states.Add(States);
    composition.bindScreens = BindScreenHandlers;
    composition.applyCaptions = ApplyCaptions;
    composition.preloadInBackground = CreateExitPromo;
    composition.finishPreloading = FinishPreloading;
    composition.showSaveError = ShowSaveErrorBox;
    composition.beforeUpdate = SaveErrorBoxFrame;
    composition.dumpParts = DumpParts;
    composition.testHooks = Hooks;
    composition.showHint = ShowHint;
    composition.spriteTarget = SpriteTarget;
    composition.tilePlacement = PuzzleTilePlacement;
    composition.keepCampaign = KeepCampaignOnExit;
    return composition;
}

}  // namespace tortivane
