// The two kinds of Config.cfg line: encoded values and plain text.
#include <gtest/gtest.h>

#include "shell/save/ConfigLines.h"
#include "shell/formats/TextEncoding.h"

namespace tortivane::test {
namespace {

// The length is brought up to a multiple of five with percent signs: "Robert" has 6 characters and
// gets 4 more to make 10, while "Marguerite" with 10 is left as it is. An empty name gets no
// padding and stays an empty line.
TEST(ConfigLines, NamesArePaddedToFiveCharactersBeforeEncoding) {
    const struct {
        const char* name;
        const char* encodedText;  // what goes into the encoding
    } cases[] = {
        {"Alice", "Alice"},
        {"Robert", "Robert%%%%"},
        {"Marguerite", "Marguerite"},
        {"Ann", "Ann%%"},
        {"Fifteen letters", "Fifteen letters"},
    };
    for (const auto& c : cases) {
        const std::string line = EncodeNameLine(c.name);
        EXPECT_EQ(line, EncodeText(c.encodedText)) << c.name;
        EXPECT_EQ(DecodeText(line), c.encodedText) << "no leading code-0 characters: " << c.name;
        EXPECT_EQ(DecodeNameLine(line), c.name);
    }
    EXPECT_EQ(EncodeNameLine(""), "");
    EXPECT_EQ(DecodeNameLine(""), "");
}

// Reading strips the trailing run of percents without knowing which were padding. "100%" is padded
// to "100%%" and comes back as "100"; the percent inside "a%b%%" survives because a letter follows
// it.
TEST(ConfigLines, ANameEndingInPercentLosesItsPercents) {
    EXPECT_EQ(DecodeNameLine(EncodeNameLine("100%")), "100");
    EXPECT_EQ(DecodeNameLine(EncodeNameLine("a%b%%")), "a%b");
    EXPECT_EQ(DecodeNameLine(EncodeNameLine("%%%%%")), "");
}

// Anything except a decoded lowercase "false" counts as true, so an empty, undecodable or
// differently cased line turns the setting on.
TEST(ConfigLines, OnlyADecodedFalseIsFalse) {
    const std::string trueLine = EncodeBoolLine(true);
    // The explicit length 5 is needed because the literal starts with a zero byte, at which a
    // plain C string would end.
    ASSERT_EQ(DecodeText(trueLine), std::string("\0true", 5)) << "four characters decode with one code 0 first";
    EXPECT_TRUE(DecodeBoolLine(trueLine));
    EXPECT_FALSE(DecodeBoolLine(EncodeBoolLine(false)));
    EXPECT_EQ(DecodeText(EncodeBoolLine(false)), "false");
    EXPECT_TRUE(DecodeBoolLine(""));
    EXPECT_TRUE(DecodeBoolLine(EncodeText("FALSE")));
    EXPECT_TRUE(DecodeBoolLine("!!!"));
}

TEST(ConfigLines, EncodedNumbers) {
    // The smallest value is written as a subtraction because 2147483648 does not fit an int. Its
    // text has 11 characters, so it must be padded to 20 rather than 10.
    for (const int32_t value : {0, 200, -5, 2147483647, -2147483647 - 1}) {
        const std::string line = EncodeNumberLine(value);
        EXPECT_EQ(DecodeText(line).size() % 10, 0u);
        int32_t read = 12345;
        ASSERT_TRUE(DecodeNumberLine(line, read)) << value;
        EXPECT_EQ(read, value);
    }
    EXPECT_EQ(DecodeText(EncodeNumberLine(200)), "200%%%%%%%");
    for (const char* damaged : {"", "!!!!", "AAAA"}) {
        int32_t read = 77;
        EXPECT_FALSE(DecodeNumberLine(damaged, read)) << damaged;
        EXPECT_EQ(read, 77) << "a failed read leaves the value";
    }
    int32_t read = 0;
    // Both texts are exactly ten characters long, so the padding is in order and the refusal comes
    // from the content alone.
    EXPECT_FALSE(DecodeNumberLine(EncodeText("12a%%%%%%%"), read));
    EXPECT_FALSE(DecodeNumberLine(EncodeText("9999999999"), read)) << "beyond 32 bits";
}

// Plain booleans work the other way round from encoded ones: one exact spelling is true and the
// rest is false. Blanks around an integer are accepted, but "TRUE " is not true.
TEST(ConfigLines, PlainValues) {
    EXPECT_EQ(PlainBool(true), "TRUE");
    EXPECT_EQ(PlainBool(false), "FALSE");
    EXPECT_TRUE(ParsePlainBool("TRUE"));
    for (const char* notTrue : {"FALSE", "true", "True", "", "1", "TRUE "}) EXPECT_FALSE(ParsePlainBool(notTrue)) << notTrue;

    const struct {
        const char* text;
        bool ok;
        int32_t value;
    } ints[] = {
        {"0", true, 0}, {"-17", true, -17}, {" 42 ", true, 42}, {"+3", true, 3}, {"2147483647", true, 2147483647},
        {"", false, 0}, {"2147483648", false, 0}, {"12x", false, 0}, {"1.5", false, 0}, {"-", false, 0},
    };
    for (const auto& c : ints) {
        // The odd start value shows that a refused text leaves the output untouched.
        int32_t value = -99;
        EXPECT_EQ(ParseInt(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -99) << c.text;
    }
}

// Exponents begin below 0.0001 and at 1E15, where 15 digits no longer suffice. Rounding to 15
// digits turns 0.30000000000000004 into "0.3".
TEST(ConfigLines, FloatsInTheGeneralFormatWithFifteenDigits) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {0.5, "0.5"},
        {12, "12"},
        {-2.25, "-2.25"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {1.5e-7, "1.5E-7"},
        {123456789012345, "123456789012345"},
        {1e15, "1E15"},
        {1.25e20, "1.25E20"},
        {0.1 + 0.2, "0.3"},
        {1.0 / 3.0, "0.333333333333333"},
        {2.0 / 3.0, "0.666666666666667"},
        {99.99999999999999, "100"},
        {437.5, "437.5"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatFloat(c.value), c.text) << c.value;
        double read = -1;
        ASSERT_TRUE(ParseFloat(c.text, read)) << c.text;
        // Texts are compared because "0.333333333333333" does not read back as exactly one third.
        EXPECT_EQ(FormatFloat(read), c.text);
    }
    // Values of up to 15 digits come back exactly.
    for (const double value : {0.5, 3.14159, 1e-5, -417.25, 98765.4321}) {
        double read = 0;
        ASSERT_TRUE(ParseFloat(FormatFloat(value), read));
        EXPECT_EQ(read, value);
    }
}

// A single comma serves as the decimal point; a second separator of either kind is refused, as are
// the words for infinity and not-a-number.
TEST(ConfigLines, FloatsWrittenElsewhereStillRead) {
    const struct {
        const char* text;
        bool ok;
        double value;
    } cases[] = {
        {"0,75", true, 0.75}, {"1e-5", true, 1e-5}, {"1E+5", true, 1e5}, {" 2.5 ", true, 2.5},
        {"", false, 0},       {"1.2.3", false, 0},  {"abc", false, 0},   {"NAN", false, 0},
        {"INF", false, 0},    {"1,5,0", false, 0},
    };
    for (const auto& c : cases) {
        double value = -9;
        EXPECT_EQ(ParseFloat(c.text, value), c.ok) << c.text;
        EXPECT_EQ(value, c.ok ? c.value : -9) << c.text;
    }
}

}  // namespace
}  // namespace tortivane::test
