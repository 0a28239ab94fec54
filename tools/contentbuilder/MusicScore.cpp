/*
 * Reads a score text and turns it into a flat list of timed notes. Parsing first collects parts,
 * patterns, sections and the form, looking names up as it goes, so a part, pattern or section has
 * to be defined above the lines that use it. Once the whole text is read, the expansion walks the
 * form, lays its sections end to end and turns melody tokens and pattern hits into notes counted
 * in beats from the start of the piece. Ties stay open per part across bar lines, and the notes
 * are sorted by beat at the end.
 */
#include "tools/contentbuilder/MusicScore.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

namespace {

// Lengths such as 1/3 have no exact binary value, so sums and limits in beats are compared with
// this slack.
constexpr double BeatTolerance = 1e-6;

// A chord with none set has no intervals; HitKeys has to test the flag before it builds a voicing,
// which divides by the number of tones.
struct TChord {
    bool none = true;
    int root = 0;                 // pitch class
    int bass = 0;                 // pitch class of the bass (the root unless written "/X")
    std::vector<int> intervals;   // from the root, in semitones
};

// Bass and BassOctave follow the written bass of a slash chord, while BassThird and BassFifth are
// measured from the root. Fixed ignores the chord altogether.
enum class THitKind { Bass, BassThird, BassFifth, BassOctave, ChordTone, WholeChord, Fixed };

struct THit {
    // Counted from 0 at the bar line, so in a 4-beat bar the valid beats run from 0 up to just
    // under 4.
    double beat = 0;
    THitKind kind = THitKind::Bass;
    int value = 0;                // chord tone index (from 1) or fixed MIDI note
    double length = 1;
    int velocity = -1;            // -1: the part's
};

// The place of definition is kept because a hit past the end of the bar is only found during
// expansion, when the line reader is gone.
struct TPattern {
    std::string where;
    std::vector<THit> hits;
};

// Several keys sound together as one stack. The length is already filled in here, even when the
// text left it out.
struct TMelodyToken {
    std::vector<int> keys;        // empty: a rest
    double length = 1;
    bool tie = false, accent = false, staccato = false;
};

// Only one of the two lists is filled, and Expand decides between them by whether bars is empty.
struct TPartLine {
    std::string where;
    std::vector<std::vector<TMelodyToken>> bars;  // a written melody...
    std::vector<std::string> patterns;            // ...or patterns, one a bar, cycled
};

struct TSection {
    std::string where;
    // One inner list per bar, its chords sharing the bar equally. The outer size is the section's
    // length in bars, which the written melodies have to match.
    std::vector<std::vector<TChord>> chordBars;
    std::map<size_t, TPartLine> lines;            // by part index
};

// Beats: "1", "0.5", "1/3".
std::optional<double> ParseBeats(const std::string& text) {
    const size_t slash = text.find('/');
    const std::string top = text.substr(0, slash);
    double value = 0;
    const auto [end, error] = std::from_chars(top.data(), top.data() + top.size(), value);
    // The number has to use up the whole text, so "1x" is refused. The sign is not checked here;
    // callers set their own lower limit.
    if (error != std::errc() || end != top.data() + top.size()) return std::nullopt;
    if (slash != std::string::npos) {
        const std::string bottom = text.substr(slash + 1);
        double divisor = 0;
        const auto [end2, error2] = std::from_chars(bottom.data(), bottom.data() + bottom.size(), divisor);
        // Only the first slash splits the text, so "1/2/3" leaves "2/3" as the divisor and fails
        // here, as does a divisor of zero.
        if (error2 != std::errc() || end2 != bottom.data() + bottom.size() || divisor <= 0) return std::nullopt;
        value /= divisor;
    }
    return value;
}

// The letter indexes the table directly, so callers must have checked that it is an upper-case A
// to G.
int PitchClass(char letter) {
    static const int Classes[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    return Classes[letter - 'A'];
}

// "C", "F#m7", "Bb", "G7/B"; "-" for no chord.
std::optional<TChord> ParseChord(const std::string& text) {
    TChord chord;
    if (text == "-") return chord;
    if (text.empty() || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    chord.none = false;
    size_t i = 1;
    chord.root = PitchClass(text[0]);
    if (i < text.size() && (text[i] == '#' || text[i] == 'b')) {
        chord.root += text[i] == '#' ? 1 : -1;
        ++i;
    }
    // Wraps accidentals that leave the octave: "Cb" gives 0 - 1 = -1, which becomes 11, and "B#"
    // gives 12, which becomes 0.
    chord.root = (chord.root + 12) % 12;
    const size_t slash = text.find('/', i);
    // What stands between the root and the slash must match a table entry exactly. "F#m7" leaves
    // "m7", and "C/G" leaves an empty quality, the major triad.
    const std::string quality = text.substr(i, slash == std::string::npos ? std::string::npos : slash - i);
    // The order inside each list matters: ChordInterval picks the second and third entries by
    // position. The ninth is written as 2, folded into the octave above the root.
    static const std::map<std::string, std::vector<int>> Qualities = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},         {"7", {0, 4, 7, 10}},   {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},  {"dim", {0, 3, 6}},       {"dim7", {0, 3, 6, 9}}, {"aug", {0, 4, 8}},
        {"sus4", {0, 5, 7}},    {"sus2", {0, 2, 7}},      {"6", {0, 4, 7, 9}},    {"m6", {0, 3, 7, 9}},
        {"add9", {0, 2, 4, 7}}, {"9", {0, 2, 4, 7, 10}}};
    const auto found = Qualities.find(quality);
    if (found == Qualities.end()) return std::nullopt;
    chord.intervals = found->second;
    // Stays the root unless a slash names another bass below, which need not be a tone of the
    // chord.
    chord.bass = chord.root;
    if (slash != std::string::npos) {
        const std::string bass = text.substr(slash + 1);
        if (bass.empty() || bass[0] < 'A' || bass[0] > 'G' || bass.size() > 2) return std::nullopt;
        chord.bass = PitchClass(bass[0]);
        if (bass.size() == 2) {
            if (bass[1] != '#' && bass[1] != 'b') return std::nullopt;
            chord.bass += bass[1] == '#' ? 1 : -1;
        }
        chord.bass = (chord.bass + 12) % 12;
    }
    return chord;
}

// The lowest MIDI note of a pitch class at or above a note.
int AtOrAbove(int pitchClass, int floor) { return floor + ((pitchClass - floor) % 12 + 12) % 12; }

// Puts each tone at its lowest place from base up, so the whole chord lies within base to base +
// 11 and may come out inverted. G major over base 60 gives G 67, B 71 and D 62, sorted to 62, 67,
// 71.
std::vector<int> Voicing(const TChord& chord, int base) {
    std::vector<int> keys;
    for (const int interval : chord.intervals) keys.push_back(AtOrAbove((chord.root + interval) % 12, base));
    std::sort(keys.begin(), keys.end());
    return keys;
}

// The chord's third (or what stands for it) and fifth, as intervals above the root.
int ChordInterval(const TChord& chord, size_t index) {
    // A missing entry falls back to the octave.
    return index < chord.intervals.size() ? chord.intervals[index] : 12;
}

std::vector<int> HitKeys(const THit& hit, const TChord& chord, int base) {
    // Tested before the empty chord, so drum hits sound even in a bar whose chord is "-".
    if (hit.kind == THitKind::Fixed) return {hit.value};
    if (chord.none) return {};
    // For "G7/B" over base 36 the bass is 47 and the root 43, so b gives 47, b8 gives 59, b3 gives
    // 43 + 4 = 47 and b5 gives 43 + 7 = 50.
    const int bass = AtOrAbove(chord.bass, base);
    const int root = AtOrAbove(chord.root, base);
    switch (hit.kind) {
        case THitKind::Bass: return {bass};
        case THitKind::BassThird: return {root + ChordInterval(chord, 1)};
        case THitKind::BassFifth: return {root + ChordInterval(chord, 2)};
        case THitKind::BassOctave: return {bass + 12};
        case THitKind::WholeChord: return Voicing(chord, base);
        case THitKind::ChordTone: {
            const std::vector<int> voicing = Voicing(chord, base);
            // Tones beyond the chord's size continue an octave higher. For C major over base 60,
            // tone 4 has index 3, which is voicing entry 0 plus one octave: 72. ParseHit keeps the
            // value at 1 or more, so the subtraction cannot wrap.
            const size_t index = static_cast<size_t>(hit.value - 1);
            return {voicing[index % voicing.size()] + 12 * static_cast<int>(index / voicing.size())};
        }
        case THitKind::Fixed: break;
    }
    return {};
}

std::string FormatBeats(double beats) {
    // The %g form drops trailing zeros, so an error message says 3.5 where std::to_string would
    // give 3.500000.
    char text[32];
    std::snprintf(text, sizeof text, "%g", beats);
    return text;
}

// A note name, or nNN for a MIDI note number (the drum kit's instruments).
int ParseKey(const std::string& text) {
    // No note letter is an n, so the prefix cannot clash with a note name. Callers treat a
    // negative result as "not a note".
    if (text.size() < 2 || text[0] != 'n') return ParseMidiNote(text);
    int key = -1;
    const auto [end, error] = std::from_chars(text.data() + 1, text.data() + text.size(), key);
    if (error != std::errc() || end != text.data() + text.size() || key > 127) return -1;
    return key;
}

// Splits "| a b | c |" into bars; fails on an empty bar.
std::vector<std::vector<std::string>> SplitBars(const TLineReader& reader, const std::vector<std::string>& words,
                                                size_t first) {
    // Starting with one open bar makes the leading "|" harmless: it finds that bar empty and does
    // nothing. Only an empty bar after a filled one is an error.
    std::vector<std::vector<std::string>> bars(1);
    for (size_t i = first; i < words.size(); ++i) {
        if (words[i] == "|") {
            if (!bars.back().empty()) bars.emplace_back();
            else if (bars.size() > 1) reader.Fail("an empty bar");
        } else {
            bars.back().push_back(words[i]);
        }
    }
    // A closing "|" has opened one more bar that nothing filled; it is dropped here. A line of
    // bars without words also ends up with none.
    if (bars.back().empty()) bars.pop_back();
    if (bars.empty()) reader.Fail("no bars");
    return bars;
}

// Holds the state of one score while it is read and expanded. Parse moves the result out, so each
// parser is good for one call.
class TScoreParser {
public:
    explicit TScoreParser(const std::filesystem::path& path) : file_(ReadTextFile(path)) { score_.path = file_.path; }

    TScore Parse() {
        for (const TTextLine& line : file_.lines) ParseLine(line);
        if (form_.empty()) throw TContentError(file_.path + ": no form line");
        // Waits for the last line because every part must be known before the tie slots are laid
        // out, and tempo, tail or level lines may stand anywhere.
        Expand();
        return std::move(score_);
    }

private:
    void ParseLine(const TTextLine& line) {
        const std::string& word = line.words[0];
        // The reader starts at word 1, after the keyword. Branches that take their words from the
        // line itself return early, because ExpectEnd would find words the reader never consumed.
        TLineReader reader(file_, line, 1);
        if (word == "tempo") {
            score_.tempo = reader.Number();
            if (score_.tempo < 20 || score_.tempo > 400) reader.Fail("tempo must be 20 to 400");
        } else if (word == "meter") {
            score_.meter = reader.Integer();
            if (score_.meter < 1 || score_.meter > 16) reader.Fail("meter must be 1 to 16 beats");
        } else if (word == "tail") {
            score_.tail = reader.Number();
            if (score_.tail < 0.05 || score_.tail > 10) reader.Fail("tail must be 0.05 to 10 seconds");
        } else if (word == "level") {
            score_.levelDb = reader.Number();
        } else if (word == "peak") {
            score_.peakDb = reader.Number();
        } else if (word == "part") {
            ParsePart(reader);
        } else if (word == "pattern") {
            ParsePattern(reader, line);
            return;
        } else if (word == "section") {
            ParseSection(reader);
        } else if (word == "chords") {
            CurrentSection(reader).chordBars = ParseChordBars(reader, line);
            return;
        } else if (word == "form") {
            // Names are added to the form, so a score may spread it over several form lines.
            // Checking them here lets Expand look sections up without a test.
            while (reader.HasMore()) {
                const std::string& name = reader.Word();
                if (!sections_.contains(name)) reader.Fail("unknown section: " + name);
                form_.push_back(name);
            }
            if (form_.empty()) reader.Fail("an empty form");
        } else if (const std::optional<size_t> part = FindPart(word)) {
            TSection& section = CurrentSection(reader);
            // Replaces the part's whole line in this section, including one copied from another
            // section through "like".
            section.lines[*part] = ParsePartLine(reader, line);
            return;
        } else {
            reader.Fail("unknown line: " + word);
        }
        reader.ExpectEnd();
    }

    std::optional<size_t> FindPart(const std::string& name) const {
        for (size_t i = 0; i < score_.parts.size(); ++i)
            if (score_.parts[i].name == name) return i;
        return std::nullopt;
    }

    TSection& CurrentSection(const TLineReader& reader) {
        if (currentSection_.empty()) reader.Fail("a section line before the first section");
        // ParseSection stores the section before it sets the name, so this finds an existing entry
        // and does not create one.
        return sections_[currentSection_];
    }

    int TakeRange(TLineReader& reader, const std::string& key, int fallback, int low, int high) {
        // Read as a double so that a fraction such as 64.5 is refused instead of being cut down to
        // 64. An absent option gives the fallback.
        const double value = reader.NumberOption(key, fallback);
        if (value < low || value > high || value != std::floor(value))
            reader.Fail(key + " must be a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<int>(value);
    }

    void ParsePart(TLineReader& reader) {
        TScorePart part;
        part.name = reader.Word();
        // ParseLine looks for part names only after its keywords, so lines of a part with one of
        // these names would never reach it.
        static const char* const Keywords[] = {"tempo", "meter", "tail", "level", "peak", "part",
                                               "pattern", "section", "chords", "form"};
        for (const char* keyword : Keywords)
            if (part.name == keyword) reader.Fail("a part cannot be called " + part.name);
        if (FindPart(part.name)) reader.Fail("the part name is taken: " + part.name);
        if (reader.HasMore()) {
            if (reader.Word() != "drums") reader.Fail("the only word after a part's name is \"drums\"");
            part.drums = true;
        }
        part.program = TakeRange(reader, "program", 0, 0, 127);
        part.volume = TakeRange(reader, "volume", part.volume, 0, 127);
        part.pan = TakeRange(reader, "pan", part.pan, 0, 127);
        part.reverb = TakeRange(reader, "reverb", part.reverb, 0, 127);
        // Starts at 1 because MIDI reads a note-on with velocity 0 as a note-off.
        part.velocity = TakeRange(reader, "velocity", part.velocity, 1, 127);
        // Above 1 a note sounds past its written end and overlaps the next one.
        part.legato = reader.NumberOption("legato", part.legato);
        if (part.legato <= 0 || part.legato > 1.5) reader.Fail("legato must be above 0 and at most 1.5");
        std::string base;
        if (reader.TakeOption("base", base)) {
            part.base = ParseMidiNote(base);
            if (part.base < 0) reader.Fail("not a note: " + base);
        }
        // Melodic channels in order, around the percussion channel.
        if (part.drums) {
            // Channel 9, counted from 0, is the General MIDI percussion channel. Several drum
            // parts may share it.
            part.channel = 9;
        } else {
            // Melodic parts get 0 to 8 and then 10 to 15, fifteen in all. The tenth draws 9, skips
            // it and takes 10; a sixteenth would get 16 and fails.
            part.channel = nextChannel_++;
            if (part.channel == 9) part.channel = nextChannel_++;
            if (part.channel > 15) reader.Fail("too many parts (15 melodic at most)");
        }
        score_.parts.push_back(part);
    }

    void ParsePattern(TLineReader& reader, const TTextLine& line) {
        const std::string name = reader.Word();
        if (patterns_.contains(name)) reader.Fail("the pattern is defined twice: " + name);
        TPattern pattern;
        pattern.where = reader.Where();
        // Words 0 and 1 are the keyword and the pattern's name, so the hits start at word 2.
        for (size_t i = 2; i < line.words.size(); ++i) pattern.hits.push_back(ParseHit(reader, line.words[i]));
        if (pattern.hits.empty()) reader.Fail("a pattern without hits");
        patterns_[name] = pattern;
    }

    // beat:tone:length[:velocity]; tone is b, b3, b5, b8 (bass), 1..9 (chord tones upwards),
    // c (the whole chord) or nNN (a fixed MIDI note, for drums).
    THit ParseHit(const TLineReader& reader, const std::string& text) {
        std::vector<std::string> fields;
        size_t start = 0;
        while (true) {
            const size_t colon = text.find(':', start);
            // Empty fields are kept, so "0::1" still has three fields and fails on its tone, not
            // on its shape.
            fields.push_back(text.substr(start, colon == std::string::npos ? std::string::npos : colon - start));
            if (colon == std::string::npos) break;
            start = colon + 1;
        }
        if (fields.size() < 3 || fields.size() > 4) reader.Fail("a hit is beat:tone:length[:velocity]: " + text);
        THit hit;
        const std::optional<double> beat = ParseBeats(fields[0]);
        const std::optional<double> length = ParseBeats(fields[2]);
        if (!beat || *beat < 0) reader.Fail("bad beat in " + text);
        if (!length || *length <= 0) reader.Fail("bad length in " + text);
        // Reading both values without another test relies on Fail not returning.
        hit.beat = *beat;
        hit.length = *length;
        const std::string& tone = fields[1];
        if (tone == "b") hit.kind = THitKind::Bass;
        else if (tone == "b3") hit.kind = THitKind::BassThird;
        else if (tone == "b5") hit.kind = THitKind::BassFifth;
        else if (tone == "b8") hit.kind = THitKind::BassOctave;
        else if (tone == "c") hit.kind = THitKind::WholeChord;
        else if (tone.size() == 1 && tone[0] >= '1' && tone[0] <= '9') {
            hit.kind = THitKind::ChordTone;
            hit.value = tone[0] - '0';
        } else if (tone.size() >= 2 && tone[0] == 'n') {
            hit.kind = THitKind::Fixed;
            const auto [end, error] = std::from_chars(tone.data() + 1, tone.data() + tone.size(), hit.value);
            if (error != std::errc() || end != tone.data() + tone.size() || hit.value < 0 || hit.value > 127)
                reader.Fail("bad note number in " + text);
        } else {
            reader.Fail("unknown tone in " + text);
        }
        if (fields.size() == 4) {
            const std::string& velocity = fields[3];
            // When the field is absent the velocity stays at -1, and ExpandPatternBar uses the
            // part's own.
            const auto [end, error] = std::from_chars(velocity.data(), velocity.data() + velocity.size(), hit.velocity);
            if (error != std::errc() || end != velocity.data() + velocity.size() || hit.velocity < 1 ||
                hit.velocity > 127)
                reader.Fail("bad velocity in " + text);
        }
        return hit;
    }

    void ParseSection(TLineReader& reader) {
        const std::string name = reader.Word();
        if (sections_.contains(name)) reader.Fail("the section is defined twice: " + name);
        TSection section;
        if (reader.HasMore()) {
            if (reader.Word() != "like") reader.Fail("expected \"like SECTION\"");
            const std::string& model = reader.Word();
            const auto found = sections_.find(model);
            if (found == sections_.end()) reader.Fail("unknown section: " + model);
            // Copies the chords and part lines as they stand now; lines that follow overwrite
            // single entries of the copy and leave the model unchanged.
            section = found->second;
        }
        // Set after the copy, so that an error about this section names its own line and not the
        // model's.
        section.where = reader.Where();
        sections_[name] = section;
        currentSection_ = name;
    }

    std::vector<std::vector<TChord>> ParseChordBars(const TLineReader& reader, const TTextLine& line) {
        std::vector<std::vector<TChord>> bars;
        for (const std::vector<std::string>& bar : SplitBars(reader, line.words, 1)) {
            std::vector<TChord> chords;
            for (const std::string& symbol : bar) {
                const std::optional<TChord> chord = ParseChord(symbol);
                if (!chord) reader.Fail("unknown chord: " + symbol);
                chords.push_back(*chord);
            }
            bars.push_back(std::move(chords));
        }
        return bars;
    }

    TPartLine ParsePartLine(const TLineReader& reader, const TTextLine& line) {
        TPartLine partLine;
        partLine.where = reader.Where();
        if (line.words.size() < 2) reader.Fail("a part line needs a melody or patterns");
        // A bar line right after the part's name marks a written melody; anything else is read as
        // a list of pattern names.
        if (line.words[1] != "|") {
            for (size_t i = 1; i < line.words.size(); ++i) {
                if (!patterns_.contains(line.words[i])) reader.Fail("unknown pattern: " + line.words[i]);
                partLine.patterns.push_back(line.words[i]);
            }
            return partLine;
        }
        int barNumber = 0;
        // An omitted length repeats the one before it, also across bar lines, but each part line
        // starts again from one beat.
        previousLength_ = 1;
        for (const std::vector<std::string>& bar : SplitBars(reader, line.words, 1)) {
            ++barNumber;
            std::vector<TMelodyToken> tokens;
            double beats = 0;
            for (const std::string& word : bar) {
                tokens.push_back(ParseToken(reader, word, previousLength_));
                previousLength_ = tokens.back().length;
                beats += tokens.back().length;
            }
            // The meter in force is the one read so far, so the meter line belongs above the
            // melodies. With tolerance, three tokens of 1/3 still count as one beat.
            if (std::fabs(beats - score_.meter) > BeatTolerance)
                reader.Fail("bar " + std::to_string(barNumber) + " has " + FormatBeats(beats) + " beats, not " +
                            std::to_string(score_.meter));
            partLine.bars.push_back(std::move(tokens));
        }
        return partLine;
    }

    // c5, c5:2, c5+e5:1/2, n42:1/4, r:1; then ~ (tie into the next note), ! (accent), ' (short).
    TMelodyToken ParseToken(const TLineReader& reader, std::string word, double previousLength) {
        TMelodyToken token;
        token.length = previousLength;
        // The marks stand after the length, as in "c5:2~!", and may come in any order, so they are
        // stripped before the colon is looked for.
        while (!word.empty() && (word.back() == '~' || word.back() == '!' || word.back() == '\'')) {
            if (word.back() == '~') token.tie = true;
            if (word.back() == '!') token.accent = true;
            if (word.back() == '\'') token.staccato = true;
            word.pop_back();
        }
        const size_t colon = word.find(':');
        if (colon != std::string::npos) {
            const std::optional<double> length = ParseBeats(word.substr(colon + 1));
            if (!length || *length <= 0) reader.Fail("bad length in " + word);
            token.length = *length;
        }
        const std::string pitches = word.substr(0, colon);
        // A rest keeps its length, which the next token may inherit, and its empty key list is
        // what ends an open tie during expansion.
        if (pitches == "r") return token;
        size_t start = 0;
        while (true) {
            const size_t plus = pitches.find('+', start);
            const size_t count = plus == std::string::npos ? std::string::npos : plus - start;
            const std::string pitch = pitches.substr(start, count);
            const int key = ParseKey(pitch);
            if (key < 0) reader.Fail("not a note: " + pitch);
            token.keys.push_back(key);
            if (plus == std::string::npos) break;
            start = plus + 1;
        }
        return token;
    }

    // A note or stack that has started but is not yet written out. It keeps the start and velocity
    // of its first token while its length grows.
    struct TOpenTie {
        std::vector<int> keys;
        double beat = 0, length = 0;
        int velocity = 0;
    };

    void Emit(size_t part, const std::vector<int>& keys, double beat, double length, int velocity) {
        // A stack becomes one note per key with the same timing. The accents added by callers can
        // push the velocity past 127, so it is clamped here.
        for (const int key : keys)
            score_.notes.push_back({beat, length, static_cast<int>(part), key, std::clamp(velocity, 1, 127)});
    }

    // Ends a tie that no matching token continued, because another note, a rest or the end of the
    // piece came instead. Legato then applies to the whole held length: 2 beats at 0.95 sound for
    // 1.9.
    void CloseTie(size_t part, std::optional<TOpenTie>& tie) {
        if (!tie) return;
        Emit(part, tie->keys, tie->beat, tie->length * score_.parts[part].legato, tie->velocity);
        tie.reset();
    }

    void ExpandMelodyBar(size_t part, const std::vector<TMelodyToken>& bar, double barStart) {
        const TScorePart& info = score_.parts[part];
        // A reference into the shared slot, so a tie on the last token of a bar is still open when
        // the part's next bar is expanded.
        std::optional<TOpenTie>& tie = ties_[part];
        double beat = barStart;
        for (const TMelodyToken& token : bar) {
            // An accent adds 16 and the first token of a bar adds 6, so velocity 80 becomes 102
            // for an accented downbeat. The exact comparison works because beat starts as a copy
            // of barStart.
            const int velocity = info.velocity + (token.accent ? 16 : 0) + (beat == barStart ? 6 : 0);
            // Continues a tie only when the keys match in written order: "c5+e5" does not continue
            // "e5+c5".
            if (tie && tie->keys == token.keys) {
                tie->length += token.length;
            } else {
                CloseTie(part, tie);
                if (!token.keys.empty()) tie = TOpenTie{token.keys, beat, token.length, velocity};
            }
            // Also handles a plain note, which was opened just above and closes in the same pass.
            // That is why a repeated key without "~" starts a new note.
            if (tie && !token.tie) {
                const double legato = token.staccato ? 0.5 : info.legato;
                // Only the last token is shortened. "c5:2~ c5:1" at legato 0.95 sounds for 3 - 1 +
                // 0.95 = 2.95 beats, and with a staccato ending for 2.5.
                Emit(part, tie->keys, tie->beat, tie->length - token.length + token.length * legato, tie->velocity);
                tie.reset();
            }
            beat += token.length;
        }
    }

    void ExpandPatternBar(size_t part, const TPattern& pattern, const std::vector<TChord>& chords, double barStart) {
        const TScorePart& info = score_.parts[part];
        for (const THit& hit : pattern.hits) {
            if (hit.beat >= score_.meter - BeatTolerance)
                throw TContentError(pattern.where + ": a hit at beat " + std::to_string(hit.beat) +
                                    " is past the end of the bar");
            // The bar is shared equally among its chords. With two chords in 4 beats, a hit at 1.5
            // gives 0.75 and takes the first, and one at 2 gives 1 and takes the second. SplitBars
            // leaves no bar empty, so size - 1 is valid.
            const size_t chordIndex = std::min(
                chords.size() - 1, static_cast<size_t>(hit.beat * static_cast<double>(chords.size()) / score_.meter));
            // The downbeat gain of 6 applies to a velocity written in the hit as well.
            const int velocity = (hit.velocity > 0 ? hit.velocity : info.velocity) + (hit.beat == 0 ? 6 : 0);
            Emit(part, HitKeys(hit, chords[chordIndex], info.base), barStart + hit.beat, hit.length * info.legato,
                 velocity);
        }
    }

    void Expand() {
        ties_.assign(score_.parts.size(), std::nullopt);
        int bar = 0;
        for (const std::string& name : form_) {
            const TSection& section = sections_.at(name);
            // The chords line sets the number of bars, so even a section of drums alone needs one,
            // if only with "-".
            if (section.chordBars.empty()) throw TContentError(section.where + ": the section has no chords line");
            const size_t bars = section.chordBars.size();
            for (const auto& [part, line] : section.lines) {
                if (!line.bars.empty() && line.bars.size() != bars)
                    throw TContentError(line.where + ": " + std::to_string(line.bars.size()) +
                                        " bars, the chords have " + std::to_string(bars));
                // Patterns cycle by the bar's place within the section, so each section starts
                // again with the first one. Two patterns over five bars play 0, 1, 0, 1, 0.
                for (size_t i = 0; i < bars; ++i) {
                    const double barStart = static_cast<double>(bar + static_cast<int>(i)) * score_.meter;
                    if (!line.bars.empty())
                        ExpandMelodyBar(part, line.bars[i], barStart);
                    else
                        ExpandPatternBar(part, patterns_.at(line.patterns[i % line.patterns.size()]),
                                         section.chordBars[i], barStart);
                }
            }
            bar += static_cast<int>(bars);
        }
        // Ties still open after the last bar would otherwise be lost.
        for (size_t part = 0; part < ties_.size(); ++part) CloseTie(part, ties_[part]);
        score_.bars = bar;
        // Notes were added part by part, and tied ones only when they ended, so they are out of
        // order. The stable sort keeps notes on the same beat in the order they were added.
        std::stable_sort(score_.notes.begin(), score_.notes.end(),
                         [](const TScoreNote& a, const TScoreNote& b) { return a.beat < b.beat; });
    }

    const TTextFile file_;
    TScore score_;
    std::map<std::string, TPattern> patterns_;
    std::map<std::string, TSection> sections_;
    std::string currentSection_;
    std::vector<std::string> form_;
    // Indexed like score_.parts; sized in Expand.
    std::vector<std::optional<TOpenTie>> ties_;
    double previousLength_ = 1;
    int nextChannel_ = 0;
};

}  // namespace

int ParseMidiNote(const std::string& text) {
    if (text.size() < 2) return -1;
    // Folds lower case to upper, so "c4" and "C4" are the same note.
    const char letter = static_cast<char>(text[0] >= 'a' ? text[0] - 'a' + 'A' : text[0]);
    if (letter < 'A' || letter > 'G') return -1;
    int pitch = PitchClass(letter);
    size_t i = 1;
    // The length test keeps "b4" a plain B. In "bb3" the second b is a flat: 11 - 1 = 10, and 12 *
    // 4 + 10 = 58.
    if (text.size() > 2 && (text[1] == '#' || text[1] == 'b')) {
        pitch += text[1] == '#' ? 1 : -1;
        i = 2;
    }
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return -1;
    // The pitch is not wrapped, so "cb4" gives 59, the same key as "b3". Octave -1 starts at MIDI
    // note 0, which puts "c4" at 12 * 5 = 60.
    return 12 * (text[i] - '0' + 1) + pitch;
}

TScore LoadScore(const std::filesystem::path& path) { return TScoreParser(path).Parse(); }

}  // namespace tortivane::content
