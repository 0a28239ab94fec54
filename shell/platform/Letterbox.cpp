#include "shell/platform/Letterbox.h"

#include <cmath>

namespace tortivane {

TLetterbox FitLetterbox(int windowWidth, int windowHeight) {
    TLetterbox box;
    if (windowWidth <= 0 || windowHeight <= 0) return box;
    // The same arithmetic as SDL's letterboxed logical size, so the bars fall where the
    // renderer would put them.
    const float wanted = float(LogicalWidth) / float(LogicalHeight);
    const float real = float(windowWidth) / float(windowHeight);
    if (std::fabs(wanted - real) < 0.0001f) {
        box.scale = float(windowWidth) / float(LogicalWidth);
        box.width = windowWidth;
        box.height = windowHeight;
    } else if (wanted > real) {
        box.scale = float(windowWidth) / float(LogicalWidth);
        box.width = windowWidth;
        box.height = int(std::floor(float(LogicalHeight) * box.scale));
        box.top = (windowHeight - box.height) / 2;
    } else {
        box.scale = float(windowHeight) / float(LogicalHeight);
        box.height = windowHeight;
        box.width = int(std::floor(float(LogicalWidth) * box.scale));
        box.left = (windowWidth - box.width) / 2;
    }
    return box;
}

// By pixel centres, so that ToWindow's pixel of a logical pixel maps back to it.
TLogicalPoint TLetterbox::ToLogical(int windowX, int windowY) const {
    return {int(std::floor((float(windowX - left) + 0.5f) / scale)),
            int(std::floor((float(windowY - top) + 0.5f) / scale))};
}

TLogicalPoint TLetterbox::ToWindow(int logicalX, int logicalY) const {
    return {left + int(std::floor((float(logicalX) + 0.5f) * scale)),
            top + int(std::floor((float(logicalY) + 0.5f) * scale))};
}

}  // namespace tortivane
