// Preparing the scenes of a level: which elements each scene asks for this time, where
// their copies lie, and whether the ticket is there.
#pragma once

#include "play/MapLoader.h"
#include "shell/save/PlayerRecords.h"

namespace tortivane {

class TForm1;
class TRandom;

// Resets `state` and chooses its elements from the scene's objects: the distinct kind-1
// names in a random order (keys 0..199 from `random`, ties in file order), the first
// element-count of them. Every object of a chosen name fills the element's next copy slot
// (at most four). The element count is cut to 21 and to the distinct names there are;
// the copies to find to 1..the slots filled, so every element can be completed.
void ChooseSceneElements(const TMapLoader& map, bool holdsTicket, TRandom& random, TSceneState& state);

// Loads scene `slot` of level `level` from the catalogue and prepares scene state `slot`
// of the main window, drawing from its generator. A scene file that cannot be read shows
// the fatal "Failed to load level!" box and gives false.
bool PrepareScene(TForm1& form, int slot, int level, bool holdsTicket);

// Loads a level description file for a play mode; on failure shows the fatal box with the
// file and the reason, and gives false.
bool LoadLevelFile(TForm1& form, TMapLoader& map, const std::string& fileName);

}  // namespace tortivane
