#include "screens/EndScreens.h"

#include "screens/ScreenCommon.h"
#include "shell/video/AsphyreSprite.h"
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

// The end of the game: the renovated plant, a sparkle somewhere every 0.4 s, and after 14
// seconds the score over it.
constexpr double EndPace = 10;  // end timer per second
constexpr double EndDone = 140;
constexpr double SparkleInterval = 0.4;

void NewBack(TForm1& form, const char* image, int x, int y, int depth) {
    auto* back = new TSprite(*form.SpriteEngine);
    back->SetName(image);
    back->SetImageName(image);
    back->SetX(float(x));
    back->SetY(float(y));
    back->SetZ(depth);
}

void GameEndEnter(TForm1& form) {
    form.ScreenState = ssGameEnd;
    form.StageTimer = 0;
    // Every game end shows its picture for the full time, the second of a run as well.
    form.EndTimer = 0;
    form.StartFade(false, true, 100, 180, 0);
    NewBack(form, "endback", 0, 0, 0);
    NewBack(form, "endword", 290, 167, 1);
    NewBack(form, "endcooker", 337, 334, 2);
}

void GameEndUpdate(TForm1& form) {
    form.StateFrame();
    if (form.Fade.fadeOut) {
        if (form.Fade.timer < 0) form.Fade.fadeOut = false;
    } else if (form.Fade.fadeIn) {
        if (form.Fade.timer < 0) form.Fade.fadeIn = false;
    } else if (form.StageTimer > 0) {
        form.StageTimer -= form.Delta;
    } else {
        form.StageTimer = SparkleInterval;
        const float x = float(100 + form.Random.Next(600)), y = float(100 + form.Random.Next(400));
        if (form.ParticleManager) form.ParticleManager->SpawnByName("find.pss", {x, y});
    }
    form.EndTimer += EndPace * form.Delta;
    // The score comes over the end picture, which stays beneath it until the score is done.
    if (form.EndTimer >= EndDone && form.ScreenState == ssGameEnd) form.EnterState(ssYourScore);
}

void GameEndLeave(TForm1& form) {
    form.SpriteEngine->KillAllExcept("cursor");
    form.SpriteEngine->Dead();
}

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
    .enter = GameEndEnter,
    .update = GameEndUpdate,
    .leave = GameEndLeave,
    .render = GameEndRecipe,
};

}  // namespace tortivane
