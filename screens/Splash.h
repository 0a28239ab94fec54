// The splash: the title picture faded in and out before the resources are preloaded.
#pragma once

namespace tortivane {

class TForm1;

void SplashEnter(TForm1& form);
void SplashUpdate(TForm1& form);
void SplashLeave(TForm1& form);

}  // namespace tortivane
