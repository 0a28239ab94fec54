// What other builders need to know of the narrator's drawing.
#pragma once

#include "tools/contentbuilder/CairoTools.h"

namespace tortivane::content {

// The narrator's two arms alone in a pose (0 to 8), on a picture the size of his body.
TSurface PaintCookerArms(int pose);

}  // namespace tortivane::content
