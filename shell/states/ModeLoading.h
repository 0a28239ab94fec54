// The loading state (ssLoading): the loading screen while a play mode's package comes in
// on the loader thread, then the mode itself. RequestMode (Form1.h) leads here.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

extern const TStateDescriptor LoadingState;

class TForm1;
// The picture "loading_back" centred: the loading screens' own step.
void DrawLoadingBack(TForm1& form);

}  // namespace tortivane
