// TLevelMap: the scene being played, its objects and a working copy of its state. The
// scene mode creates it on entering a scene and writes the copy back when leaving.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "play/LevelCatalogue.h"
#include "play/MapLoader.h"
#include "shell/video/AsphyreSprite.h"
#include "shell/save/PlayerRecords.h"

namespace tortivane {

class TForm1;
class TFindListItem;

// How often the scene has started an effect of one name, and where last.
struct TSceneEffectCount {
    std::string name;
    int count = 0;
    float x = 0, y = 0;
};

class TLevelMap {
public:
    // Every copy slot (object index 0, found) and every element found.
    TLevelMap() { Clear(); }
    void Clear();

    // Reads the place's .map file and takes a working copy of `state`. False when the file
    // cannot be read (Map.Error() says why); the map is then empty and not loaded.
    bool Load(const TPlace& place, const TSceneState& state);
    // Writes the working copy back: the elements up to the element count, the ticket flag
    // and the elements still to find.
    void SaveSceneState(TSceneState& state) const;

    TMapLoader Map;
    bool Loaded = false;
    std::array<TElementSlot, ElementSlotCount> Elements{};
    uint8_t Ticket = 1;  // 0 while the ticket lies here untaken
    int32_t ElementCount = 0;
    int32_t ElementsToFind = 0;
    // The lines of the find list by element; empty for a found element.
    std::array<TSpriteHandleOf<TFindListItem>, ElementSlotCount> FindList{};
    std::vector<TSceneEffectCount> Effects;  // for the test driver
};

// The place of scene `sceneIndex` of the current level; null outside the catalogue.
const TPlace* ScenePlaceOf(const TForm1& form, int sceneIndex);

// What the scene mode calls on entering a scene: loads scene `sceneIndex` of the current
// level into `levelMap` with that scene's prepared state. A scene file that cannot be read
// shows the fatal "Failed to load level!" box and gives false.
bool LoadCurrentScene(TForm1& form, int sceneIndex, TLevelMap& levelMap);

}  // namespace tortivane
