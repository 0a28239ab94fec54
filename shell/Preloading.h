// Start-up preloading: data.fgg and gdata.fgg on the loader thread, then the fonts, the
// particle manager, the cursor and the first screen.
#pragma once

namespace tortivane {

class TForm1;

void PreloadingEnter(TForm1& form);
void PreloadingUpdate(TForm1& form);
void PreloadingLeave(TForm1& form);

}  // namespace tortivane
