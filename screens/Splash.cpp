#include "screens/Splash.h"

#include "play/GameClasses.h"
#include "shell/Form1.h"

namespace tortivane {

void SplashEnter(TForm1& form) {
    form.ScreenState = ssSplash;
    form.StageTimer = 0;
    form.Sound.PlayMusic(1);
    auto* sprite = new TMenuSprite(*form.SpriteEngine, "splash");
    if (const TAsphyreImage* image = form.Images.Find("splash")) {
        // Halves rounded toward zero, so the picture is centred in the window.
        sprite->SetX(float(400 - image->PatternWidth() / 2));
        sprite->SetY(float(300 - image->PatternHeight() / 2));
    }
    sprite->SetAlpha(255);
    form.SplashSprite = sprite;
    form.StartFade(false, true, 100, 180, 180);
    form.SplashDelay = 140;
}

// Input is ignored: the splash always runs its full course.
void SplashUpdate(TForm1& form) {
    if (form.Fade.fadeIn) {
        if (form.Fade.timer < 0) form.Fade.fadeIn = false;
    } else if (form.Fade.fadeOut) {
        if (form.Fade.timer < 0) {
            form.Fade.fadeOut = false;
            form.ChangeState(ssPreloading);
        }
    } else {
        form.StageTimer += 80.0 * form.Delta;
        if (form.StageTimer >= 180) form.StartFade(true, false, 100, 180, 180);
    }
    form.RenderAndPresent();
}

void SplashLeave(TForm1& form) {
    if (form.SplashSprite) form.SplashSprite->Dead();
    form.SplashSprite = nullptr;
    form.StartFade(false, true, 100, 180, 0);
}

namespace {

// The picture shows once the delay has run out; until then the fade-in waits with it.
void DrawSplash(TForm1& form) {
    if (form.SplashDelay < 0) {
        form.RenderStep(TRenderBlock::Draw);
        form.RenderStep(TRenderBlock::Move);
    }
    if (form.Fade.fadeIn) {
        if (form.SplashDelay < 0) form.FadeInStep();
        else --form.SplashDelay;
    }
    if (form.Fade.fadeOut) form.FadeOutStep();
}

constexpr TRenderStep SplashRecipe[] = {TRenderBlock::Purge, DrawSplash};

}  // namespace

constexpr TStateDescriptor SplashState{
    .state = ssSplash,
    .enter = SplashEnter,
    .update = SplashUpdate,
    .leave = SplashLeave,
    .render = SplashRecipe,
};

}  // namespace tortivane
