// The state dump of the test driver: one JSON object in UTF-8.
#pragma once

#include <string>

namespace tortivane {

class TForm1;

// `consume` takes the sounds played since the previous dump, as a dump written to a file
// does; the driver's field checks only look.
std::string DumpState(TForm1& form, bool consume = true);

}  // namespace tortivane
