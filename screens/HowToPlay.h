// How to play (ssHowToPlay): two instruction pages over a running scene, opened from the
// developer console.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

extern const TStateDescriptor HowToPlayState;

// Handlers (the binding table adds sounds).
void HowToPlayOk(TForm1& form);
void HowToPlayLeft(TForm1& form);
void HowToPlayRight(TForm1& form);
void HowToPlayTips(TForm1& form);

}  // namespace tortivane
