/*
 * Turns the objects of the loaded scene into sprites, then adds the background and the find list.
 * The level map is installed and loaded first, because the tests for found copies and for the
 * ticket read it. When loading fails, no sprite has been made yet, but the new level map stays in
 * the form.
 */
#include "play/SceneSprites.h"

#include "play/FindList.h"
#include "play/GameClasses.h"
#include "play/LevelMap.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// Unused copy slots hold -1 and so match no object; an object outside the chosen elements counts
// as not found.
bool CopyFound(const TLevelMap& scene, int objectIndex) {
    for (const TElementSlot& element : scene.Elements)
        for (const TCopySlot& copy : element.copies)
            if (copy.objectIndex == objectIndex && copy.found) return true;
    return false;
}

}  // namespace

bool BuildSceneSprites(TForm1& form) {
    form.LevelMap = TOwnedPart<TLevelMap>(new TLevelMap, [](TLevelMap* map) { delete map; });
    TLevelMap& scene = *form.LevelMap;
    if (!LoadCurrentScene(form, form.CurrentSceneIndex, scene)) return false;
    const std::vector<TObjectInfo>& objects = scene.Map.objects;
    for (int i = 0; i < int(objects.size()); ++i) {
        const TObjectInfo& object = objects[size_t(i)];
        switch (object.kind) {
        case KindSearch:
            if (!CopyFound(scene, i)) new TSearchItem(form, object, i);
            break;
        case KindBlocking: new TBackgroundItem(form, object, i); break;
        case KindPassive: new TBackgroundPassiveItem(form, object, i); break;
        case KindTicket:
            if (scene.Ticket == 0) new TBonusItem(form, object, i);
            break;
        default: break;
        }
    }
    new TBack(*form.SpriteEngine, scene.Map.info);
    BuildFindList(form, scene);
    return true;
}

}  // namespace tortivane
