// The hidden-object scene (ssLevel).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor SceneState;

class TForm1;
// Saves the scene and the progress, unlocks the renovation when the level has nothing
// left, leaves the scene and asks for the town map (the map button's fade-out ends so).
void SceneBackToMap(TForm1& form);

}  // namespace tortivane
