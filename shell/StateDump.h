// The state dump of the test driver: one JSON object in UTF-8.
#pragma once

#include <string>

namespace tortivane {

class TForm1;

std::string DumpState(TForm1& form);

}  // namespace tortivane
