// The story pages (ssStory), game over (ssGameOver) and the end of the whole game
// (ssGameEnd). Their frames are here; their steps come with those screens.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor StoryState;
extern const TStateDescriptor GameOverState;
extern const TStateDescriptor GameEndState;

}  // namespace tortivane
