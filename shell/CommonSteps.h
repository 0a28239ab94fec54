// Steps that several states share, for their descriptors to name.
#pragma once

#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TForm1;

// An update step's frame with the keyboard polled first: poll, render, GUI, present.
void FrameAfterPolling(TForm1& form);
// The leave steps of the play modes, the main menu, the options and the loading states
// set ssNone; the enter step that follows sets the next state.
void LeaveToNone(TForm1& form);
// A press in a play mode takes the mouse latch (see TForm1::TakeMouseLatch).
void TakeMouseLatchOnPress(TForm1& form, TMouseButton button, int x, int y);
// A release in a play mode frees the mouse latch.
void ReleaseMouseLatch(TForm1& form, TMouseButton button, int x, int y);

}  // namespace tortivane
