#include "shell/util/Cp1251.h"

#include <string>

#include <gtest/gtest.h>

namespace tortivane {
namespace {

TEST(Cp1251, KnownCharacters) {
    struct TCase {
        std::string utf8;
        std::string cp1251;
    };
    const TCase cases[] = {
        {"Hello", "Hello"},
        {"А", "\xC0"}, {"я", "\xFF"}, {"Ё", "\xA8"}, {"ё", "\xB8"},
        {"Ђ", "\x80"}, {"€", "\x88"}, {"Џ", "\x8F"}, {"џ", "\x9F"}, {"—", "\x97"},
        {"™", "\x99"}, {"«", "\xAB"}, {"»", "\xBB"}, {"№", "\xB9"}, {"Ґ", "\xA5"},
        {"ї", "\xBF"}, {"\xC2\xA0", "\xA0"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(Utf8ToCp1251(c.utf8), c.cp1251) << c.utf8;
        EXPECT_EQ(Cp1251ToUtf8(c.cp1251), c.utf8) << c.utf8;
    }
}

TEST(Cp1251, EveryByteRoundTrips) {
    std::string all;
    for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
    const std::string utf8 = Cp1251ToUtf8(all);
    EXPECT_EQ(Utf8ToCp1251(utf8), all);
}

TEST(Cp1251, UnmappableAndInvalidBecomeQuestionMarks) {
    struct TCase {
        std::string utf8;
        std::string expected;
    };
    const TCase cases[] = {
        {"a\xE4\xB8\xAD" "b", "a?b"},   // a CJK character has no code
        {"\xF0\x9F\x8D\xB0", "?"},     // nor has an emoji
        {"x\xFFy", "x?y"},             // a byte that never starts a sequence
        {"\xC3", "?"},                 // a sequence cut short at the end
        {"\xD0z", "?z"},               // a lead byte without its continuation
        {"\xC0\xAF", "??"},            // an overlong '/'
        {"\xED\xA0\x80", "???"},       // a UTF-16 surrogate
        {"\x80", "?"},                 // a stray continuation byte
    };
    for (const TCase& c : cases) EXPECT_EQ(Utf8ToCp1251(c.utf8), c.expected);
}

}  // namespace
}  // namespace tortivane
