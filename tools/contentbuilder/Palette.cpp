/*
 * Keeps colours by name and turns colour words of the text files into channel values from 0 to 1.
 * Load fills the map, while Parse accepts a name or a hex colour and may replace its alpha. Errors
 * in a text line are reported through that line's reader; Get has no line to point at and throws
 * by itself.
 */
#include "tools/contentbuilder/Palette.h"

#include <algorithm>
#include <charconv>

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

// Leaves out untouched on failure. The end check refuses "#12345G", where parsing would stop at
// the G. "#FF8000" gives 1, about 0.502 and 0, fully opaque.
bool ParseHexColour(const std::string& text, TColour& out) {
    if (text.size() != 7 || text[0] != '#') return false;
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size()) return false;
    out = {((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0, 1.0};
    return true;
}

}  // namespace

// Moves each channel part of the way to the target and keeps alpha: 0.6 becomes 0.7 at 0.25 and
// 0.45 at -0.25. Amounts beyond 1 either way end at plain white or black.
TColour TColour::Shade(double amount) const {
    const double target = amount > 0 ? 1.0 : 0.0;
    const double t = std::clamp(amount > 0 ? amount : -amount, 0.0, 1.0);
    return {r + (target - r) * t, g + (target - g) * t, b + (target - b) * t, a};
}

void TPalette::Load(const TTextFile& file) {
    for (const TTextLine& line : file.lines) {
        TLineReader reader(file, line);
        const std::string name = reader.Word();
        TColour colour;
        if (!ParseHexColour(reader.Word(), colour)) reader.Fail("colour must be #RRGGBB");
        reader.ExpectEnd();
        if (!colours_.emplace(name, colour).second) reader.Fail("colour defined twice: " + name);
    }
}

TColour TPalette::Parse(const std::string& word, const TLineReader& where) const {
    // Without an @, at is npos and substr takes the whole word.
    const size_t at = word.find('@');
    const std::string base = word.substr(0, at);
    TColour colour;
    if (!ParseHexColour(base, colour)) {
        const auto found = colours_.find(base);
        if (found == colours_.end()) where.Fail("unknown colour: " + base);
        colour = found->second;
    }
    if (at != std::string::npos) {
        const std::string alphaText = word.substr(at + 1);
        double alpha = 0;
        // The whole rest of the word must be a number, so a bare @ fails as well.
        const auto [end, error] = std::from_chars(alphaText.data(), alphaText.data() + alphaText.size(), alpha);
        if (error != std::errc() || end != alphaText.data() + alphaText.size() || alpha < 0 || alpha > 1)
            where.Fail("bad alpha in colour: " + word);
        colour.a = alpha;
    }
    return colour;
}

TColour TPalette::Get(const std::string& name) const {
    const auto found = colours_.find(name);
    if (found == colours_.end()) throw TContentError("palette: colour missing: " + name);
    return found->second;
}

TColour ReadColour(TLineReader& line, const TPalette& palette) { return palette.Parse(line.Word(), line); }

}  // namespace tortivane::content
