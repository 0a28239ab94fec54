// The exit screen's configuration file (wdata\config.ini): what the screen shows, read as
// plain data. The reader is pure: it sees the file's text and asks a predicate whether
// the files it names exist, so every rule can be checked without a game folder.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tortivane {

struct TPromoRect {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TPromoRect&) const = default;
};

// One button as the file describes it. The last button of the file is the exit button:
// it has a waiting picture and no target; the others are link buttons.
struct TPromoButtonConfig {
    bool isExit = false;
    TPromoRect hoveredRect, normalRect, waitingRect;
    std::string normalFile, hoveredFile, waitingFile;
    std::string targetFile;
};

struct TPromoConfig {
    bool valid = false;
    std::string problem;  // why the file is not valid ("line 4: ..."), for tools and tests
    std::string backgroundFile;
    std::vector<TPromoButtonConfig> buttons;  // file order; the exit button last
    int countdownX = 0, countdownY = 0;
    int countdownSeconds = 0;
    uint32_t countdownColor = 0xFF000000;  // alpha always 255
    bool explicitFontSize = false;
    int fontSize = 0;
};

// The file comes from outside the program, so values far beyond any real screen make it
// invalid rather than being trusted.
constexpr int MaxPromoButtons = 64;
constexpr int MaxPromoCoordinate = 10000;  // either way from the window's corner
constexpr int MaxPromoSize = 4096;         // widths, heights and the font size
constexpr int MaxPromoSeconds = 3600;

// Names are logical (Windows-style, relative to the game folder).
using TPromoFileExists = std::function<bool(const std::string& logicalPath)>;

// Reads the file top down. Any empty or missing line where numbers or a name are due, a
// number line that is not exactly the stated count of decimal integers separated by
// single spaces, a value out of range, or a named file that does not exist makes the
// result invalid. Leading spaces of a line are ignored; lines end in CR LF, LF or CR.
TPromoConfig ParsePromoConfig(std::string_view text, const TPromoFileExists& fileExists);

}  // namespace tortivane
