#include "play/MapState.h"

#include "shell/Form1.h"

namespace tortivane {

namespace {

void MapUpdate(TForm1& form) { form.StateFrame(TKeyPoll::BeforeFrame); }

void MapLeave(TForm1& form) { form.ScreenState = ssNone; }

// One press acts once: the latch holds until the release.
void MapMouseDown(TForm1& form, TMouseButton, int, int) { form.TakeMouseLatch(); }

void MapMouseUp(TForm1& form, TMouseButton, int, int) { form.MouseLatch = false; }

}  // namespace

constexpr TStateDescriptor MapState{
    .state = ssMap,
    .update = MapUpdate,
    .leave = MapLeave,
    .mouseDown = MapMouseDown,
    .mouseUp = MapMouseUp,
    .seam = "the map's places, its steps and its clicks come with the town map",
};

}  // namespace tortivane
