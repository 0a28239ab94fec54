// The splash: the title picture faded in and out before the resources are preloaded.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor SplashState;

}  // namespace tortivane
