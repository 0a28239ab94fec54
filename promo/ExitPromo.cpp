#include "promo/ExitPromo.h"

#include "shell/Form1.h"
#include "shell/VirtualKeys.h"
#include "weblinks/WebLinks.h"

namespace tortivane {

void ExitPromoEnter(TForm1& form) {
    form.ScreenState = ssExitPromo;
    if (form.ShareScreen.Valid) {
        form.Timer1.SetEnabled(true, form.clock.NowMs());
        return;
    }
    form.ShareScreen.Countdown = 0;
    form.Close();
}

void ExitPromoUpdate(TForm1& form) {
    if (form.KeyReleased[VK_ESCAPE]) form.Close();
    if (form.Terminated()) return;
    form.RenderAndPresent();
}

void ExitPromoDraw(TForm1& form) {
    form.ShareScreen.UpdateHover(form.MouseX, form.MouseY);
    form.ShareScreen.DrawButtons(form.Device.Canvas());
    form.ShareScreen.DrawCountdown(form.Device.Canvas(), form.Fonts);
}

void ExitPromoMouseDown(TForm1& form, int x, int y) {
    TShareScreen& screen = form.ShareScreen;
    if (!screen.Valid) return;
    screen.UpdateHover(x, y);
    for (const TButton_2& button : screen.Buttons) {
        if (!button.Hovered) continue;
        if (button.IsExit()) form.Close();
        else OpenLinkFile(form, button.Name);
    }
}

}  // namespace tortivane
