// The renovation puzzle on show: the puzzle's data, the sprites that show it and the
// completion's timers. The window owns it from the mode's enter step to its leave step.
#pragma once

#include <vector>

#include "extragames/PuzzleModel.h"
#include "extragames/RenovationSprites.h"

namespace tortivane {

class TForm1;

class TRenovation {
public:
    TPuzzle puzzle;
    std::vector<TSpriteHandleOf<TEG2Item>> tiles;  // in tile order
    std::vector<TSpriteHandleOf<TShadow>> shadows;
    TSpriteHandleOf<TExtraGame2_Back> picture, plant, frame;
    TSpriteHandleOf<TLC_Image> finished;
    int levelIndex = 0;
    double completionDelay = 0;  // seconds, after the flight
    double effectTimer = 0.1;    // seconds to the next firework
    bool tilesGone = false;      // the finished picture has covered them and they died
};

// The window's renovation, or null outside the mode.
TRenovation* RenovationOf(TForm1& form);

}  // namespace tortivane
