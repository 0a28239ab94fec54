// The cook school's section of the test driver's state dump, and the sprites a script can
// press by name: "cell:C,R" (a resting piece), "tablet:N" (the tablet of cake N) and
// "advice:K" (the K-th advice icon).
#pragma once

#include <string>

#include "shell/Composition.h"

namespace tortivane {

class TForm1;
class TJsonWriter;

// "cook": null while the school is not on show.
void DumpCookSchool(TForm1& form, TJsonWriter& json);
// False with a message when the target is not the school's or cannot be pressed now;
// `handled` tells whether the target was one of the school's at all.
// The test driver's fixture of a board: "hook cook-board ROW0 .. ROW7", eight rows of eight
// letters (a..z for types 0..25, A..F for 26..31), top row first; the pieces stand still
// in their cells with those types.
extern const TTestHook CookBoardHook;

bool CookSchoolSpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error,
                            bool& handled);

}  // namespace tortivane
