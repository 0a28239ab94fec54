// The painted props a scene places as objects (content/objects.txt names them paint:NAME):
// the ticket and the room's small things, each in the colour the scene gives it so that
// it belongs to the room.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

struct TPaintedProp {
    const char* name;
    // Paints the prop centred on the origin; SIZE is its longer side.
    void (*paint)(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
    double halfWidth, halfHeight;  // of a picture of size 1
    const char* colour;            // the palette colour when the scene gives none
};

// Null when there is no prop of that name.
const TPaintedProp* FindPaintedProp(const std::string& name);

}  // namespace tortivane::content
