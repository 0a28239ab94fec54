// Game over (ssGameOver) and the end of the whole game (ssGameEnd).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor GameOverState;
extern const TStateDescriptor GameEndState;

}  // namespace tortivane
