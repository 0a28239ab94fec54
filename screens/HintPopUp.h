// The hint pop-ups (ssLevelHint, form scr_hintingame): the narrator rises at the left
// edge, says the hint of its kind in its bubble, and waits for any key or press; the
// picture under it is dark and frozen, and closing the pop-up runs the kind's close action.
#pragma once

#include <string>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// Opens the pop-up of kind 0 to 24 over the current play mode (sets ssLevelHint itself).
void ShowHint(TForm1& form, int kind);
// A key, a press while the narrator is not rising, or b_hintingame_ok.
void AnswerHint(TForm1& form);

// The title and five lines of a kind in an edition (0 English, 1 Russian), Windows-1251.
struct THintText {
    std::string title;
    std::string lines[5];
};
THintText HintText(int kind, int language);

extern const TStateDescriptor LevelHintState;

}  // namespace tortivane
