/*
 * Translates between language numbers and edition codes or names through one table, and picks a
 * language from locale settings. A row's index is its language number, so row order matters:
 * LanguageFromLocale returns 1 for Russian without looking at the table.
 */
#include "shell/edition/EditionChoice.h"

#include <cstdlib>

namespace tortivane {
namespace {

struct TEdition {
    const char* code;
    const char* name;
};

constexpr TEdition Editions[] = {{"en", "English"}, {"ru", "Russian"}};
constexpr int EditionCount = int(std::size(Editions));

bool Known(int language) { return language >= 0 && language < EditionCount; }

}  // namespace

std::string EditionCode(int language) {
    return Known(language) ? Editions[language].code : "language-" + std::to_string(language);
}

std::optional<int> LanguageOfEditionCode(std::string_view code) {
    for (int language = 0; language < EditionCount; ++language)
        if (code == Editions[language].code) return language;
    return std::nullopt;
}

const char* EditionName(int language) { return Known(language) ? Editions[language].name : "unknown"; }

int LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // An empty variable counts as unset and passes the choice on; the first one with text
        // decides alone, so "de_DE" ahead of "ru_RU" gives 0.
        if (value == nullptr || value[0] == '\0') continue;
        return std::string_view(value).starts_with("ru") ? 1 : 0;
    }
    return 0;
}

int DesktopLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace tortivane
