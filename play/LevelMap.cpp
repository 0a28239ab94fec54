/*
 * Pairs a scene's map file with a working copy of its saved state. LoadCurrentScene looks the
 * place up, and Load clears everything before reading, so nothing of an earlier scene survives a
 * failed read.
 */
#include "play/LevelMap.h"

#include <algorithm>

#include "play/ScenePreparation.h"
#include "shell/Form1.h"

namespace tortivane {

void TLevelMap::Clear() {
    Map.Clear();
    Loaded = false;
    for (TElementSlot& element : Elements) {
        for (TCopySlot& copy : element.copies) copy = {0, 1};
        element.found = 1;
        element.copiesToFind = 0;
    }
    Ticket = 1;
    ElementCount = 0;
    ElementsToFind = 0;
    FindList = {};
    Effects.clear();
}

bool TLevelMap::Load(const TPlace& place, const TSceneState& state) {
    Clear();
    if (!Map.LoadFromFile(place.mapFile)) return false;
    Loaded = true;
    Elements = state.elements;
    Ticket = state.ticket;
    ElementCount = std::clamp(state.elementCount, 0, ElementSlotCount);
    ElementsToFind = state.elementsToFind;
    return true;
}

void TLevelMap::SaveSceneState(TSceneState& state) const {
    // Slots from ElementCount on keep what the state already held. The clamp in Load keeps this
    // count within the array.
    std::copy_n(Elements.begin(), ElementCount, state.elements.begin());
    state.ticket = Ticket;
    state.elementsToFind = ElementsToFind;
}

const TPlace* ScenePlaceOf(const TForm1& form, int sceneIndex) {
    const int level = form.CurrentLevelIndex;
    if (level < 0 || level >= LocationSlotCount || sceneIndex < 0 || sceneIndex >= SceneSlotCount) return nullptr;
    return &form.LocationsInfo[size_t(level)].places[size_t(sceneIndex)];
}

bool LoadCurrentScene(TForm1& form, int sceneIndex, TLevelMap& levelMap) {
    const TPlace* place = ScenePlaceOf(form, sceneIndex);
    // This return also guards the SceneStates lookup below, because ScenePlaceOf gives null for a
    // scene index out of range.
    if (place == nullptr) return false;
    if (levelMap.Load(*place, form.SceneStates[size_t(sceneIndex)])) return true;
    form.LevelLoadFailed(place->mapFile + ": " + levelMap.Map.Error());
    return false;
}

}  // namespace tortivane
