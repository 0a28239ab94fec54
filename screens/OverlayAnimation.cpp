/*
 * Moves the dark overlay's alpha frame by frame, reports when it arrives, and copies it to the
 * play mode's buttons. PlayModeOf supplies the mode number that DimPlayButtons uses as a row
 * index.
 */
#include "screens/OverlayAnimation.h"

#include <cmath>

#include "gui/GuiButton.h"
#include "shell/Form1.h"

namespace tortivane {

bool DarkenOverlay(TForm1& form, double target) {
    const double step = 200.0 * form.Delta;
    // Tested before adding, so the alpha lands exactly on the target: 209 plus a step of 3 gives
    // 210, not 212.
    if (form.OverlayAlpha + step >= target) {
        form.OverlayAlpha = target;
        form.OverlayPhase = 0;
        return true;
    }
    form.OverlayAlpha += step;
    return false;
}

bool BrightenOverlay(TForm1& form) {
    const double step = 200.0 * form.Delta;
    if (form.OverlayAlpha - step > 0) {
        form.OverlayAlpha -= step;
        return false;
    }
    form.OverlayAlpha = 0;
    form.OverlayPhase = 0;
    return true;
}

void DimPlayButtons(TForm1& form, int playMode, bool keepPauseBright) {
    static const char* const Buttons[5][2] = {
        {"b_map_pause", "b_map_menu"},
        {"b_game_pause", "b_game_menu"},
        {"b_extragame_pause", "b_extragame_menu"},
        {nullptr, nullptr},
        {"b_cookschool_pause", "b_cookschool_menu"},
    };
    // Mode 3 has only null names and -1 means no play mode, so both stop before the lookup.
    if (playMode < 0 || playMode > 4 || playMode == 3) return;
    // The alpha must stay within 0..255 to fit the byte.
    const uint8_t amount = uint8_t(std::lround(std::nearbyint(form.OverlayAlpha)));
    for (int b = 0; b < 2; ++b) {
        if (auto* button = dynamic_cast<TGuiButton*>(form.GuiBase.FindControl(Buttons[playMode][b])))
            button->DimAmount = b == 0 && keepPauseBright ? 0 : amount;
    }
}

int PlayModeOf(int state) {
    switch (state) {
    case ssMap: return 0;
    case ssLevel: return 1;
    case ssExtraGame: return 2;
    case ssCookSchool: return 4;
    default: return -1;
    }
}

}  // namespace tortivane
