#include "play/Advice.h"

#include <vector>

#include "play/GameClasses.h"
#include "play/LevelMap.h"
#include "play/SceneEffects.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// The scene's object of that index, while it is on show.
TSearchItem* SearchItemOf(const TForm1& form, int objectIndex) {
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        auto* item = dynamic_cast<TSearchItem*>(form.SpriteEngine->Items(i));
        if (item != nullptr && !item->IsDead() && item->itemValue == objectIndex) return item;
    }
    return nullptr;
}

}  // namespace

void ShowAdvice(TForm1& form) {
    const TLevelMap* scene = form.LevelMap.get();
    if (scene == nullptr || scene->ElementsToFind < 1) return;
    // The elements still to find, each with its copies still in the picture.
    std::vector<std::vector<int>> candidates;
    for (int e = 0; e < scene->ElementCount && e < ElementSlotCount; ++e) {
        const TElementSlot& element = scene->Elements[size_t(e)];
        if (element.found) continue;
        std::vector<int> copies;
        for (const TCopySlot& copy : element.copies)
            if (copy.objectIndex >= 0 && !copy.found) copies.push_back(copy.objectIndex);
        if (!copies.empty()) candidates.push_back(std::move(copies));
    }
    if (candidates.empty()) return;
    // A draw only where there is a choice.
    const auto pick = [&](size_t size) { return size > 1 ? size_t(form.Random.Next(int(size))) : 0; };
    const std::vector<int>& copies = candidates[pick(candidates.size())];
    const int objectIndex = copies[pick(copies.size())];
    if (const TSearchItem* item = SearchItemOf(form, objectIndex)) {
        StartSceneEffect(form, "advice.pss", item->X() + float(item->ImagePatternWidth()) / 2,
                         item->Y() + float(item->ImagePatternHeight()) / 2);
    }
}

}  // namespace tortivane
