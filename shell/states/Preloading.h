// Start-up preloading (ssPreloading): data.fgg and gdata.fgg on the loader thread, then
// the fonts, the particle manager, the parts above the shell (cursor, promo screen) and
// the first screen.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor PreloadingState;

}  // namespace tortivane
