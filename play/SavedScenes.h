// Saved scene states checked before a level is restored from them: a state must be one
// that play can finish, neither stuck (an element that no press can complete) nor done too
// early (fewer elements to find than the found flags say). What a finished element left
// behind (its copies all found but its flag not set) is mended; anything else that
// contradicts itself is named, and the level then starts afresh.
#pragma once

#include <string>
#include <vector>

#include "shell/save/PlayerRecords.h"

namespace tortivane {

// The kind of every object of a scene file, in file order.
using TSceneKinds = std::vector<int32_t>;

// Mends what can be mended in `state`; false with `why` when the state contradicts itself
// or cannot be played to its end over the objects `kinds`.
bool CheckSavedScene(TSceneState& state, const TSceneKinds& kinds, std::string& why);

// All scenes of a level at once, then the level's need: its scenes must still hold enough
// elements. `kinds` has one entry per scene of the level.
bool CheckSavedScenes(std::array<TSceneState, SceneSlotCount>& states, const std::vector<TSceneKinds>& kinds,
                      int elementsNeeded, std::string& why);

}  // namespace tortivane
