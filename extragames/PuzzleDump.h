// The dump's "puzzle": the renovation's phase, deal and tiles, and its finished picture.
#pragma once

#include <string>

namespace tortivane {

class TForm1;
class TJsonWriter;

void DumpPuzzle(TForm1& form, TJsonWriter& json);

// The test driver's place-tile: the press, right presses and release that put tile
// `index` in its place.
bool PuzzleTilePlacement(TForm1& form, int index, int& pressX, int& pressY, int& turns, int& releaseX, int& releaseY,
                         std::string& error);

}  // namespace tortivane
