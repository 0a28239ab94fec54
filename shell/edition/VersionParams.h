// TVersionParams: the edition (English or Russian) read from data/game_settings.ini.
#pragma once

#include <cstdint>
#include <string>

namespace tortivane {

struct TGameSettingsIni {
    int language = 0;
    int companion = 0;
    int unused = 0;
};

// Parses the three integer lines; any line missing or not an integer gives all zeros.
TGameSettingsIni ParseGameSettingsIni(const std::string& contents);
// Reads the file (through the path resolver); a missing file gives all zeros.
TGameSettingsIni ReadGameSettingsIni(const std::string& path);

// Edition texts are Windows-1251 single-byte strings.
class TVersionParams {
public:
    int32_t Language = 0;
    std::string ScoreHost;
    std::string Caption;
    std::string ProgramId;
    std::string PauseText;
    bool LaunchCompanionOnExit = false;
    std::string DefaultPlayerName;
    std::string ElementsToFindText;
    std::string HelloText;

    void Apply(const TGameSettingsIni& ini);
    // Fills the texts for Language; any language but 0 and 1 leaves them empty.
    void FillTexts();
};

}  // namespace tortivane
