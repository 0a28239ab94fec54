// Which edition a start asks for. An installed game holds both editions, each in a folder
// named by its code ("en", "ru"); the player's own folder keeps their files under the same
// names. The command line's --edition names one; otherwise the desktop's language picks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tortivane {

// The code of an edition's language (0 "en", 1 "ru"); a language no edition has gets a
// code of its own ("language-N"), so its files never mix with an edition's.
std::string EditionCode(int language);
// The language an edition code names; nothing for any other text.
std::optional<int> LanguageOfEditionCode(std::string_view code);
// The edition's name as a message to the player gives it: "English", "Russian".
const char* EditionName(int language);

// The desktop's language as the C library finds it for messages: the first of LC_ALL,
// LC_MESSAGES and LANG that is set and not empty. Russian (1) when it begins with "ru",
// English (0) otherwise, unset included.
int LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
// The same from this process's environment.
int DesktopLanguage();

}  // namespace tortivane
