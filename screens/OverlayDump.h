// The overlays' part of the state dump: the narrator and the dark overlay over a play mode.
#pragma once

namespace tortivane {

class TForm1;
class TJsonWriter;

void DumpOverlays(TForm1& form, TJsonWriter& json);

}  // namespace tortivane
