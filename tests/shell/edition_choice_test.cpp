// The edition a start asks for: the desktop's language as the C library reads it for
// messages, and the edition codes of --edition and the folders.
#include <gtest/gtest.h>

#include "shell/edition/EditionChoice.h"

namespace tortivane::test {
namespace {

TEST(EditionChoice, TheFirstLanguageVariableSetAndNotEmptyChooses) {
    struct TCase {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        int expected;
    };
    const TCase cases[] = {
        {nullptr, nullptr, nullptr, 0},
        {nullptr, nullptr, "ru_RU.UTF-8", 1},
        {nullptr, nullptr, "ru", 1},
        {nullptr, nullptr, "ru_UA.KOI8-U", 1},
        {nullptr, nullptr, "en_GB.UTF-8", 0},
        {nullptr, nullptr, "C.UTF-8", 0},
        {nullptr, nullptr, "POSIX", 0},
        {nullptr, nullptr, "de_DE@euro", 0},
        {nullptr, nullptr, "RU_RU", 0},  // locale names are case-sensitive
        {nullptr, "ru_RU.UTF-8", "en_US.UTF-8", 1},
        {nullptr, "en_US.UTF-8", "ru_RU.UTF-8", 0},
        {"C", "ru_RU.UTF-8", "ru_RU.UTF-8", 0},
        {"ru_RU.UTF-8", "en_US.UTF-8", "en_US.UTF-8", 1},
        {"", "", "ru_RU.UTF-8", 1},  // empty counts as unset
        {"", "en_US.UTF-8", "ru_RU.UTF-8", 0},
    };
    for (const TCase& c : cases) {
        const auto shown = [](const char* value) { return value ? "\"" + std::string(value) + "\"" : "(unset)"; };
        SCOPED_TRACE(shown(c.lcAll) + " " + shown(c.lcMessages) + " " + shown(c.lang));
        EXPECT_EQ(LanguageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
    }
}

TEST(EditionChoice, CodesNameTheTwoEditionsAndNothingElse) {
    EXPECT_EQ(EditionCode(0), "en");
    EXPECT_EQ(EditionCode(1), "ru");
    EXPECT_EQ(EditionCode(2), "language-2") << "an edition-less language keeps its files apart";
    EXPECT_EQ(LanguageOfEditionCode("en"), 0);
    EXPECT_EQ(LanguageOfEditionCode("ru"), 1);
    for (const char* other : {"", "EN", "Ru", "de", "english", "en ", "language-2"})
        EXPECT_EQ(LanguageOfEditionCode(other), std::nullopt) << other;
}

}  // namespace
}  // namespace tortivane::test
