// The credits (ssCredits): the team's picture over the menu background.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

extern const TStateDescriptor CreditsState;

void CreditsBack(TForm1& form);

}  // namespace tortivane
