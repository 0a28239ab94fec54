#include "play/PlaySeams.h"

#include "shell/Form1.h"

namespace tortivane {

void OpenPlayOverlay(TForm1& form, uint8_t overlay) {
    if (overlay == ssPause || overlay == ssGameMenu || overlay == ssConsole) {
        form.OpenOverlay(overlay);
        return;
    }
    form.SeamCalls.push_back(ScreenStateName(overlay) + " over " + ScreenStateName(form.ScreenState));
}

void RequestNextMode(TForm1& form, const std::string& modeName) {
    form.SeamCalls.push_back("pending action " + std::to_string(form.PendingAction) + ": " + modeName);
    form.Sound.PlayMusic(1);
    form.EnterState(ssMainMenu);
    form.StartFade(false, true, 100, 180, 0);
}

}  // namespace tortivane
