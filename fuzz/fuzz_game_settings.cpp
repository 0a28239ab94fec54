// data/game_settings.ini: any bytes give an edition. What the reader keeps reads back the
// same when written as three lines, a byte order mark in front changes nothing, and only
// languages 0 and 1 have texts.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "shell/edition/VersionParams.h"

namespace {

bool Same(const tortivane::TGameSettingsIni& a, const tortivane::TGameSettingsIni& b) {
    return a.language == b.language && a.companion == b.companion && a.unused == b.unused;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const TGameSettingsIni ini = ParseGameSettingsIni(text);

    const std::string written =
        std::to_string(ini.language) + "\r\n" + std::to_string(ini.companion) + "\r\n" + std::to_string(ini.unused) + "\r\n";
    if (!Same(ParseGameSettingsIni(written), ini)) std::abort();
    if (text.rfind("\xEF\xBB\xBF", 0) != 0 && !Same(ParseGameSettingsIni("\xEF\xBB\xBF" + text), ini)) std::abort();

    TVersionParams params;
    params.Apply(ini);
    params.FillTexts();
    const bool known = params.Language == 0 || params.Language == 1;
    if (params.LaunchCompanionOnExit != (ini.companion != 0)) std::abort();
    if (known == params.Caption.empty() || known == params.PauseText.empty() || known == params.HelloText.empty())
        std::abort();
    return 0;
}
