// One advice in a scene: a random unfound copy of a random element still to find sparkles.
#pragma once

namespace tortivane {

class TForm1;

// Nothing happens when the scene has nothing left to find (the advice is spent anyway).
void ShowAdvice(TForm1& form);

}  // namespace tortivane
