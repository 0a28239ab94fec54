// Where a press reaches a given sprite of the scene, by the scene's own hit test: the
// test driver's click-sprite and the click points of the state dump.
#pragma once

#include <optional>
#include <string>

namespace tortivane {

class TForm1;
class TClickItem;

struct TClickPoint {
    int x = 0, y = 0;
};

// A point (800 x 600 space) where a press picks this object and no button; none when it
// is gone, never tested (passive scenery) or covered everywhere.
std::optional<TClickPoint> ClickPointOf(const TForm1& form, const TClickItem& item);

// click-sprite's targets: "element:NAME" (an unfound copy of the listed element of that
// English name), "listed" (the first element still on the find list), "object:I" (the object of index I), "ticket", "wrong" (a point of the
// picture where a press is wrong), "advice:K" (the advice icon in slot K, 1 to 4) and
// "mapbutton". False with a message when nothing clickable is there.
bool SceneSpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error);

}  // namespace tortivane
