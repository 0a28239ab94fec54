// Level description reader: a damaged .map file must never crash the reader, and what it
// accepts must be safe to prepare a scene from.
#include <cstddef>
#include <cstdint>
#include <span>

#include "play/MapLoader.h"
#include "play/ScenePreparation.h"
#include "shell/util/Random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    tortivane::TMapLoader map;
    if (!map.LoadFromMemory(std::span<const uint8_t>(data, size))) return 0;
    tortivane::TRandom random;
    random.Seed(static_cast<uint32_t>(size));
    tortivane::TSceneState state;
    tortivane::ChooseSceneElements(map, (size & 1) != 0, random, state);
    return 0;
}
