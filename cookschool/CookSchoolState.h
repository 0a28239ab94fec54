// The cook school (ssCookSchool).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor CookSchoolState;

}  // namespace tortivane
