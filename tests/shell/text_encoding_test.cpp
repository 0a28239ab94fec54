#include "shell/formats/TextEncoding.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace tortivane {
namespace {

// Vectors worked out by hand: bits of the text, zero bits prefixed to a multiple of 5.
TEST(TextEncoding, KnownVectors) {
    struct TCase {
        std::string plain, encoded;
    };
    const TCase cases[] = {
        {"", ""},
        // 'A' = 01000001 -> 00 01000001 -> 00010 00001
        {"A", "CB"},
        // "AB" = 01000001 01000010 -> 0000 01000001 01000010 -> 00000 10000 01010 00010
        {"AB", "AQKC"},
        // 5 bytes = 40 bits, no padding: 0xFF x 5 -> eight groups of 11111
        {std::string(5, '\xFF'), "77777777"},
        // 0x00 -> 00 00000000 -> "AA"
        {std::string(1, '\0'), "AA"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(EncodeText(c.plain), c.encoded) << "plain of " << c.encoded;
    }
}

TEST(TextEncoding, RoundTripsEveryLength) {
    // Lengths 1..12 cover every remainder of 8n mod 5 several times; bytes span 0..255.
    for (size_t length = 1; length <= 12; ++length) {
        std::string text;
        for (size_t i = 0; i < length; ++i) text += static_cast<char>((i * 97 + length * 31) & 0xFF);
        const std::string decoded = DecodeText(EncodeText(text));
        // Encoded length not a multiple of 8 characters -> leading code-0 characters.
        const size_t encodedLength = EncodeText(text).size();
        const size_t expectedZeros = (encodedLength * 5 + 7) / 8 - length;
        EXPECT_EQ(decoded, std::string(expectedZeros, '\0') + text) << "length " << length;
        if (length % 5 == 0) {
            EXPECT_EQ(expectedZeros, 0u) << "a multiple of 5 characters decodes exactly";
        }
    }
}

TEST(TextEncoding, DecodeIgnoresCharactersOutsideTheAlphabet) {
    EXPECT_EQ(DecodeText("C-B"), DecodeText("CB"));
    EXPECT_EQ(DecodeText("c b\n18"), "");  // lower case, 1, 8 and blanks are not in the alphabet
    EXPECT_EQ(DecodeText("CB"), std::string("\0A", 2));
}

TEST(TextEncoding, CountersRoundTrip) {
    const int values[] = {0, 7, -1, -123456789, 1234567890, INT_MAX, INT_MIN};
    for (const int value : values) {
        const std::string encoded = EncodeCounter(value);
        // The decimal text is padded to 10 or 20 characters: 16 or 32 encoded characters.
        EXPECT_EQ(encoded.size() % 16, 0u) << value;
        EXPECT_EQ(DecodeCounter(encoded), value);
    }
    EXPECT_EQ(DecodeText(EncodeCounter(-5)), "-5%%%%%%%%");
    EXPECT_EQ(DecodeText(EncodeCounter(1234567890)), "1234567890");
}

TEST(TextEncoding, DamagedCountersReadAsZero) {
    const std::string cases[] = {"", EncodeText("abc%%%%%%%"), EncodeText("12x4%%%%%%"), EncodeText("99999999999%%%%%%%%%"),
                                 EncodeText("%%%%%%%%%%")};
    for (const std::string& encoded : cases) EXPECT_EQ(DecodeCounter(encoded), 0) << DecodeText(encoded);
    // A counter written without padding still reads.
    EXPECT_EQ(DecodeCounter(EncodeText("42")), 42);
}

}  // namespace
}  // namespace tortivane
