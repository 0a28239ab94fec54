/*
 * Compiles a particle text file into one parameter record. Each line's first word picks a reader
 * function from a table, which takes the values it needs from the same line, converts and checks
 * them, and writes them into the record. CompileParticleTemplate adds the rules that span lines:
 * no field twice, no words left over, and four fields that must be present.
 */
#include "tools/contentbuilder/ParticleTemplates.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <set>

#include "particles/XParticleText.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {
namespace {

using TFieldReader = std::function<void(TXParticleParams&, TLineReader&, const TPalette&)>;

// The limit is tested on the double, before narrowing, because a value beyond float's range (about
// 3.4e38) has no defined conversion.
float Float(TLineReader& line) {
    const double value = line.Number();
    if (!std::isfinite(value) || std::fabs(value) > 1e30) line.Fail("number out of range");
    return float(value);
}

// Files give degrees and the record holds radians: 90 becomes about 1.5708.
float Radians(TLineReader& line) {
    const double degrees = line.Number();
    if (!std::isfinite(degrees) || std::fabs(degrees) > 1e6) line.Fail("angle out of range");
    return float(degrees * std::numbers::pi / 180.0);
}

// Both ends are allowed, unlike middle_time, which has its own stricter test.
float Fraction(TLineReader& line) {
    const float value = Float(line);
    if (value < 0 || value > 1) line.Fail("a fraction lies between 0 and 1");
    return value;
}

bool YesNo(TLineReader& line) {
    const std::string word = line.Word();
    if (word != "yes" && word != "no") line.Fail("expected yes or no, found: " + word);
    return word == "yes";
}

uint32_t Argb(TLineReader& line, const TPalette& palette) {
    const TColour c = ReadColour(line, palette);
    const auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return byte(c.a) << 24 | byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
}

// The table is built on the first call and shared by all later ones. A reader takes just its own
// words and does not look for the end of the line; the caller does that for all of them. A new
// field needs an entry here, and a place in the required list if it has no usable default.
const std::map<std::string, TFieldReader>& FieldReaders() {
    static const std::map<std::string, TFieldReader> readers = {
        {"pattern",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.patternStart = l.Integer();
             // The second number is optional: "pattern 3" stores 3 and -1, "pattern 3 7" stores 3
             // and 7.
             p.patternEnd = l.HasMore() ? l.Integer() : -1;
             if (p.patternStart < 0) l.Fail("the first pattern is 0 or more");
         }},
        {"effect",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             const std::string word = l.Word();
             if (!ParseDrawEffectWord(word, p.drawEffect)) l.Fail("unknown draw effect: " + word);
         }},
        {"rate",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.emissionRate = l.Integer();
             if (p.emissionRate < 0) l.Fail("the rate is 0 or more");
         }},
        {"emit_time", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.emissionTime = Float(l); }},
        {"life",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             // Separate statements fix the order in which the words are read; as arguments of one
             // call they could be read in either order.
             p.lifeA = Float(l);
             p.lifeB = Float(l);
             if (p.lifeA <= 0 || p.lifeB <= 0) l.Fail("a particle lives more than 0 seconds");
         }},
        {"direction", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.direction = Radians(l); }},
        {"spread", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.spread = Radians(l); }},
        {"relative", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.relative = YesNo(l); }},
        {"speed",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.speedA = Float(l);
             p.speedB = Float(l);
         }},
        {"gravity",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.gravityA = Float(l);
             p.gravityB = Float(l);
         }},
        {"radial",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.radialA = Float(l);
             p.radialB = Float(l);
         }},
        {"tangential",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.tangentialA = Float(l);
             p.tangentialB = Float(l);
         }},
        {"scale",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.scaleStart = Float(l);
             p.scaleMiddle = Float(l);
             p.scaleEnd = Float(l);
         }},
        {"scale_variation", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.scaleVariation = Fraction(l); }},
        {"angle",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             p.angleStart = Radians(l);
             p.angleMiddle = Radians(l);
             p.angleEnd = Radians(l);
         }},
        {"angle_variation", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.angleVariation = Fraction(l); }},
        {"colour",
         [](TXParticleParams& p, TLineReader& l, const TPalette& palette) {
             p.colourStart = Argb(l, palette);
             p.colourMiddle = Argb(l, palette);
             p.colourEnd = Argb(l, palette);
         }},
        {"colour_variation",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.colourVariation = Fraction(l); }},
        {"alpha_variation", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.alphaVariation = Fraction(l); }},
        {"middle_time",
         [](TXParticleParams& p, TLineReader& l, const TPalette&) {
             // 0 and 1 themselves are refused, so there is always some time both before and after
             // the middle.
             p.middleTime = Float(l);
             if (p.middleTime <= 0 || p.middleTime >= 1) l.Fail("the middle time lies between 0 and 1");
         }},
        {"draw_newest_first", [](TXParticleParams& p, TLineReader& l, const TPalette&) { p.drawNewestFirst = YesNo(l); }},
    };
    return readers;
}

}  // namespace

// The file is read in full first, then handled line by line; the order of the fields does not
// matter.
TXParticleParams CompileParticleTemplate(const std::filesystem::path& source, const TPalette& palette) {
    const TTextFile file = ReadTextFile(source);
    TXParticleParams params;
    // A file without a pattern line thus ends up with the same end value as one that gives only
    // the start.
    params.patternEnd = -1;
    std::set<std::string> seen;
    for (const TTextLine& line : file.lines) {
        TLineReader reader(file, line);
        const std::string key = reader.Word();
        const auto found = FieldReaders().find(key);
        if (found == FieldReaders().end()) reader.Fail("unknown field: " + key);
        // Tested before the reader runs, so a second line cannot overwrite the first one's values.
        if (!seen.insert(key).second) reader.Fail("field given twice: " + key);
        found->second(params, reader, palette);
        // Catches surplus values: "speed 1 2 3" fails here, after the reader has taken two.
        reader.ExpectEnd();
    }
    // The readers' checks run only for lines that exist. A missing life or middle_time would stay
    // at 0, a value its reader refuses. No single line is at fault, so the message names just the
    // file.
    for (const char* required : {"effect", "life", "colour", "middle_time"})
        if (!seen.count(required)) throw TContentError(source.string() + ": the field " + required + " is missing");
    return params;
}

}  // namespace tortivane::content
