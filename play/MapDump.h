// The test driver's view of the town map and the campaign: the dump's "map", "campaign"
// and "mode" objects, and click-sprite's "place:ID".
#pragma once

#include <string>

namespace tortivane {

class TForm1;
class TJsonWriter;

void DumpCampaign(TForm1& form, TJsonWriter& json);
void DumpMap(TForm1& form, TJsonWriter& json);

// click-sprite's targets of every play mode: "place:ID" (the open building of that place
// id on the map), "mapbutton" (in any mode that shows it), and the scene's own targets.
bool PlaySpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error);

}  // namespace tortivane
