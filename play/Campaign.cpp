#include "play/Campaign.h"

#include <algorithm>

#include "play/LevelMap.h"
#include "play/MapLoader.h"
#include "play/ScenePreparation.h"
#include "shell/Form1.h"
#include "shell/formats/TextEncoding.h"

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

void StartCampaign(TForm1& form) {
    StartLevel(form, 0);
    form.CurrentPlayer().campaignStarted = 1;
    form.ScoreCounter = EncodeCounter(0);
}

namespace {

bool SceneStateFits(const TSceneState& state, int objectCount) {
    if (objectCount < 0) return false;
    if (state.elementCount < 0 || state.elementCount > ElementSlotCount) return false;
    if (state.elementsToFind < 0 || state.elementsToFind > state.elementCount) return false;
    for (int e = 0; e < state.elementCount; ++e) {
        const TElementSlot& element = state.elements[size_t(e)];
        if (element.copiesToFind < 0 || element.copiesToFind > CopySlotCount) return false;
        for (const TCopySlot& copy : element.copies)
            if (copy.objectIndex < -1 || copy.objectIndex >= objectCount) return false;
    }
    return true;
}

bool ClockFits(const TPlayerRecord& player) {
    return player.clockMinutes >= 0 && player.clockMinutes <= 999 && player.clockSeconds >= 0 &&
           player.clockSeconds <= 59;
}

}  // namespace

bool SavedScenesFit(const TPlayerRecord& player, int sceneCount, const int* objectCounts) {
    for (int scene = 0; scene < sceneCount && scene < SceneSlotCount; ++scene)
        if (!SceneStateFits(player.sceneStates[size_t(scene)], objectCounts[scene])) return false;
    return ClockFits(player);
}

bool RestoreProgress(TForm1& form) {
    TPlayerRecord& player = form.CurrentPlayer();
    const int level = player.levelIndex;
    if (player.campaignStarted == 0 || level < 0 || level >= CampaignLevelCount) {
        StartCampaign(form);
        return false;
    }
    const TLocation& location = form.LocationsInfo[size_t(level)];
    std::array<int, SceneSlotCount> objectCounts{};
    for (int scene = 0; scene < location.sceneCount && scene < SceneSlotCount; ++scene) {
        TMapLoader map;
        objectCounts[size_t(scene)] =
            map.LoadFromFile(location.places[size_t(scene)].mapFile) ? int(map.objects.size()) : -1;
    }
    if (location.sceneCount == 0 || !SavedScenesFit(player, location.sceneCount, objectCounts.data())) {
        // Kept flags of the level (cake, puzzle) went with states that cannot be played.
        form.CurrentLevelIndex = level;
        ForgetLevelProgress(form);
        StartLevel(form, level);
        return false;
    }
    form.CurrentLevelIndex = level;
    form.ScoreCounter = EncodeCounter(player.score);
    form.LevelClock.minutes = player.clockMinutes;
    form.LevelClock.seconds = player.clockSeconds;
    form.SceneStates = player.sceneStates;
    form.GameTimer.SetEnabled(true, form.clock.NowMs());
    return true;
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
    return needed > 0 && found >= needed;
}

}  // namespace tortivane
