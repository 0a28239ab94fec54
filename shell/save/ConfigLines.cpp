/*
 * Turns single values into lines of the config file and back. Numbers and names are padded with
 * percent signs and encoded, settings flags are encoded without padding, and the plain forms stay
 * readable. Decoding goes backwards: decode the line, drop leading code-0 characters, strip the
 * padding, then parse. The number parsers set their output only on success, so a caller's start
 * value survives a bad line.
 */
#include "shell/save/ConfigLines.h"

#include <charconv>
#include <cmath>

#include "shell/formats/TextEncoding.h"

namespace tortivane {
namespace {

// Text that already fits gets nothing, and so does empty text; with a multiple of 10, "-20" gets
// seven signs.
std::string PadWithPercent(std::string text, size_t multiple) {
    while (text.size() % multiple != 0) text += '%';
    return text;
}

// The encoding's bit padding can put code-0 characters before the text; they are never
// part of a value.
std::string DecodeValue(std::string_view line) {
    std::string text = DecodeText(std::string(line));
    const size_t first = text.find_first_not_of('\0');
    return first == std::string::npos ? std::string() : text.substr(first);
}

// The result is a view into the argument's characters, so their owner must outlive it.
std::string_view WithoutTrailingPercent(std::string_view text) {
    while (!text.empty() && text.back() == '%') text.remove_suffix(1);
    return text;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

}  // namespace

std::string EncodeNumberLine(int32_t value) { return EncodeText(PadWithPercent(std::to_string(value), 10)); }

std::string EncodeNameLine(const std::string& name) { return name.empty() ? std::string() : EncodeText(PadWithPercent(name, 5)); }

std::string EncodeBoolLine(bool value) { return EncodeText(value ? "true" : "false"); }

bool DecodeNumberLine(std::string_view line, int32_t& value) {
    const std::string text = DecodeValue(line);
    return ParseInt(WithoutTrailingPercent(text), value);
}

std::string DecodeNameLine(std::string_view line) { return std::string(WithoutTrailingPercent(DecodeValue(line))); }

// Anything but "false" reads as true, an unreadable line included; ParsePlainBool leans the other
// way and takes only an exact "TRUE".
bool DecodeBoolLine(std::string_view line) { return DecodeValue(line) != "false"; }

std::string PlainBool(bool value) { return value ? "TRUE" : "FALSE"; }

bool ParsePlainBool(std::string_view line) { return line == "TRUE"; }

std::string FormatFloat(double value) {
    // ParseFloat refuses these words, since it takes finite values only.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    // Negative zero also ends here and loses its sign.
    if (value == 0) return "0";

    // d.dddddddddddddde[+-]x: 15 significant digits, rounded once, by the library.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
    std::string_view text(buffer, size_t(result.ptr - buffer));
    const bool negative = text.front() == '-';
    if (negative) text.remove_prefix(1);
    const size_t e = text.find('e');
    // The digits without point or closing zeros: 1250 comes as 1.25000000000000e+03 and leaves
    // "125" with power 3.
    std::string digits;
    for (const char c : text.substr(0, e))
        if (c != '.') digits += c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string_view exponentText = text.substr(e + 1);
    // from_chars accepts a minus sign but no plus.
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    int power = 0;  // value = d.ddd x 10^power
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), power);

    std::string out = negative ? "-" : "";
    const int point = power + 1;  // digits before the decimal point
    // Very large and very small values take the exponent form: 1e15 has point 16 and gives "1E15",
    // 0.000012 has point -4 and gives "1.2E-5". At point -3, 0.00012 is still written out.
    if (point > 15 || point < -3) {
        out += digits[0];
        if (digits.size() > 1) out += '.' + digits.substr(1);
        out += 'E' + std::to_string(power);
    } else if (point <= 0) {
        out += "0.";
        out.append(size_t(-point), '0');
        out += digits;
    } else if (int(digits.size()) <= point) {
        out += digits;
        // Zeros fill the places up to the decimal point: "125" with point 4 becomes "1250".
        out.append(size_t(point) - digits.size(), '0');
    } else {
        out += digits.substr(0, size_t(point)) + '.' + digits.substr(size_t(point));
    }
    return out;
}

bool ParseFloat(std::string_view line, double& value) {
    std::string text(Trimmed(line));
    if (!text.empty() && text.front() == '+') text.erase(0, 1);
    // A comma counts as the decimal sign only when there is no point: "3,5" reads as 3.5, while
    // "1,234.5" keeps its comma and fails below.
    if (text.find('.') == std::string::npos) {
        const size_t comma = text.find(',');
        if (comma != std::string::npos) text[comma] = '.';
    }
    if (text.empty()) return false;
    double parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

bool ParseInt(std::string_view line, int32_t& value) {
    std::string_view text = Trimmed(line);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int32_t parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be used and fit 32 bits, so "12.0" and "2147483648" both fail.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

}  // namespace tortivane
