// The credits (ssCredits): the team's picture over the menu background.
#pragma once

namespace tortivane {

class TForm1;

void CreditsEnter(TForm1& form);
void CreditsUpdate(TForm1& form);
void CreditsLeave(TForm1& form);
void CreditsBack(TForm1& form);

}  // namespace tortivane
