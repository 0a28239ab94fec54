// The per-frame logic of a hidden-object scene that belongs to its clock, panel and
// hints: the once-per-player hints, the ambient sounds, the pause and menu keys, the
// scene's and the level's end, and the time penalty.
#pragma once

#include <string>

namespace tortivane {

class TForm1;

// Runs only while no screen fade runs. A hint pop-up that opens leaves ssLevel, so the
// steps that ask for ssLevel are skipped for the rest of the frame.
void SceneUpdate(TForm1& form);

// The scene number N of "data\levelN.map": the file name without its first 10 and last
// 4 characters; 0 when it is no number.
int SceneNumberOf(const std::string& mapFile);

}  // namespace tortivane
