// The state dump's sections of the hidden-object scene: the scene and its objects, the
// find list, the panel, the advice and map buttons, the elements left.
#pragma once

namespace tortivane {

class TForm1;
class TJsonWriter;

void DumpScene(TForm1& form, TJsonWriter& json);

}  // namespace tortivane
