/*
 * Ties the real clock to the platform's millisecond tick counter.
 */
#include "shell/Clock.h"

#include "shell/platform/Platform.h"

namespace tortivane {

uint64_t TRealClock::NowMs() const { return RealTicksMs(); }

}  // namespace tortivane
