/*
 * Turns a particle template into text, a key and its values on each line, and converts draw
 * effects between number and word. The formatter builds one string from small helpers that print a
 * float, an angle, a colour or a flag. Floats and angles get the fewest digits, from six up to
 * nine, that still read back as the stored value.
 */
#include "particles/XParticleText.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "shell/platform/Types.h"

namespace tortivane {
namespace {

struct TEffectName {
    const char* word;
    uint32_t effect;
};
// Writing and parsing both search this table, so a word added here works in both directions.
constexpr TEffectName EffectNames[] = {{"blend", fxBlend}, {"add", fxAdd}, {"none", fxNone}, {"multiply", fxMultiply}};

// The shortest text that reads back as the same float.
std::string Number(float value) {
    char text[32];
    // Nine significant digits are enough for any finite float, so the loop can end there. 0.1f
    // stops at six digits as "0.1"; a third needs eight, "0.33333334".
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return text;
}

// Degrees, shortest again, for the radians the record holds.
std::string Degrees(float radians) {
    char text[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(radians) * 180.0 / std::numbers::pi);
        // The test runs the conversion backwards and compares as float, so the float nearest to a
        // quarter turn prints as "90".
        if (float(std::strtod(text, nullptr) * std::numbers::pi / 180.0) == radians) break;
    }
    return text;
}

std::string Colour(uint32_t argb) {
    char text[32];
    const unsigned alpha = argb >> 24;
    if (alpha == 255) {
        std::snprintf(text, sizeof text, "#%06X", argb & 0xFFFFFFu);
    } else {
        std::snprintf(text, sizeof text, "#%06X@%.4g", argb & 0xFFFFFFu, alpha / 255.0);
    }
    return text;
}

std::string YesNo(bool value) { return value ? "yes" : "no"; }

}  // namespace

std::string DrawEffectWord(uint32_t effect) {
    for (const TEffectName& name : EffectNames)
        if (name.effect == effect) return name.word;
    return std::to_string(effect);
}

bool ParseDrawEffectWord(const std::string& word, uint32_t& effect) {
    for (const TEffectName& name : EffectNames) {
        if (word == name.word) {
            effect = name.effect;
            return true;
        }
    }
    const char* end = word.data() + word.size();
    const auto [stop, error] = std::from_chars(word.data(), end, effect);
    // Requiring the number to reach the end of the word rejects "12x". By then 12 is already in
    // effect, so look at the result before using it.
    return !word.empty() && error == std::errc() && stop == end;
}

std::string FormatParticleText(const TXParticleParams& p) {
    std::string text;
    const auto line = [&text](const char* key, const std::string& values) { text += std::string(key) + " " + values + "\n"; };
    line("pattern", std::to_string(p.patternStart) + " " + std::to_string(p.patternEnd));
    line("effect", DrawEffectWord(p.drawEffect));
    line("rate", std::to_string(p.emissionRate));
    line("emit_time", Number(p.emissionTime));
    line("life", Number(p.lifeA) + " " + Number(p.lifeB));
    line("direction", Degrees(p.direction));
    line("spread", Degrees(p.spread));
    line("relative", YesNo(p.relative));
    line("speed", Number(p.speedA) + " " + Number(p.speedB));
    line("gravity", Number(p.gravityA) + " " + Number(p.gravityB));
    line("radial", Number(p.radialA) + " " + Number(p.radialB));
    line("tangential", Number(p.tangentialA) + " " + Number(p.tangentialB));
    line("scale", Number(p.scaleStart) + " " + Number(p.scaleMiddle) + " " + Number(p.scaleEnd));
    line("scale_variation", Number(p.scaleVariation));
    line("angle", Degrees(p.angleStart) + " " + Degrees(p.angleMiddle) + " " + Degrees(p.angleEnd));
    // Printed as stored, without the conversion to degrees that the angles above get.
    line("angle_variation", Number(p.angleVariation));
    line("colour", Colour(p.colourStart) + " " + Colour(p.colourMiddle) + " " + Colour(p.colourEnd));
    line("colour_variation", Number(p.colourVariation));
    line("alpha_variation", Number(p.alphaVariation));
    line("middle_time", Number(p.middleTime));
    line("draw_newest_first", YesNo(p.drawNewestFirst));
    return text;
}

}  // namespace tortivane
