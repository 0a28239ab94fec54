#include "play/MapState.h"

#include "shell/CommonSteps.h"
#include "shell/ScreenState.h"

namespace tortivane {

constexpr TStateDescriptor MapState{
    .state = ssMap,
    .update = FrameAfterPolling,
    .leave = LeaveToNone,
    .mouseDown = TakeMouseLatchOnPress,
    .mouseUp = ReleaseMouseLatch,
    .seam = "the map's places, its steps and its clicks come with the town map",
};

}  // namespace tortivane
