// The Russian edition's captions over the English texts of the screen file.
#pragma once

#include <span>

namespace tortivane {

class TGuiControl;

struct TEditionCaption {
    const char* control;
    const char* utf8Text;
};

// Labels whose place changes with the Russian texts: `top` is added, or set when `absolute`.
struct TEditionLabelMove {
    const char* control;
    bool absolute;
    int top;
};

std::span<const TEditionCaption> EditionCaptions();
std::span<const TEditionLabelMove> EditionLabelMoves();

// Language 1 writes the caption table (a button's Caption, a label's text) and moves the
// four labels; every other language keeps the screen file as it is.
void ApplyEditionCaptions(TGuiControl& root, int language);

}  // namespace tortivane
