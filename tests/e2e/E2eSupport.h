// Running the built game folder's program headless with a script, and looking at what
// it left behind.
#pragma once

#include <sys/wait.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/platform/PngFile.h"

namespace tortivane::test {

struct TRun {
    int status = -1;
    std::string output;
};

// Runs GAMEDIR/game in the folder `work` (so relative script paths land there).
inline TRun RunGame(const TTempDir& work, const std::string& gameDir, const std::string& script,
                    const std::string& extra = {}) {
    const std::string log = work / "game.log";
    const std::string command = "cd '" + work.Path().string() + "' && '" + gameDir + "/game' --headless --dir '" +
                                gameDir + "' --seed 5 --script '" + script + "' " + extra + " >'" + log + "' 2>&1";
    TRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = ReadText(log);
    return run;
}

// Share of pixels that are not (nearly) black; -1 when the picture cannot be read.
inline double LitShare(const std::string& png) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!LoadPngPixels(png, pixels, w, h) || pixels.empty()) return -1;
    size_t lit = 0;
    for (const uint32_t p : pixels) lit += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 24;
    return double(lit) / double(pixels.size());
}

}  // namespace tortivane::test
