/*
 * Shows the promo screen on the way out and holds the window open until its countdown reaches
 * zero. CreateExitPromo builds the screen beforehand; entering the state starts the timer, whose
 * ticks lower the countdown, while each frame draws the buttons and the time. Escape and the exit
 * button merely request a close, and the close query decides whether it happens.
 */
#include "promo/ExitPromo.h"

#include "promo/ShareScreen.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"
#include "shell/input/VirtualKeys.h"
#include "weblinks/WebLinks.h"

namespace tortivane {

namespace {

// Timer1: only in ssExitPromo does the countdown run.
void CountDown(TForm1& form) {
    // The timer's callback outlives the check made on entry, so the state and the screen are
    // tested again at each tick.
    if (form.ScreenState == ssExitPromo && form.ShareScreen) form.ShareScreen->TimerTick();
}

void ExitPromoEnter(TForm1& form) {
    form.ScreenState = ssExitPromo;
    if (form.ShareScreen && form.ShareScreen->Valid) {
        form.Timer1.onTimer = [&form] { CountDown(form); };
        form.Timer1.SetEnabled(true, form.clock.NowMs());
        return;
    }
    // The countdown is cleared before Close, because the close query refuses while it is not zero.
    if (form.ShareScreen) form.ShareScreen->Countdown = 0;
    form.Close();
}

void ExitPromoUpdate(TForm1& form) {
    if (form.KeyReleased[VK_ESCAPE]) form.Close();
    // The Escape above may have ended the program, and then no further frame is drawn.
    if (form.Terminated()) return;
    form.RenderAndPresent();
}

// The recipe's two promo steps: hover and pictures, then the countdown.
void ExitPromoDraw(TForm1& form) {
    if (!form.ShareScreen) return;
    TShareScreen& screen = *form.ShareScreen;
    screen.UpdateHover(form.MouseX, form.MouseY);
    screen.DrawButtons(form.Device.Canvas());
    screen.DrawCountdown(form.Device.Canvas(), form.Fonts);
}

void ExitPromoMouseDown(TForm1& form, TMouseButton button, int x, int y) {
    if (button != TMouseButton::Left || !form.ShareScreen || !form.ShareScreen->Valid) return;
    TShareScreen& screen = *form.ShareScreen;
    // Hover is worked out again at the press position, since the last drawn frame may have seen
    // the cursor elsewhere.
    screen.UpdateHover(x, y);
    // The loop does not stop at the first hit: where buttons overlap, each one under the cursor
    // acts.
    for (const TButton_2& promoButton : screen.Buttons) {
        if (!promoButton.Hovered) continue;
        if (promoButton.IsExit()) form.Close();
        else OpenLinkFile(form, promoButton.Name);
    }
}

// The window closes once the countdown has run out; a fatal error has nothing to wait for.
void ExitPromoCloseQuery(TForm1& form, bool& canClose) {
    if (form.ShareScreen && (form.FatalEnding || form.SkipExitPromo)) form.ShareScreen->Countdown = 0;
    // Refusing here also keeps the launches below from running on an early request; they belong to
    // the close that is granted.
    if (form.ShareScreen && form.ShareScreen->Countdown != 0) return;
    canClose = true;
    if (form.VersionParams.LaunchCompanionOnExit) form.OpenThroughShell("fscommand\\wgame.exe", "target=\"_blank\"");
    OpenLinkFile(form, "play.url");
}

using enum TRenderBlock;
constexpr TRenderStep ExitPromoRecipe[] = {Move, PUpdate, ExitPromoDraw, Cursor};

}  // namespace

constexpr TStateDescriptor ExitPromoState{
    .state = ssExitPromo,
    .enter = ExitPromoEnter,
    .update = ExitPromoUpdate,
    .render = ExitPromoRecipe,
    .mouseDown = ExitPromoMouseDown,
    .closeQuery = ExitPromoCloseQuery,
};

void CreateExitPromo(TForm1& form, const TAsphyreFonts& fonts) {
    form.ShareScreen = TOwnedPart<TShareScreen>(new TShareScreen, [](TShareScreen* screen) { delete screen; });
    form.ShareScreen->LoadPromo(fonts);
}

void DumpExitPromo(TForm1& form, TJsonWriter& json) {
    // Stands in when the screen has not been made, so the dump keeps the same fields.
    static const TShareScreen none;
    const TShareScreen& screen = form.ShareScreen ? *form.ShareScreen : none;
    json.BeginObject("promo")
        .Value("valid", screen.Valid)
        .Value("countdown", screen.Countdown)
        .Value("seconds_shown", screen.SecondsShown());
    json.BeginArray("buttons");
    for (const TButton_2& button : screen.Buttons) {
        json.BeginObject()
            .Value("name", Cp1251ToUtf8(button.Name))
            .Value("hovered", button.Hovered)
            .Value("enabled", button.Enabled)
            .EndObject();
    }
    json.EndArray().EndObject();
}

}  // namespace tortivane
