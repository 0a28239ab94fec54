/*
 * Sends the three known overlays to the form; other states leave the screen alone and just add a
 * text record.
 */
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

}  // namespace tortivane
