/*
 * Reads a sound table, a text file of settings, sounds and layers, into the recipes that are later
 * rendered. LoadSoundTable goes through the lines in order and acts on the first word: a setting
 * changes the table, a sound line starts a new recipe, and a layer line is added to the latest
 * recipe. ParseSound and ParseLayer take their options by key, fill in defaults and check ranges.
 * Faults are reported through the reader's Fail, and the code after such a call relies on it not
 * returning.
 */
#include "tools/contentbuilder/SoundRecipe.h"

#include <charconv>
#include <cmath>
#include <map>

#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

namespace {

double ParseNumber(const TLineReader& reader, const std::string& key, const std::string& text) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "12x" stops at the x and is refused, as is an empty text.
    // from_chars does not depend on the locale, so the decimal sign is a point everywhere.
    if (error != std::errc() || end != text.data() + text.size()) reader.Fail("bad number for " + key + ": " + text);
    return value;
}

// Splits at '>' and keeps empty parts, so the result has at least one entry: "300" gives one, and
// "300>" gives "300" and "", which the callers can then refuse instead of losing it silently.
std::vector<std::string> SplitCurve(const std::string& text) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t arrow = text.find('>', start);
        parts.push_back(text.substr(start, arrow == std::string::npos ? std::string::npos : arrow - start));
        if (arrow == std::string::npos) return parts;
        start = arrow + 1;
    }
}

// "300>900>450": numbers; "C5>G5": notes, for the keys that take pitches.
TCurve TakeCurve(TLineReader& reader, const std::string& key) {
    std::string text;
    // A missing key gives an empty curve, which callers test with Empty(); it is not an error
    // here.
    if (!reader.TakeOption(key, text)) return {};
    std::vector<double> points;
    for (const std::string& part : SplitCurve(text)) points.push_back(ParseNumber(reader, key, part));
    return TCurve(points);
}

TCurve TakeNoteCurve(TLineReader& reader, const std::string& key) {
    std::string text;
    if (!reader.TakeOption(key, text)) return {};
    std::vector<double> points;
    for (const std::string& part : SplitCurve(text)) {
        // Notes become Hz at once, so the result can stand in for a freq= curve. A value of 0 or
        // less is taken to mean that the text is no note.
        const double frequency = NoteFrequency(part);
        if (frequency <= 0) reader.Fail("not a note: " + part);
        points.push_back(frequency);
    }
    return TCurve(points);
}

// Looks up an option's word in a table. A missing option gives the fallback, but an unknown word
// is an error, so a misspelling does not quietly turn into the default.
template <typename T>
T TakeChoice(TLineReader& reader, const std::string& key, const std::map<std::string, T>& choices, T fallback) {
    std::string text;
    if (!reader.TakeOption(key, text)) return fallback;
    const auto found = choices.find(text);
    if (found == choices.end()) reader.Fail("unknown " + key + ": " + text);
    return found->second;
}

// Serves twice: LoadSoundTable uses it to recognise a layer line and ParseLayer to get the kind. A
// new kind that needs a pitch must be added to IsPitched as well.
const std::map<std::string, TLayerKind> LayerKinds = {
    {"tone", TLayerKind::Tone},   {"bell", TLayerKind::Bell}, {"pluck", TLayerKind::Pluck},
    {"noise", TLayerKind::Noise}, {"dust", TLayerKind::Dust}, {"voice", TLayerKind::Voice}};

const std::map<std::string, TWave> Waves = {
    {"sine", TWave::Sine}, {"triangle", TWave::Triangle}, {"square", TWave::Square}, {"saw", TWave::Saw}};

const std::map<std::string, TColouredNoise::TColour> Colours = {{"white", TColouredNoise::TColour::White},
                                                                {"pink", TColouredNoise::TColour::Pink},
                                                                {"brown", TColouredNoise::TColour::Brown}};

// ParseLayer searches this one directly rather than through TakeChoice, because a missing filter=
// means no filter at all and has no fallback kind.
const std::map<std::string, TBiquad::TKind> Filters = {{"lowpass", TBiquad::TKind::LowPass},
                                                       {"highpass", TBiquad::TKind::HighPass},
                                                       {"bandpass", TBiquad::TKind::BandPass}};

// Formant frequencies of a grown voice; a smaller throat (a cat) scales them up.
struct TVowel {
    char letter;
    double f1, f2, f3;
};
// The three values are in Hz and rise from f1 to f3. With formants=1.5 the 'a' becomes 1095, 1635
// and 3660.
constexpr TVowel Vowels[] = {{'a', 730, 1090, 2440}, {'e', 530, 1840, 2480}, {'i', 270, 2290, 3010},
                             {'o', 570, 840, 2410},  {'u', 300, 870, 2240}};

// vowel=i>a>u moves the formants through the vowels; formants=1.5 scales them.
void TakeVowels(TLineReader& reader, TSoundLayer& layer) {
    std::string text;
    const bool given = reader.TakeOption("vowel", text);
    // Read before the early return, so the option is taken from the line even when there is no
    // vowel.
    const double scale = reader.NumberOption("formants", 1);
    if (!given) {
        // Only a voice must have vowels. Other kinds may have them too, and without vowel= their
        // formant curves stay empty.
        if (layer.kind == TLayerKind::Voice) reader.Fail("a voice needs vowel=");
        return;
    }
    std::vector<double> f1, f2, f3;
    for (const std::string& part : SplitCurve(text)) {
        const TVowel* vowel = nullptr;
        for (const TVowel& candidate : Vowels)
            if (part.size() == 1 && part[0] == candidate.letter) vowel = &candidate;
        if (!vowel) reader.Fail("not a vowel (a, e, i, o, u): " + part);
        // The three lists grow together, so the curves have equally many points and pass through
        // the vowels in step.
        f1.push_back(vowel->f1 * scale);
        f2.push_back(vowel->f2 * scale);
        f3.push_back(vowel->f3 * scale);
    }
    layer.formant1 = TCurve(f1);
    layer.formant2 = TCurve(f2);
    layer.formant3 = TCurve(f3);
}

bool IsPitched(TLayerKind kind) {
    return kind == TLayerKind::Tone || kind == TLayerKind::Bell || kind == TLayerKind::Pluck ||
           kind == TLayerKind::Voice;
}

// Reads one layer line. The sound is the recipe built so far, without this layer, so its layer
// count is this layer's index.
TSoundLayer ParseLayer(const TTextFile& file, const TTextLine& line, const TSoundRecipe& sound) {
    TLineReader reader(file, line, 1);
    TSoundLayer layer;
    layer.kind = LayerKinds.at(line.words[0]);
    layer.where = reader.Where();
    // Gives layers different noise without a seed in the table. The second layer of slot 2 gets 2
    // x 7919 + 104729 + 1 = 120568. It depends on the layer's position, so moving a layer changes
    // its sound unless seed= is given.
    layer.seed = static_cast<uint32_t>(sound.slot) * 7919u + static_cast<uint32_t>(sound.layers.size()) * 104729u + 1u;
    layer.at = reader.NumberOption("at", 0);
    // Options whose default is the layer's own value keep what TSoundLayer starts with.
    layer.duration = reader.NumberOption("dur", layer.duration);
    layer.gain = reader.NumberOption("gain", 1);
    layer.envelope.attack = reader.NumberOption("attack", layer.envelope.attack);
    layer.envelope.decay = reader.NumberOption("decay", 0);
    layer.envelope.release = reader.NumberOption("release", layer.envelope.release);
    layer.level = TakeCurve(reader, "level");
    layer.frequency = TakeCurve(reader, "freq");
    const TCurve notes = TakeNoteCurve(reader, "note");
    // Both keys end up in the same frequency curve, so giving the two at once would leave it
    // unclear which one counts.
    if (!notes.Empty()) {
        if (!layer.frequency.Empty()) reader.Fail("give freq= or note=, not both");
        layer.frequency = notes;
    }
    // Checked after both keys were tried. Noise and dust may go without a pitch.
    if (IsPitched(layer.kind) && layer.frequency.Empty()) reader.Fail("a pitch is needed (freq= or note=)");
    layer.wave = TakeChoice(reader, "wave", Waves, TWave::Sine);
    layer.vibratoRate = reader.NumberOption("vibrato", 0);
    layer.vibratoCents = reader.NumberOption("cents", 0);
    layer.tremoloRate = reader.NumberOption("tremolo", 0);
    layer.tremoloDepth = reader.NumberOption("depth", 0);
    reader.TakeOption("partials", layer.partials);
    layer.brightness = reader.NumberOption("bright", 1);
    layer.colour = TakeChoice(reader, "colour", Colours, TColouredNoise::TColour::White);
    layer.density = reader.NumberOption("density", layer.density);
    TakeVowels(reader, layer);
    layer.breath = reader.NumberOption("breath", 0);
    std::string filter;
    // The cutoff and q are read only inside this branch, since they have no meaning without a
    // filter.
    if (reader.TakeOption("filter", filter)) {
        const auto found = Filters.find(filter);
        if (found == Filters.end()) reader.Fail("unknown filter: " + filter);
        layer.filtered = true;
        layer.filterKind = found->second;
        layer.cutoff = TakeCurve(reader, "cutoff");
        if (layer.cutoff.Empty()) reader.Fail("a filter needs cutoff=");
        layer.q = reader.NumberOption("q", layer.q);
    }
    const double repeat = reader.NumberOption("repeat", 1);
    // The range is tested before the cast below, because converting a double that does not fit
    // into an int is undefined. 2.5 fails the floor test.
    if (repeat < 1 || repeat > 200 || repeat != std::floor(repeat))
        reader.Fail("repeat must be a whole number from 1 to 200");
    layer.repeat = static_cast<int>(repeat);
    layer.every = reader.NumberOption("every", 0);
    layer.jitter = reader.NumberOption("jitter", 0);
    layer.detuneCents = reader.NumberOption("detune", 0);
    layer.vary = reader.NumberOption("vary", 0);
    // A double holds every 32-bit whole number exactly, so the default seed comes through the
    // round trip unchanged.
    const double seed = reader.NumberOption("seed", layer.seed);
    if (seed < 0 || seed > 4294967295.0 || seed != std::floor(seed))
        reader.Fail("seed must be a whole number from 0 to 4294967295");
    layer.seed = static_cast<uint32_t>(seed);
    // Has to follow the last option, when nothing on the line should be left over.
    reader.ExpectEnd();
    // Sounds are seconds long; these bounds also keep a typing slip from asking for gigabytes.
    if (layer.duration <= 0 || layer.duration > 20) reader.Fail("dur must be above 0 and at most 20 seconds");
    if (layer.at < 0 || layer.at > 30) reader.Fail("at must be 0 to 30 seconds");
    if (layer.every < 0 || layer.every > 10) reader.Fail("every must be 0 to 10 seconds");
    if (layer.jitter < 0 || layer.jitter > 1) reader.Fail("jitter must be 0 to 1 second");
    if (layer.density < 0) reader.Fail("density must not be negative");
    // Level is left out because a loudness of 0 is allowed. An empty curve has no points and
    // passes.
    for (const TCurve* curve : {&layer.frequency, &layer.cutoff})
        for (const double point : curve->Points())
            if (point <= 0) reader.Fail("pitches and cutoffs must be above 0 Hz");
    return layer;
}

// Reads a sound line; its layers come from the lines that follow. The table is passed for its peak
// and rms, which are copied as defaults now, so a later peak or rms line affects only the sounds
// below it.
TSoundRecipe ParseSound(const TTextFile& file, const TTextLine& line, const TSoundTable& table) {
    TLineReader reader(file, line, 1);
    TSoundRecipe sound;
    sound.where = reader.Where();
    sound.slot = reader.Integer();
    sound.fileName = reader.Word();
    sound.name = reader.Word();
    sound.description = reader.Word();
    sound.peakDb = reader.NumberOption("peak", table.peakDb);
    sound.rmsDb = reader.NumberOption("rms", table.rmsDb);
    sound.reverb.mix = reader.NumberOption("reverb", 0);
    sound.reverb.room = reader.NumberOption("room", sound.reverb.room);
    sound.reverb.damp = reader.NumberOption("damp", sound.reverb.damp);
    sound.lowPass = reader.NumberOption("lowpass", 0);
    reader.TakeOption("score", sound.score);
    reader.ExpectEnd();
    // Levels are negative dB below full scale: -1 passes, -0.3 is refused.
    if (sound.peakDb > -0.5) reader.Fail("peak must leave headroom (at most -0.5 dBFS)");
    if (sound.rmsDb > 0) reader.Fail("rms is in dBFS, at most 0");
    return sound;
}

}  // namespace

// Reads the file line by line, so order matters for peak and rms. Rate and quality are kept once
// for the table, and the last such line holds for its sounds, even those above it.
TSoundTable LoadSoundTable(const std::filesystem::path& path) {
    const TTextFile file = ReadTextFile(path);
    TSoundTable table;
    table.path = file.path;
    for (const TTextLine& line : file.lines) {
        const std::string& word = line.words[0];
        TLineReader reader(file, line, 1);
        if (word == "rate") {
            table.sampleRate = reader.Integer();
            // Checked right away, so the message points at the line with the fault.
            if (table.sampleRate != 22050 && table.sampleRate != 44100) reader.Fail("rate must be 22050 or 44100");
        } else if (word == "quality") {
            table.quality = reader.Number();
            if (table.quality < -0.1 || table.quality > 1) reader.Fail("quality must be -0.1 to 1");
        } else if (word == "peak") {
            table.peakDb = reader.Number();
        } else if (word == "rms") {
            table.rmsDb = reader.Number();
        } else if (word == "sound") {
            table.sounds.push_back(ParseSound(file, line, table));
            // The parser has read the line with its own reader and checked its end. This reader
            // has not moved, so the ExpectEnd below must be skipped.
            continue;
        } else if (LayerKinds.contains(word)) {
            if (table.sounds.empty()) reader.Fail("a layer before the first sound");
            TSoundRecipe& sound = table.sounds.back();
            // Works because the score is on the sound line and so is known before a layer can
            // follow.
            if (!sound.score.empty()) reader.Fail("a sound made from a score has no layers");
            // The layer is parsed in full before it is added, which is what the default seed
            // counts on.
            sound.layers.push_back(ParseLayer(file, line, sound));
            continue;
        } else {
            reader.Fail("unknown line: " + word);
        }
        reader.ExpectEnd();
    }
    // Can be checked only after the last line, since layers follow their sound. No reader is at
    // hand any more, so the place saved in the recipe is used.
    for (const TSoundRecipe& sound : table.sounds)
        if (sound.layers.empty() && sound.score.empty()) throw TContentError(sound.where + ": the sound has no layers");
    return table;
}

}  // namespace tortivane::content
