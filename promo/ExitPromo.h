// The state ssExitPromo: the promo screen between the confirmed exit and the closed window.
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TAsphyreFonts;
class TForm1;
class TJsonWriter;

// Enter: with a valid screen the countdown starts (Timer1); without one the window closes
// at once. Update: Escape asks the window to close, which it does only once the countdown
// has run out. A left press clicks every button under the cursor.
extern const TStateDescriptor ExitPromoState;

// At the end of preloading (on its thread): the promo screen is made and reads
// wdata\config.ini, its countdown measured in `fonts`.
void CreateExitPromo(TForm1& form, const TAsphyreFonts& fonts);
// The dump's "promo" section: whether the screen will show, its countdown and buttons.
void DumpExitPromo(TForm1& form, TJsonWriter& json);

}  // namespace tortivane
