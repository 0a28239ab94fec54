// The two kinds of Config.cfg line. Encoded lines hold a value in the game's text encoding
// (numbers padded with "%" to 10 characters, names to a multiple of 5); plain lines hold
// it as ordinary text. Everything here ignores the process locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tortivane {

std::string EncodeNumberLine(int32_t value);
// An empty name is an empty line; a name's own trailing "%" do not survive a reload.
std::string EncodeNameLine(const std::string& name);
std::string EncodeBoolLine(bool value);

// False when the decoded text is not a 32-bit decimal integer.
bool DecodeNumberLine(std::string_view line, int32_t& value);
std::string DecodeNameLine(std::string_view line);
// Only a decoded "false" is false.
bool DecodeBoolLine(std::string_view line);

std::string PlainBool(bool value);  // "TRUE" / "FALSE"
bool ParsePlainBool(std::string_view line);  // only "TRUE" is true

// Up to 15 significant digits, shortest form, "." as the separator, plain notation for
// decimal exponents -4..14 and otherwise "1.5E-7" / "1E15": 0.5, 12, 0.0001, 1E-5.
std::string FormatFloat(double value);
// Reads what FormatFloat writes, and also a "," separator or a lower-case exponent.
// Infinities and NaN are no progress value: they do not parse.
bool ParseFloat(std::string_view line, double& value);
// A 32-bit decimal integer; surrounding spaces are allowed.
bool ParseInt(std::string_view line, int32_t& value);

}  // namespace tortivane
