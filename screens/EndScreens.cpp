#include "screens/EndScreens.h"

#include "screens/ScreenCommon.h"
#include "shell/AsphyreSprite.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

using enum TRenderBlock;

constexpr TRenderStep GameOverRecipe[] = {Purge, Draw, Move, Gui, PUpdate, Particles};
constexpr TRenderStep GameEndRecipe[] = {Purge, Draw, Move, PUpdate, Particles, Cursor, Fades};

// The game-over picture shows after 1.2 s and hands over to the score after 5 s.
constexpr double GameOverPace = 50;  // stage timer per second
constexpr double GameOverShown = 60, GameOverDone = 250;
constexpr const char* GameOverBackdrop = "gameover_back";

void GameOverEnter(TForm1& form) {
    form.StageTimer = 0;
    form.ScreenState = ssGameOver;
    form.Sound.PlayMusic(2);
    form.Timer1.SetEnabled(false, form.clock.NowMs());
    // The town at night behind the dialog; it stays under the score that follows, which
    // clears the sprites when the run is over.
    auto* backdrop = new TSprite(*form.SpriteEngine);
    backdrop->SetName(GameOverBackdrop);
    backdrop->SetImageName(GameOverBackdrop);
    backdrop->SetZ(0);
}

void GameOverUpdate(TForm1& form) {
    if (form.StageTimer >= GameOverShown && !ControlOnShow(form, "scr_gameover")) ShowScreenForm(form, "scr_gameover");
    form.StateFrame();
    if (form.StageTimer >= GameOverDone) {
        form.LeaveState(ssGameOver);
        form.EnterState(ssYourScore);
        return;
    }
    form.StageTimer += GameOverPace * form.Delta;
}

void GameOverLeave(TForm1& form) { HideScreenForm(form, "scr_gameover"); }

}  // namespace

constexpr TStateDescriptor GameOverState{
    .state = ssGameOver,
    .enter = GameOverEnter,
    .update = GameOverUpdate,
    .leave = GameOverLeave,
    .render = GameOverRecipe,
};

constexpr TStateDescriptor GameEndState{
    .state = ssGameEnd,
    .render = GameEndRecipe,
    .seam = "the end of the game's steps come with the end screens",
};

}  // namespace tortivane
