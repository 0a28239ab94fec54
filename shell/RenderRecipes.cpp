// The device's render event: frame delta, music, then the frame drawn by the recipe of
// the current state's descriptor.
#include "shell/RenderRecipes.h"

#include <algorithm>
#include <cmath>

#include "shell/Form1.h"

namespace tortivane {

namespace {

// In the default rounding mode halves go to the even neighbour: 127.5 gives 128, 126.5 gives 126.
int RoundToInt(double v) { return int(std::nearbyint(v)); }

}  // namespace

void TForm1::DeviceRender() {
    const uint64_t now = clock.NowMs();
    // The first frame has no earlier tick to measure from, so it only records the time and leaves
    // Delta as it was.
    if (LastTick == 0) {
        LastTick = now;
    } else {
        Delta = float(double(now - LastTick) / 1000.0);
        // A long gap counts as a tenth of a second: after a 250 ms stall, sprites, particles and
        // fades advance by 0.1 and do not jump.
        if (Delta > 0.1f) Delta = 0.1f;
        LastTick = now;
    }
    Sound.ContinueMusic();

    if (ScreenState != ssNone) {
        const TRenderRecipe recipe = Descriptor(ScreenState).render;
        // The steps run strictly in the recipe's order, which decides what is drawn on top.
        RenderRecipe(recipe.empty() ? TRenderRecipe(CommonRecipe) : recipe);
    }

    if (ScreenState != ssPreloading) Sound.MusicFadeStep(Delta, Settings.musicVolume);
}

void TForm1::RenderRecipe(TRenderRecipe recipe) {
    for (const TRenderStep& step : recipe) {
        if (step.block == TRenderBlock::Own) {
            // An Own step without a function is skipped.
            if (step.own) step.own(*this);
        } else {
            RenderStep(step.block);
        }
    }
}

void TForm1::RenderStep(TRenderBlock block) {
    // May be null, so each cursor block tests it before use.
    TSprite* const cursor = CursorSprite.Get();
    switch (block) {
    case TRenderBlock::Purge: SpriteEngine->Dead(); break;
    case TRenderBlock::Draw: SpriteEngine->Draw(); break;
    case TRenderBlock::Move: SpriteEngine->Move(Delta); break;
    case TRenderBlock::MoveCursor: if (cursor) cursor->Move(Delta); break;
    case TRenderBlock::Gui: GuiBase.DrawAll(Device.Canvas()); break;
    case TRenderBlock::PUpdate: if (ParticleManager) ParticleManager->Update(Delta); break;
    case TRenderBlock::Particles: if (ParticleManager) ParticleManager->Draw(); break;
    case TRenderBlock::Cursor: if (cursor) cursor->Draw(); break;
    case TRenderBlock::CursorIfVisible: if (cursor && cursor->visible) cursor->Draw(); break;
    case TRenderBlock::Overlay: DrawDarkOverlay(RoundToInt(OverlayAlpha)); break;
    case TRenderBlock::Fades:
        if (Fade.fadeIn) FadeInStep();
        if (Fade.fadeOut) FadeOutStep();
        break;
    // RenderRecipe handles Own itself, since only the step holds the function to call.
    case TRenderBlock::Own: break;
    }
}

// Leaves out the GUI update, which PreloadingUpdate makes itself right after this call.
void TForm1::RenderAndPresent() { StateFrame(TKeyPoll::None, false); }

void TForm1::DrawImageAt(const std::string& name, float x, float y) {
    Device.Canvas().Draw(Images.Find(name), 0, x, y);
}

void TForm1::DrawImageCentred(const std::string& name) {
    TAsphyreImage* image = Images.Find(name);
    if (!image) return;
    // Centres on the point (400, 300): a 200 x 100 pattern is drawn at (300, 250).
    Device.Canvas().Draw(image, 0, float(400 - image->PatternWidth() / 2), float(300 - image->PatternHeight() / 2));
}

// --- fades and the dark overlay ----------------------------------------------------------

void TForm1::StartFade(bool fadeOut, bool fadeIn, double total, double fadeInSpeed, double fadeOutSpeed) {
    Fade.fadeOut = fadeOut;
    Fade.fadeIn = fadeIn;
    // The timer counts down from the total, and both fade steps divide by that total, so it must
    // not be zero.
    Fade.timer = total;
    Fade.total = total;
    Fade.fadeInSpeed = fadeInSpeed;
    Fade.fadeOutSpeed = fadeOutSpeed;
}

// "blackscreen" is opaque black, so its 13 x 10 tiles at one alpha darken exactly as one
// black rectangle of that alpha over the same 832 x 640 pixels, at a fraction of the cost.
// Without the picture nothing is drawn, as before.
void TForm1::DrawDarkOverlay(int alpha) {
    if (!Images.Find("blackscreen")) return;
    // The clamp matters once a fade's timer has run below zero: a fade-in then stays clear and a
    // fade-out stays fully black, where a bare cast to a byte would wrap round.
    const uint8_t a = uint8_t(std::clamp(alpha, 0, 255));
    if (a == 0) return;
    Device.Canvas().FillRect(0, 0, 64 * 13, 64 * 10, WithAlpha(0xFF000000u, a), fxBlend);
}

void TForm1::FadeInStep() {
    // Darkness falls with the timer: with a total of 2 and 1.5 left, alpha is 191; at 0 it is 0.
    DrawDarkOverlay(RoundToInt(Fade.timer / Fade.total * 255.0));
    Fade.timer -= Fade.fadeInSpeed * Delta;
}

void TForm1::FadeOutStep() {
    // The mirror of the fade-in: with a total of 2 and 1.5 left, alpha is 64, and it reaches 255
    // when the timer is at 0. Both steps count down the same timer.
    DrawDarkOverlay(RoundToInt((Fade.total - Fade.timer) / Fade.total * 255.0));
    Fade.timer -= Fade.fadeOutSpeed * Delta;
}

}  // namespace tortivane
