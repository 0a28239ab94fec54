// TXObject: the base of everything the particle code moves about the screen.
#pragma once

#include <string>

#include "shell/platform/Types.h"

namespace tortivane {

class TXObject {
public:
    virtual ~TXObject() = default;

    std::string Name;
    TPoint2 Position;  // screen coordinates of the centre; callers may write it directly
    float Angle = 0;   // kept for the interface, unused by the particles

    virtual void Update(float delta) = 0;
    virtual void AngleTo(float x, float y);
};

}  // namespace tortivane
