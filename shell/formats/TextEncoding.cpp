/*
 * Packs bytes five bits at a time into letters of a 32-character alphabet and unpacks them again.
 * Counters build on this: the decimal digits are filled out with '%' and encoded, and reading
 * undoes those steps in reverse. No state is kept between calls.
 */
#include "shell/formats/TextEncoding.h"

#include <charconv>
#include <cstdint>
#include <string_view>

namespace tortivane {
namespace {

constexpr std::string_view Alphabet(EncodingAlphabet, sizeof(EncodingAlphabet) - 1);
static_assert(Alphabet.size() == 32);

int AlphabetIndex(char c) {
    const size_t index = Alphabet.find(c);
    return index == std::string_view::npos ? -1 : static_cast<int>(index);
}

}  // namespace

// Both directions pad with leading zero bits, so the bit stream is read from its end:
// pending bits are always the low ones of `bits`.
std::string EncodeText(const std::string& text) {
    // One byte "A" (01000001) gets 2 zero bits in front, giving 00010 00001, which is written as
    // "CB".
    const size_t totalBits = text.size() * 8;
    const size_t padBits = (5 - totalBits % 5) % 5;
    std::string out;
    out.reserve((totalBits + padBits) / 5);
    uint32_t bits = 0;
    size_t pending = padBits;  // the padding zeros come first
    for (const char c : text) {
        bits = (bits << 8) | static_cast<uint8_t>(c);
        pending += 8;
        while (pending >= 5) {
            pending -= 5;
            out += Alphabet[(bits >> pending) & 0x1F];
        }
        // Fewer than 5 bits stay behind, so the next shift by 8 fills at most 12 bits.
        bits &= (1u << pending) - 1;
    }
    return out;
}

std::string DecodeText(const std::string& encoded) {
    // The padding depends on the number of valid letters, so they are counted first. "CB" holds 10
    // bits; 6 zeros go in front and the result is a code-0 character, then "A".
    size_t validCount = 0;
    for (const char c : encoded) validCount += AlphabetIndex(c) >= 0 ? 1 : 0;
    const size_t totalBits = validCount * 5;
    const size_t padBits = (8 - totalBits % 8) % 8;
    std::string out;
    out.reserve((totalBits + padBits) / 8);
    uint32_t bits = 0;
    size_t pending = padBits;
    for (const char c : encoded) {
        const int index = AlphabetIndex(c);
        if (index < 0) continue;
        bits = (bits << 5) | static_cast<uint32_t>(index);
        pending += 5;
        // At most 7 bits wait before a letter adds 5, so one letter completes at most one byte.
        if (pending >= 8) {
            pending -= 8;
            out += static_cast<char>((bits >> pending) & 0xFF);
        }
        bits &= (1u << pending) - 1;
    }
    return out;
}

std::string EncodeCounter(int value) {
    // 1234 becomes "1234%%%%%%": 80 bits, exactly 16 letters, so neither direction pads.
    std::string text = std::to_string(value);
    while (text.size() % 10 != 0) text += '%';
    return EncodeText(text);
}

int DecodeCounter(const std::string& encoded) {
    const std::string text = DecodeText(encoded);
    std::string_view digits(text);
    while (!digits.empty() && digits.front() == '\0') digits.remove_prefix(1);
    while (!digits.empty() && digits.back() == '%') digits.remove_suffix(1);
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Leftover characters, an int overflow and an empty text all give 0.
    if (error != std::errc() || end != digits.data() + digits.size() || digits.empty()) return 0;
    return value;
}

}  // namespace tortivane
