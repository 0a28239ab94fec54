// The game's reversible text encoding into a 32-character alphabet, and the encoded
// counters (score, lives) that are never held as plain integers.
#pragma once

#include <string>

namespace tortivane {

inline constexpr char EncodingAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";

std::string EncodeText(const std::string& text);
// Characters outside the alphabet contribute nothing; a text whose length was not a
// multiple of 5 decodes with leading characters of code 0.
std::string DecodeText(const std::string& encoded);

// The integer in decimal, "%" appended to a multiple of 10 characters, then encoded.
std::string EncodeCounter(int value);
// Decodes, removes trailing "%" (and the leading code-0 characters of the padding) and
// parses the rest; 0 when it does not parse.
int DecodeCounter(const std::string& encoded);

}  // namespace tortivane
