/*
 * Reads each numbered scene's map and image archive from the game's data folder, rebuilds the
 * object list the scene rules work on, and prints one row of measured figures. A scene that breaks
 * rules is only counted, and the run goes on to the next; an unreadable file or image ends it with
 * an exception, after the rows already printed.
 */
#include "tools/contentbuilder/SceneFigures.h"

#include <cmath>
#include <string>
#include <vector>

#include "play/MapLoader.h"
#include "shell/formats/Archive.h"
#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/LevelBuilder.h"
#include "tools/contentbuilder/SceneCheck.h"

namespace tortivane::content {

int PrintSceneFigures(const std::filesystem::path& gameDir, std::FILE* out) {
    const std::filesystem::path dataDir = gameDir / "data";
    std::fprintf(out, "%-8s %7s %10s %9s %9s %11s %14s  %s\n", "scene", "objects", "searchable", "covered", "small",
                 "min visible", "ticket covered", "faults");
    int failing = 0;
    for (int number = 1; number <= SceneCount; ++number) {
        const std::string prefix = "level" + std::to_string(number);
        std::vector<uint8_t> bytes;
        TMapLoader map;
        // The loader's own error is preferred; "cannot read" stands in when it has none to give.
        if (!ReadFileBytes((dataDir / (prefix + ".map")).string(), bytes) || !map.LoadFromMemory(bytes))
            throw TContentError(prefix + ".map: " + (map.Error().empty() ? "cannot read" : map.Error()));
        TASDb archive;
        archive.SetFileName((dataDir / (prefix + ".fgg")).string());
        if (!archive.Open()) throw TContentError(prefix + ".fgg: cannot read the archive");
        // Sized before the loop because each checked object keeps a pointer into this list;
        // growing it along the way could move the images and leave those pointers dangling.
        std::vector<TImageData> images(map.objects.size());
        std::vector<TCheckedObject> objects;
        for (size_t i = 0; i < map.objects.size(); ++i) {
            const TObjectInfo& info = map.objects[i];
            if (!archive.ReadRecord(info.image, bytes) || !DecodeImageRecord(bytes, images[i], nullptr))
                throw TContentError(prefix + ".fgg: no readable image " + info.image);
            // The 0 means no source line is known.
            objects.push_back({info.image, 0, info.kind, info.x, info.y, info.z, &images[i]});
        }
        const TSceneFigures f = MeasureScene(objects);
        // Measures the scene a second time under the same default rules; only the number of faults
        // is used here, not their text.
        const size_t faults = SceneFaults(prefix, objects).size();
        failing += faults > 0;
        // Whole per cents, rounded down as the rules compare them.
        const auto percent = [](double part) { return static_cast<int>(std::floor(part * 100 + 1e-9)); };
        const auto share = [&](int count) { return f.searchable ? double(count) / f.searchable : 0.0; };
        // Per cent columns are one narrower than their headings, as the sign takes the last place:
        // %8d%% fills the 9 of "covered".
        std::fprintf(out, "%-8s %7d %10d %8d%% %8d%% %10d%% %13d%%  %zu\n", prefix.c_str(), f.objects, f.searchable,
                     percent(share(f.covered)), percent(share(f.small)), percent(f.minimumVisible),
                     percent(f.ticketCovered), faults);
    }
    return failing;
}

}  // namespace tortivane::content
