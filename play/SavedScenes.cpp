/*
 * Decides whether saved scene states can be played on, mending small leftovers in place. Each
 * scene passes through range checks, then element by element through its copies, and last its
 * stored count is compared with the found flags. The level check runs this per scene and then adds
 * up the elements. The first contradiction ends the check with a reason in why, but mends made
 * before it stay in the states.
 */
#include "play/SavedScenes.h"

#include <algorithm>

#include "play/MapLoader.h"

namespace tortivane {
namespace {

// Gives back false so that a check can set its reason and reject in one return statement.
bool Fail(std::string& why, std::string text) {
    why = std::move(text);
    return false;
}

// An element still to find: its copies must point at searchable objects, and enough of
// them must be left for its count. A left-over copy (copies still to find below 0) is the
// game's own, after an element with more objects than copies.
bool ElementPlayable(const TElementSlot& element, const TSceneKinds& kinds, int e, std::string& why) {
    // Counts the copies a press can still take. With copiesToFind 2, one copy found and one open,
    // left is 1 and the element is rejected, since its count could never reach 0.
    int left = 0;
    for (const TCopySlot& copy : element.copies) {
        if (copy.objectIndex < 0 || copy.found != 0) continue;
        // Indexing is within bounds because CheckSavedScene has tested every copy of the element
        // against kinds first.
        if (kinds[size_t(copy.objectIndex)] != KindSearch)
            return Fail(why, "element " + std::to_string(e) + " waits for object " +
                                 std::to_string(copy.objectIndex) + ", which cannot be found");
        ++left;
    }
    if (left < element.copiesToFind)
        return Fail(why, "element " + std::to_string(e) + " needs " + std::to_string(element.copiesToFind) +
                             " copies but only " + std::to_string(left) + " are left");
    return true;
}

}  // namespace

bool CheckSavedScene(TSceneState& state, const TSceneKinds& kinds, std::string& why) {
    const int objects = int(kinds.size());
    if (state.elementCount < 0 || state.elementCount > ElementSlotCount)
        return Fail(why, "element count " + std::to_string(state.elementCount) + " outside 0.." +
                             std::to_string(ElementSlotCount));
    if (state.elementsToFind < 0 || state.elementsToFind > state.elementCount)
        return Fail(why, "elements still to find " + std::to_string(state.elementsToFind) + " outside 0.." +
                             std::to_string(state.elementCount));
    int finished = 0;  // found flags mended
    for (int e = 0; e < state.elementCount; ++e) {
        TElementSlot& element = state.elements[size_t(e)];
        if (element.copiesToFind > CopySlotCount)
            return Fail(why, "element " + std::to_string(e) + " has " + std::to_string(element.copiesToFind) +
                                 " copies still to find");
        // allFound stays true for an element without copies, so anyCopy must be tested before it;
        // otherwise an empty element would be mended as finished.
        bool anyCopy = false, allFound = true;
        for (const TCopySlot& copy : element.copies) {
            // -1 marks an unused copy slot. The range is tested before the found flag is looked
            // at, so a finished element with a bad index is rejected too.
            if (copy.objectIndex < -1 || copy.objectIndex >= objects)
                return Fail(why, "element " + std::to_string(e) + " points at object " +
                                     std::to_string(copy.objectIndex) + " of " + std::to_string(objects));
            if (copy.objectIndex < 0) continue;
            anyCopy = true;
            allFound = allFound && copy.found != 0;
        }
        if (element.found != 0) continue;
        if (!anyCopy) return Fail(why, "element " + std::to_string(e) + " has no copy to find");
        if (allFound) {
            element.found = 1;
            ++finished;
            continue;
        }
        if (!ElementPlayable(element, kinds, e, why)) return false;
    }
    // Counted after the loop, so mended elements are already left out. Take three elements: one
    // flagged found, one just mended, one open. finished is 1 and notFound is 1, so a stored count
    // of 2 is lowered to 1, a stored 1 is accepted as it is, and 3 is rejected.
    const int notFound = int(std::count_if(state.elements.begin(), state.elements.begin() + state.elementCount,
                                           [](const TElementSlot& element) { return element.found == 0; }));
    // The count taken before the mended flags, or after them: both describe the same play.
    if (state.elementsToFind == notFound + finished && finished > 0) state.elementsToFind = notFound;
    if (state.elementsToFind != notFound)
        return Fail(why, "elements still to find " + std::to_string(state.elementsToFind) + ", but " +
                             std::to_string(notFound) + " are not found");
    return true;
}

bool CheckSavedScenes(std::array<TSceneState, SceneSlotCount>& states, const std::vector<TSceneKinds>& kinds,
                      int elementsNeeded, std::string& why) {
    int held = 0;
    for (size_t scene = 0; scene < kinds.size() && scene < states.size(); ++scene) {
        if (!CheckSavedScene(states[scene], kinds[scene], why)) {
            why = "scene " + std::to_string(scene) + ": " + why;
            return false;
        }
        // Adds the elements already found as well as the open ones, as the level's need is
        // compared with the whole number.
        held += states[scene].elementCount;
    }
    if (held < elementsNeeded)
        return Fail(why, "the scenes hold " + std::to_string(held) + " elements, " + std::to_string(elementsNeeded) +
                             " are needed");
    return true;
}

}  // namespace tortivane
