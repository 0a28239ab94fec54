/*
 * Draws up a scene's search list from its level file: it picks distinct object names at random,
 * gathers the copies of each name and sets the counts of what is left to find. PrepareScene checks
 * both indexes, loads a temporary map and lends the window's own generator to the draw, so the
 * order in which scenes are prepared affects what each one gets. The scene state stays untouched
 * until the file has loaded.
 */
#include "play/ScenePreparation.h"

#include <algorithm>
#include <vector>

#include "shell/Form1.h"
#include "shell/util/Random.h"

namespace tortivane {

namespace {

struct TCandidate {
    int objectIndex;
    int key;
};

void ResetSceneState(TSceneState& state) {
    for (TElementSlot& element : state.elements) {
        // Unused slots carry index -1 and count as found, so a search for open copies passes over
        // them.
        for (TCopySlot& copy : element.copies) copy = {-1, 1};
        element.found = 1;
        element.copiesToFind = 0;
    }
    state.extra2 = 10;
    state.extra3 = 0;
}

// The first kind-1 object of every English name, each with its random key.
std::vector<TCandidate> CollectCandidates(const TMapLoader& map, TRandom& random) {
    std::vector<TCandidate> candidates;
    for (size_t i = 0; i < map.objects.size(); ++i) {
        const TObjectInfo& object = map.objects[i];
        if (object.kind != KindSearch) continue;
        const bool known = std::any_of(candidates.begin(), candidates.end(), [&](const TCandidate& c) {
            return map.objects[size_t(c.objectIndex)].englishName == object.englishName;
        });
        // A key is drawn only for a new name, so repeats do not advance the generator. Keys 57, 12
        // and 57 give the order second, first, third.
        if (!known) candidates.push_back({int(i), random.Next(200)});
    }
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const TCandidate& a, const TCandidate& b) { return a.key < b.key; });
    return candidates;
}

}  // namespace

void ChooseSceneElements(const TMapLoader& map, bool holdsTicket, TRandom& random, TSceneState& state) {
    ResetSceneState(state);
    const std::vector<TCandidate> candidates = CollectCandidates(map, random);
    const int count = std::min({map.info.elementCount, ElementSlotCount, int(candidates.size())});
    for (int e = 0; e < count; ++e) {
        const TObjectInfo& first = map.objects[size_t(candidates[size_t(e)].objectIndex)];
        TElementSlot& element = state.elements[size_t(e)];
        int filled = 0;
        for (size_t i = 0; i < map.objects.size() && filled < CopySlotCount; ++i)
            if (map.objects[i].englishName == first.englishName) element.copies[size_t(filled++)] = {int32_t(i), 0};
        element.found = 0;
        // At least one slot is filled, because the candidate matches its own name, so the bounds
        // suit clamp. With three slots filled, 5 becomes 3 and 0 becomes 1.
        element.copiesToFind = std::clamp(first.copies, 1, filled);
    }
    state.elementCount = count;
    state.elementsToFind = count;
    state.ticket = holdsTicket ? 0 : 1;
}

bool LoadLevelFile(TForm1& form, TMapLoader& map, const std::string& fileName) {
    if (map.LoadFromFile(fileName)) return true;
    form.LevelLoadFailed(fileName + ": " + map.Error());
    return false;
}

bool PrepareScene(TForm1& form, int slot, int level, bool holdsTicket) {
    if (slot < 0 || slot >= SceneSlotCount || level < 0 || level >= LocationSlotCount) return false;
    TMapLoader map;
    if (!LoadLevelFile(form, map, form.LocationsInfo[size_t(level)].places[size_t(slot)].mapFile)) return false;
    ChooseSceneElements(map, holdsTicket, form.Random, form.SceneStates[size_t(slot)]);
    return true;
}

}  // namespace tortivane
