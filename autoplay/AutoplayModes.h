// Which screen states are play modes and which are overlays laid over one (the mode is
// not left while they show).
#pragma once

#include <cstdint>

#include "shell/ScreenState.h"

namespace tortivane {

inline bool IsPlayModeState(uint8_t state) {
    return state == ssLevel || state == ssMap || state == ssCookSchool || state == ssExtraGame;
}

inline bool IsOverlayState(uint8_t state) {
    return state == ssLevelHint || state == ssPause || state == ssGameMenu || state == ssRecipe || state == ssConsole ||
           state == ssStageComplete;
}

}  // namespace tortivane
