#include "play/Campaign.h"

#include <algorithm>

#include "play/LevelMap.h"
#include "play/ScenePreparation.h"
#include "shell/Form1.h"
#include "shell/TextEncoding.h"

namespace tortivane {

bool StartLevel(TForm1& form, int level) {
    if (level < 0 || level >= LocationSlotCount) return false;
    const TLocation& location = form.LocationsInfo[size_t(level)];
    const int ticketScene = form.Random.Next(location.sceneCount);
    for (int scene = 0; scene < location.sceneCount; ++scene)
        if (!PrepareScene(form, scene, level, scene == ticketScene)) return false;
    form.LevelClock.minutes = location.minutes;
    form.LevelClock.seconds = location.seconds;
    form.CurrentLevelIndex = level;
    form.GameTimer.SetEnabled(true, form.clock.NowMs());
    TPlayerRecord& player = form.CurrentPlayer();
    player.renovationUnlocked = 0;
    player.ticketFound = 0;
    player.boardSaved = 0;
    player.adviceCount = 4;
    return true;
}

void SaveProgress(TForm1& form) {
    TPlayerRecord& player = form.CurrentPlayer();
    player.levelIndex = form.CurrentLevelIndex;
    player.score = DecodeCounter(form.ScoreCounter);
    player.clockMinutes = form.LevelClock.minutes;
    player.clockSeconds = form.LevelClock.seconds;
    player.sceneStates = form.SceneStates;
}

void ForgetLevelProgress(TForm1& form) {
    TPlayerRecord& player = form.CurrentPlayer();
    const int level = form.CurrentLevelIndex;
    if (level >= 0 && level < CampaignLevelCount) player.cakeFlags[size_t(level)] = 0;
    player.renovationInProgress = 0;
}

int LevelElementsFound(const TForm1& form) {
    const int level = form.CurrentLevelIndex;
    if (level < 0 || level >= LocationSlotCount) return 0;
    const int scenes = std::min(form.LocationsInfo[size_t(level)].sceneCount, SceneSlotCount);
    const TLevelMap* playing = form.LevelMap.get();
    int found = 0;
    for (int scene = 0; scene < scenes; ++scene) {
        const TSceneState& state = form.SceneStates[size_t(scene)];
        const bool current = playing != nullptr && playing->Loaded && scene == form.CurrentSceneIndex;
        found += current ? playing->ElementCount - playing->ElementsToFind : state.elementCount - state.elementsToFind;
    }
    return found;
}

bool RecountElementsLeft(TForm1& form) {
    const int level = form.CurrentLevelIndex;
    const int needed = level >= 0 && level < LocationSlotCount ? form.LocationsInfo[size_t(level)].elementsNeeded : 0;
    const int found = LevelElementsFound(form);
    form.ElementsLeft = needed - found;
    return found == needed;
}

}  // namespace tortivane
