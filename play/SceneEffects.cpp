/*
 * Spawns a named particle effect and tallies it on the current scene; the tally grows even when
 * there is no particle manager.
 */
#include "play/SceneEffects.h"

#include <algorithm>
#include <iterator>

#include "play/LevelMap.h"
#include "shell/Form1.h"

namespace tortivane {

void StartSceneEffect(TForm1& form, const std::string& name, float x, float y) {
    if (form.ParticleManager) form.ParticleManager->SpawnByName(name, {x, y});
    TLevelMap* scene = form.LevelMap.get();
    if (scene == nullptr) return;
    // One entry serves each name: a second find.pss raises its count to 2 and replaces the
    // position with the newer one.
    auto counted = std::find_if(scene->Effects.begin(), scene->Effects.end(),
                                [&](const TSceneEffectCount& e) { return e.name == name; });
    if (counted == scene->Effects.end()) {
        scene->Effects.push_back(TSceneEffectCount{name});
        counted = std::prev(scene->Effects.end());
    }
    ++counted->count;
    counted->x = x;
    counted->y = y;
}

}  // namespace tortivane
