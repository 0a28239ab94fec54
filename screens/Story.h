// The story (ssStory): shown once per player at the first start of a game, the narrator
// with the story window over the story's picture; a key or a click goes on to the map.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor StoryState;

}  // namespace tortivane
