// The presses in a hidden-object scene: which object a press picks (the topmost by the
// per-pixel test) and what picking it does.
#pragma once

#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TForm1;
class TClickItem;
class TSearchItem;
class TBonusItem;

// What a press at (x, y) would reach, looked up without acting: the object chosen (the
// first in list order among the deepest hit searchable, ticket and blocking objects;
// passive scenery is never tested), the map button and the advice icon under it.
struct TScenePress {
    TClickItem* chosen = nullptr;
    bool mapButton = false;
    int adviceIcon = -1;
};
TScenePress ResolveScenePress(const TForm1& form, float x, float y);

// The mouse-down handler of the scene (either button), unless a fade runs.
void SceneMouseDown(TForm1& form, TMouseButton button, int x, int y);
// The release clears the pressed flags and the mouse latch.
void SceneMouseUp(TForm1& form, TMouseButton button, int x, int y);

// The press at the pointer: the latch, the map button, the objects and advice icons, then
// a wrong press's mark and the wrong-click count.
void ClickScene(TForm1& form);
// A press on a searchable object; true when it was a copy of a listed element.
bool ElementFound(TForm1& form, TSearchItem& item);
// A press on the ticket.
void TicketFound(TForm1& form, TBonusItem& item);

}  // namespace tortivane
