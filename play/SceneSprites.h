// Building the sprites of the scene being entered.
#pragma once

namespace tortivane {

class TForm1;

// Makes the TLevelMap of the current scene and loads it, then a sprite for every object
// in file order (searchable objects whose copy is already found, and a ticket already
// taken, are left out), the background "backgame" and the find list. False when the
// scene file cannot be read: the fatal box is up then.
bool BuildSceneSprites(TForm1& form);

}  // namespace tortivane
