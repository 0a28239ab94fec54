// The picture of one placed object of a scene: an emoji or a painted prop, scaled, turned,
// mirrored and tinted toward the room, cut to its visible pixels.
#pragma once

#include "shell/formats/ImageRecord.h"
#include "tools/contentbuilder/ObjectPool.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

struct TObjectLook {
    double cx = 0, cy = 0;  // centre in the scene
    double size = 40;       // height of the picture before turning (painted props: their width)
    double angle = 0;       // degrees, clockwise
    bool flip = false;      // mirrored left to right
    TColour tint;           // mixed into every pixel by tintAmount
    double tintAmount = 0;
    bool coloured = false;  // a painted prop takes `colour` instead of its own
    TColour colour;
    bool stands = false;    // cy is the line it stands on, not its centre
};

struct TObjectPicture {
    TImageData image;  // one pattern, cut to its visible pixels
    int left = 0, top = 0;
};

// Throws TContentError for a painted prop it does not know.
TObjectPicture RenderObject(const TPoolObject& object, const TObjectLook& look, TArtTools& tools);

}  // namespace tortivane::content
