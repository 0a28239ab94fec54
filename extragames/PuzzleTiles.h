// The renovation's tiles on the screen: building the puzzle (new or from the player's
// record) with its sprites, the presses that take, turn and drop a tile, each frame's
// move, and keeping the puzzle in the record.
#pragma once

#include <string>

namespace tortivane {

class TForm1;

// The picture, the plant, the frame and the tiles: from the player's record when it holds
// a puzzle that fits the layout, else a new deal (and the record's flag set). False when
// the layout file cannot be read (the fatal box is up then).
bool BuildRenovation(TForm1& form);
// The puzzle into the player's record.
void SaveRenovation(TForm1& form);
// No tile left to place.
bool PuzzleFinished(TForm1& form);

// Left press at (x, y): the topmost tile there still to place is taken up.
void PickUpTileAt(TForm1& form, int x, int y);
// Right press: the carried tile turns a quarter.
void TurnCarriedTile(TForm1& form);
// Left release, the pause and hints 9, 12 and 19: the carried tile, if any, locks in or
// flies back. Does nothing outside the renovation.
void DropCarriedTile(TForm1& form);

// Where tile `index` (-1: the first of the deal still waiting) can be taken (an opaque pixel of it on top of the others), how many
// right presses make it upright, and where to let it go so that it locks in. False with a
// message when it cannot be placed now.
struct TTilePlacement {
    int pressX = 0, pressY = 0;
    int turns = 0;
    int releaseX = 0, releaseY = 0;
};
bool PlanTilePlacement(TForm1& form, int index, TTilePlacement& plan, std::string& error);

}  // namespace tortivane
