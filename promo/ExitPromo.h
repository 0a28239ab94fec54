// The state ssExitPromo: the promo screen between the confirmed exit and the closed window.
#pragma once

namespace tortivane {

class TForm1;

// With a valid screen the countdown starts (Timer1); without one the window closes at once.
void ExitPromoEnter(TForm1& form);
// Escape asks the window to close (it closes only once the countdown has run out).
void ExitPromoUpdate(TForm1& form);
// The render recipe's two promo steps: hover and pictures, then the countdown.
void ExitPromoDraw(TForm1& form);
// A left press clicks every button under the cursor.
void ExitPromoMouseDown(TForm1& form, int x, int y);

}  // namespace tortivane
