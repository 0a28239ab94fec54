/*
 * Small shared steps that a play mode calls from its enter, frame, key and close handlers. They
 * keep no state of their own but read and change the form: its fade flags, current state and map
 * button. The two fade tests consume the flag they report.
 */
#include "play/PlayModeSteps.h"

#include "gui/GuiButton.h"
#include "play/Campaign.h"
#include "play/PanelButtons.h"
#include "play/PlaySeams.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

void ShowPlayForm(TForm1& form, const char* name, bool show) {
    TGuiControl* screen = form.GuiBase.FindControl(name);
    if (screen == nullptr) return;
    screen->SetVisible(show);
    if (show) screen->BringToFront();
    else screen->SendToBack();
}

void ClearPlayButtonDim(TForm1& form, const char* pause, const char* menu) {
    for (const char* name : {pause, menu})
        if (auto* button = dynamic_cast<TGuiButton*>(form.GuiBase.FindControl(name))) button->DimAmount = 0;
}

void PlayModeKeys(TForm1& form, uint8_t mode) {
    if (form.Fade.Running()) return;
    if (form.ScreenState == mode && (form.KeyReleased[VK_F1] != 0 || form.KeyReleased['P'] != 0)) {
        form.Sound.PlaySound("check");
        OpenPlayOverlay(form, ssPause);
    }
    // The state is read again, so Escape in the same frame is ignored if the pause has just
    // replaced the mode.
    if (form.ScreenState == mode && form.KeyReleased[VK_ESCAPE] != 0) {
        form.Sound.PlaySound("check");
        OpenPlayOverlay(form, ssGameMenu);
    }
}

bool FadeOutEnded(TForm1& form) {
    // The timer below 0 marks the end; clearing the flag keeps the next frame from reporting it
    // again.
    if (!form.Fade.fadeOut || form.Fade.timer >= 0) return false;
    form.Fade.fadeOut = false;
    return true;
}

bool FadeInEnded(TForm1& form) {
    if (!form.Fade.fadeIn || form.Fade.timer >= 0) return false;
    form.Fade.fadeIn = false;
    return true;
}

void PressMapButton(TForm1& form) {
    TBMap* map = form.MapButton.Get();
    if (map == nullptr) return;
    map->RefreshHover();
    if (map->hovered) map->Click();
}

void RestartLevelOnMap(TForm1& form) {
    ForgetLevelProgress(form);
    // When the level cannot start, nothing is kept and the map is not requested.
    if (!StartLevel(form, form.CurrentLevelIndex)) return;
    KeepNewLevel(form);
    form.RequestMode("map");
}

void PlayModeCloseQuery(TForm1& form, bool& canClose) {
    canClose = false;
    if (form.Fade.Running()) return;
    OpenPlayOverlay(form, ssGameMenu);
}

}  // namespace tortivane
