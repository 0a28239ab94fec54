// The particle effects a scene starts by name ("find.pss", "shine.pss", "advice.pss").
#pragma once

#include <string>

namespace tortivane {

class TForm1;

// Starts the effect at (x, y); the scene being played counts it for the test driver.
void StartSceneEffect(TForm1& form, const std::string& name, float x, float y);

}  // namespace tortivane
