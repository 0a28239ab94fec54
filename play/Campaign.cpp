/*
 * Carries the campaign between the form, where it is played, and the current player's record,
 * where it is kept. Starting a level loads its scene files, then prepares the scene states and the
 * clock; saving copies that state into the record, and restoring checks the record before copying
 * it back. A saved level that cannot be continued is started again with its score. The counting
 * functions at the end work out from the scene states how many elements are still needed.
 */
#include "play/Campaign.h"

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "play/LevelMap.h"
#include "play/MapLoader.h"
#include "play/SavedScenes.h"
#include "play/ScenePreparation.h"
#include "shell/Form1.h"
#include "shell/save/Config.h"
#include "shell/formats/TextEncoding.h"

namespace tortivane {

bool StartLevel(TForm1& form, int level) {
    if (level < 0 || level >= LocationSlotCount) return false;
    const TLocation& location = form.LocationsInfo[size_t(level)];
    // Drawn once for the level, so at most one scene matches it in the loop below.
    const int ticketScene = form.Random.Next(location.sceneCount);
    // Every scene file is read before anything changes, so a file that fails (and ends the
    // game, keeping the campaign) leaves the level as it was, not half started.
    std::array<TMapLoader, SceneSlotCount> maps;
    const int scenes = std::min(location.sceneCount, SceneSlotCount);
    for (int scene = 0; scene < scenes; ++scene)
        if (!LoadLevelFile(form, maps[size_t(scene)], location.places[size_t(scene)].mapFile)) return false;
    for (int scene = 0; scene < scenes; ++scene)
        ChooseSceneElements(maps[size_t(scene)], scene == ticketScene, form.Random, form.SceneStates[size_t(scene)]);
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
    // The form holds the score encoded and the record holds it plain, so each crossing goes
    // through DecodeCounter or EncodeCounter.
    player.score = DecodeCounter(form.ScoreCounter);
    player.clockMinutes = form.LevelClock.minutes;
    player.clockSeconds = form.LevelClock.seconds;
    player.sceneStates = form.SceneStates;
}

void KeepCampaignOnExit(TForm1& form) {
    uint8_t mode = form.ScreenState;
    // An overlay is left first, then the play mode beneath it is saved and left as if it were on
    // screen.
    if (IsOverlay(mode) && IsPlayMode(form.ModeUnderOverlay)) {
        form.LeaveState(mode);
        mode = form.ModeUnderOverlay;
    }
    if (IsPlayMode(mode)) {
        // The scene being played has its own working copy. It must reach SceneStates before
        // SaveProgress copies that array into the record.
        if (mode == ssLevel && form.LevelMap)
            form.LevelMap->SaveSceneState(form.SceneStates[size_t(form.CurrentSceneIndex % SceneSlotCount)]);
        SaveProgress(form);
        // The puzzle and the cook school's cake keep theirs in their leave steps.
        form.LeaveState(mode);
    } else if (form.ScreenState == ssLoading && form.CurrentPlayer().campaignStarted != 0) {
        // Between two modes the window holds the whole campaign.
        SaveProgress(form);
    }
}

void KeepNewLevel(TForm1& form) {
    SaveProgress(form);
    WriteConfig(form);
}

void StartCampaign(TForm1& form) {
    StartLevel(form, 0);
    form.CurrentPlayer().campaignStarted = 1;
    form.ScoreCounter = EncodeCounter(0);
}

namespace {

// Restarts the saved level: what was kept of it (cake, puzzle) went with states that
// cannot be played on.
bool RestartSavedLevel(TForm1& form, int level) {
    // The index comes first because ForgetLevelProgress reads it to pick the cake flag. The score
    // is taken from the record, so a restart keeps it.
    form.CurrentLevelIndex = level;
    form.ScoreCounter = EncodeCounter(form.CurrentPlayer().score);
    ForgetLevelProgress(form);
    StartLevel(form, level);
    // RestoreProgress passes this on as its own result: the level was started, not restored.
    return false;
}

// The kind of every object of each scene of the level; false when a file cannot be read.
bool SceneKinds(const TLocation& location, std::vector<TSceneKinds>& kinds) {
    for (int scene = 0; scene < location.sceneCount && scene < SceneSlotCount; ++scene) {
        TMapLoader map;
        if (!map.LoadFromFile(location.places[size_t(scene)].mapFile)) return false;
        // Kinds are added in the order of the map's objects, so kinds[scene][object] uses the same
        // indices as the map.
        TSceneKinds& sceneKinds = kinds.emplace_back();
        for (const TObjectInfo& object : map.objects) sceneKinds.push_back(object.kind);
    }
    return true;
}

// A clock beyond the level's time, or below nothing, is damage: the nearest sound value.
void MendSavedClock(TForm1& form, const TLocation& location) {
    TPlayerRecord& player = form.CurrentPlayer();
    // The sums are 64-bit because a damaged minute count times 60 could overflow 32 bits.
    const int64_t limit = int64_t(location.minutes) * 60 + location.seconds;
    const int64_t saved = int64_t(player.clockMinutes) * 60 + player.clockSeconds;
    // The fields are tested as well as the total. With a limit of 10:00, a saved 3:75 is just 255
    // seconds but still not a proper clock, and becomes 4:15; 12:30 becomes 10:00, and a negative
    // total 0:00.
    if (saved <= limit && player.clockMinutes >= 0 && player.clockSeconds >= 0 && player.clockSeconds < 60) return;
    const int64_t sound = std::clamp<int64_t>(saved, 0, limit);
    std::cerr << "the saved clock of " << player.clockMinutes << ":" << player.clockSeconds << " is outside the level's "
              << location.minutes << ":" << location.seconds << ": it becomes " << sound / 60 << ":" << sound % 60
              << '\n';
    player.clockMinutes = int32_t(sound / 60);
    player.clockSeconds = int32_t(sound % 60);
    KeepDamagedProgress(form, player.name);
}

}  // namespace

bool RestoreProgress(TForm1& form) {
    TPlayerRecord& player = form.CurrentPlayer();
    if (player.campaignStarted == 0) {
        StartCampaign(form);
        return false;
    }
    const int level = player.levelIndex;
    if (level < 0 || level >= CampaignLevelCount) {
        // No play leaves a started campaign without its level: the nearest one, afresh.
        const int sound = std::clamp(level, 0, CampaignLevelCount - 1);
        std::cerr << "the saved level " << level << " of " << player.name << " is no level: level " << sound
                  << " starts afresh\n";
        KeepDamagedProgress(form, player.name);
        player.levelIndex = sound;
        // Level 0 starts the whole campaign over with a score of 0, while a later level restarts
        // with the recorded score.
        if (sound == 0) {
            StartCampaign(form);
            return false;
        }
        return RestartSavedLevel(form, sound);
    }
    const TLocation& location = form.LocationsInfo[size_t(level)];
    std::vector<TSceneKinds> kinds;
    // A scene file that cannot be read is no damage to the save, so the level restarts without a
    // call to KeepDamagedProgress.
    if (location.sceneCount == 0 || !SceneKinds(location, kinds)) return RestartSavedLevel(form, level);
    // The check works on a copy, which goes back into the record after it has passed. A refused
    // record keeps its scenes as they were read.
    std::array<TSceneState, SceneSlotCount> states = player.sceneStates;
    std::string why;
    if (!CheckSavedScenes(states, kinds, location.elementsNeeded, why)) {
        std::cerr << "the saved scenes of level " << level << " of " << player.name << " cannot be played on (" << why
                  << "): the level starts afresh\n";
        KeepDamagedProgress(form, player.name);
        return RestartSavedLevel(form, level);
    }
    // Must run before the clock is copied to the form below, so that the form gets the mended
    // values.
    MendSavedClock(form, location);
    player.sceneStates = states;
    form.CurrentLevelIndex = level;
    form.ScoreCounter = EncodeCounter(player.score);
    form.LevelClock.minutes = player.clockMinutes;
    form.LevelClock.seconds = player.clockSeconds;
    form.SceneStates = states;
    form.GameTimer.SetEnabled(true, form.clock.NowMs());
    return true;
}

void ForgetLevelProgress(TForm1& form) {
    TPlayerRecord& player = form.CurrentPlayer();
    const int level = form.CurrentLevelIndex;
    // The level is the form's, not the record's, so CurrentLevelIndex must be set before the call.
    // Outside the campaign no cake flag is touched.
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
        // Until the map is loaded its counts are not used, and the kept state stands in for it.
        const bool current = playing != nullptr && playing->Loaded && scene == form.CurrentSceneIndex;
        // A scene of 12 elements with 5 still to find adds 7.
        found += current ? playing->ElementCount - playing->ElementsToFind : state.elementCount - state.elementsToFind;
    }
    return found;
}

bool RecountElementsLeft(TForm1& form) {
    const int level = form.CurrentLevelIndex;
    const int needed = level >= 0 && level < LocationSlotCount ? form.LocationsInfo[size_t(level)].elementsNeeded : 0;
    const int found = LevelElementsFound(form);
    // May go below zero: 20 needed and 22 found leave -2, and the result is true. An index outside
    // the level table gives 0 left and false.
    form.ElementsLeft = needed - found;
    return needed > 0 && found >= needed;
}

}  // namespace tortivane
