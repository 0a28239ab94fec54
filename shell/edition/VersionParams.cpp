#include "shell/edition/VersionParams.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "shell/util/Cp1251.h"
#include "shell/util/FileBytes.h"
#include "shell/util/PathResolver.h"
#include "shell/util/TextLines.h"

namespace tortivane {
namespace {

// The file is hand-editable, so spaces and tabs around a value and a UTF-8 byte order mark
// are tolerated; otherwise a line must be an optionally signed decimal 32-bit integer.
bool ParseIntegerLine(std::string_view line, int& value) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    if (!line.empty() && line.front() == '+') {
        line.remove_prefix(1);
        if (line.empty() || line.front() < '0' || line.front() > '9') return false;
    }
    const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), value);
    return error == std::errc() && end == line.data() + line.size();
}

struct TEditionTexts {
    const char* scoreHost;
    const char* caption;
    const char* programId;
    const char* pauseText;
    const char* defaultPlayerName;
    const char* elementsToFindText;
    const char* helloText;
};

// UTF-8 here; converted to the game's single-byte texts when filled.
constexpr TEditionTexts EditionTexts[] = {
    {"scores.tortivane.example", "Sucrelia", "Sucrelia", "Pause", "Anonymous", "Elements to find:", "Hello, "},
    {"ru.scores.tortivane.example", "Сукрелия", "Sucrelia", "Пауза", "Ваня", "Осталось деталей:", "Привет, "},
};

}  // namespace

TGameSettingsIni ParseGameSettingsIni(const std::string& contents) {
    std::string_view text(contents);
    constexpr std::string_view Bom = "\xEF\xBB\xBF";
    if (text.starts_with(Bom)) text.remove_prefix(Bom.size());

    const std::vector<std::string_view> lines = SplitLines(text);
    int values[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        // A missing line reads as empty and fails like any other non-integer.
        const std::string_view line = i < static_cast<int>(lines.size()) ? lines[i] : std::string_view();
        if (!ParseIntegerLine(line, values[i])) return {};
    }
    return {values[0], values[1], values[2]};
}

TGameSettingsIni ReadGameSettingsIni(const std::string& path) {
    // Three short lines; anything much longer is no settings file.
    std::string contents;
    if (ReadWholeText(ResolveGamePath(path), contents, 64 * 1024) != TFileRead::Read) return {};
    return ParseGameSettingsIni(contents);
}

void TVersionParams::Apply(const TGameSettingsIni& ini) {
    Language = ini.language;
    LaunchCompanionOnExit = ini.companion != 0;
}

void TVersionParams::FillTexts() {
    const bool known = Language == 0 || Language == 1;
    const auto text = [&](const char* TEditionTexts::*field) {
        return known ? Utf8ToCp1251(EditionTexts[Language].*field) : std::string();
    };
    ScoreHost = text(&TEditionTexts::scoreHost);
    Caption = text(&TEditionTexts::caption);
    ProgramId = text(&TEditionTexts::programId);
    PauseText = text(&TEditionTexts::pauseText);
    DefaultPlayerName = text(&TEditionTexts::defaultPlayerName);
    ElementsToFindText = text(&TEditionTexts::elementsToFindText);
    HelloText = text(&TEditionTexts::helloText);
}

}  // namespace tortivane

