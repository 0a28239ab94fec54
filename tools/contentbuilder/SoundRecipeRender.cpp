/*
 * Turns a recipe's layers into one finished mono signal. Each repeat of a layer is synthesised
 * into its own buffer, shaped by its envelope, optionally filtered, scaled and then added into a
 * shared mix at its start offset. Repeats differ only through draws from generators seeded by the
 * layer, so a layer's seed fixes both its noise and its variations. The finished mix goes through
 * a fixed chain of filtering, offset removal, reverb, trimming, levelling and edge fades, so layer
 * gains set the balance between layers and the recipe sets the final loudness.
 */
#include "tools/contentbuilder/SoundRecipeRender.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;
// At 44100 Hz this is an update about every 0.73 ms, which spares the trigonometry and powers on
// the samples in between.
constexpr int CoefficientStep = 32;  // samples between filter updates on a moving cutoff
// About 5292 samples at 44100 Hz.
constexpr double FilterRing = 0.12;  // seconds a filtered layer may ring past its end

// Frequency ratio, weight and share of the decay time of each partial of a struck body.
struct TPartial {
    // The decay is a factor on the layer's decay time: the church partial at ratio 0.5 has 2.2, so
    // a layer decay of 0.5 s makes it fade with a time constant of 1.1 s.
    double ratio, amplitude, decay;
};

struct TPartialTable {
    const char* name;
    std::vector<TPartial> partials;
};

// Built once on the first call and kept for the whole run, so the references handed out by
// FindPartials stay valid.
const std::vector<TPartialTable>& PartialTables() {
    static const std::vector<TPartialTable> tables = {
        {"glock", {{1, 1, 1}, {2.76, 0.45, 0.55}, {5.40, 0.2, 0.35}, {8.93, 0.1, 0.25}}},
        {"chime", {{1, 1, 1}, {2.756, 0.75, 0.8}, {5.404, 0.45, 0.6}, {8.933, 0.25, 0.45}}},
        {"church",
         {{0.5, 0.7, 2.2}, {1, 1, 1}, {1.183, 0.8, 0.85}, {1.506, 0.45, 0.7}, {2.0, 0.55, 0.6}, {2.514, 0.3, 0.45},
          {2.662, 0.2, 0.45}, {3.011, 0.25, 0.4}, {4.166, 0.12, 0.3}}},
        {"handbell", {{1, 1, 1}, {2.1, 0.6, 0.7}, {3.0, 0.3, 0.5}, {4.2, 0.25, 0.4}, {5.4, 0.15, 0.3}}},
        {"glass", {{1, 1, 1}, {2.32, 0.35, 0.6}, {4.25, 0.18, 0.4}, {6.63, 0.08, 0.3}}},
        {"wood", {{1, 1, 1}, {3.93, 0.3, 0.35}, {9.54, 0.08, 0.15}}},
        {"metal",
         {{1, 1, 1}, {1.47, 0.8, 0.9}, {2.09, 0.7, 0.8}, {2.56, 0.55, 0.65}, {3.24, 0.45, 0.5}, {3.97, 0.3, 0.4},
          {4.72, 0.2, 0.3}}},
        {"tine", {{1, 1, 1}, {4.98, 0.12, 0.3}, {12.1, 0.05, 0.12}}},
        {"cup", {{1, 1, 1}, {2.21, 0.55, 0.6}, {3.83, 0.35, 0.45}, {5.73, 0.2, 0.35}}},
        {"harmonic",
         {{1, 1, 1}, {2, 0.5, 0.8}, {3, 0.33, 0.65}, {4, 0.25, 0.5}, {5, 0.2, 0.4}, {6, 0.16, 0.3}}},
    };
    return tables;
}

// The match is exact and case-sensitive. Only Bell calls this, so a wrong name on another kind of
// layer raises no error here.
const TPartialTable& FindPartials(const TSoundLayer& layer) {
    for (const TPartialTable& table : PartialTables())
        if (layer.partials == table.name) return table;
    throw TContentError(layer.where + ": unknown partials: " + layer.partials);
}

// What one copy of a layer varies from the written one.
struct TCopy {
    // A factor on the source pitch and on the filter cutoff; 1 leaves the layer as written.
    double pitch = 1;
    double gain = 1;
    uint32_t seed = 1;
};

// Renders a single copy of a layer. It keeps a reference to the layer, which must outlive it, but
// its own copy of the variation.
class TLayerRenderer {
public:
    // The length is cut down to whole samples: 0.2 s at 44100 Hz gives 8820.
    TLayerRenderer(const TSoundLayer& layer, const TCopy& copy, int sampleRate)
        : layer_(layer), copy_(copy), rate_(sampleRate),
          length_(static_cast<size_t>(layer.duration * sampleRate)) {}

    std::vector<float> Render() {
        // The buffer starts as zeros. The generators write only the first length_ samples, so the
        // extra room of a filtered layer is silent input in which the filter can ring out.
        std::vector<float> out(length_ + (layer_.filtered ? static_cast<size_t>(FilterRing * rate_) : 0));
        switch (layer_.kind) {
            case TLayerKind::Tone: Tone(out); break;
            case TLayerKind::Bell: Bell(out); break;
            case TLayerKind::Pluck: Pluck(out); break;
            case TLayerKind::Noise: Noise(out); break;
            case TLayerKind::Dust: Dust(out); break;
            case TLayerKind::Voice: Voice(out); break;
        }
        // The envelope must come before the filter. Applied afterwards, it would not reach the
        // ring, and the filter would be fed a source that stops abruptly.
        ApplyAmplitude(out);
        if (layer_.filtered) Filter(out);
        for (float& sample : out) sample = static_cast<float>(sample * layer_.gain * copy_.gain);
        return out;
    }

private:
    double Time(size_t i) const { return static_cast<double>(i) / rate_; }
    // Capped at 1 because a filtered layer is processed past its duration; curves then hold their
    // last value.
    double Position(size_t i) const { return std::min(1.0, Time(i) / layer_.duration); }

    // The curve glides by equal ratios, then the copy's detuning and the vibrato multiply it. With
    // 1200 cents to the octave, a vibrato of 50 cents swings the pitch by a factor of up to
    // 2^(50/1200), about 1.029, so 440 Hz peaks near 453 Hz.
    double Pitch(size_t i) const {
        double frequency = layer_.frequency.GeometricAt(Position(i)) * copy_.pitch;
        if (layer_.vibratoRate > 0)
            frequency *= std::pow(2.0, layer_.vibratoCents / 1200 * std::sin(TwoPi * layer_.vibratoRate * Time(i)));
        return frequency;
    }

    void Tone(std::vector<float>& out) const {
        TOscillator oscillator(layer_.wave);
        for (size_t i = 0; i < length_; ++i) out[i] = oscillator.Next(Pitch(i), rate_);
    }

    void Bell(std::vector<float>& out) const {
        const TPartialTable& table = FindPartials(layer_);
        // Without a written decay, a third of the duration is used, so a partial with decay share
        // 1 has fallen to e^-3, about 5%, at the end.
        const double decay = layer_.envelope.decay > 0 ? layer_.envelope.decay : layer_.duration / 3;
        std::vector<double> phases(table.partials.size(), 0.0);
        for (size_t i = 0; i < length_; ++i) {
            const double frequency = Pitch(i);
            const double time = Time(i);
            double value = 0;
            double weight = 1;
            for (size_t p = 0; p < table.partials.size(); ++p) {
                const TPartial& partial = table.partials[p];
                const double partialFrequency = frequency * partial.ratio;
                // Partials near or above half the sample rate would alias, so they are left out of
                // the sum. Their phase still advances below, so a falling pitch brings them back
                // in step.
                if (partialFrequency < 0.45 * rate_) {
                    const double fall = std::exp(-time / (decay * partial.decay));
                    value += partial.amplitude * weight * std::sin(phases[p]) * fall;
                }
                phases[p] = std::fmod(phases[p] + TwoPi * partialFrequency / rate_, TwoPi);
                // The weight is brightness to the power of the partial's index: 0.5 gives 1, 0.5,
                // 0.25 and so on, while 1 leaves the table's amplitudes alone.
                weight *= layer_.brightness;
            }
            out[i] = static_cast<float>(value * 0.5);
        }
    }

    // Karplus-Strong string with a fractional-delay all-pass for true pitch.
    void Pluck(std::vector<float>& out) const {
        // The delay line has one fixed length, so only the first frequency breakpoint counts;
        // glides and vibrato have no effect on a pluck.
        const double frequency = layer_.frequency.At(0) * copy_.pitch;
        const double period = rate_ / std::max(frequency, 20.0) - 0.5;  // the averaging filter adds half a sample
        const size_t delay = std::max<size_t>(2, static_cast<size_t>(period));
        // The whole part of the period becomes the line length and the all-pass supplies the rest.
        // For 440 Hz at 44100 Hz the period is 99.73, so the line holds 99 samples, the fraction
        // is 0.73 and the coefficient about 0.158.
        const double fraction = period - static_cast<double>(delay);
        const double allPass = (1 - fraction) / (1 + fraction);
        const double decay = layer_.envelope.decay > 0 ? layer_.envelope.decay : layer_.duration / 3;
        // The loss for one trip round the line. 440 Hz with a decay of 0.5 s makes 220 trips in
        // that time, so each keeps about 0.9955 and together they leave 1/e.
        const double loss = std::exp(-1 / (frequency * decay));
        std::vector<float> line(delay);
        TNoiseSource noise(copy_.seed);
        // Brightness 1 or more leaves the excitation as plain noise; lower values smooth it, so
        // the string starts with weaker upper harmonics.
        const double smooth = std::clamp(1 - layer_.brightness, 0.0, 0.95);
        float previous = 0;
        double sum = 0;
        for (float& sample : line) {
            previous = static_cast<float>(noise.White() * (1 - smooth) + previous * smooth);
            sample = previous;
            sum += sample;
        }
        // An offset in the excitation would linger as a slow thump.
        const float mean = static_cast<float>(sum / static_cast<double>(delay));
        for (float& sample : line) sample -= mean;
        size_t index = 0;
        float last = 0, allPassIn = 0, allPassOut = 0;
        for (size_t i = 0; i < length_; ++i) {
            const float current = line[index];
            // Averaging neighbouring samples damps high harmonics faster than low ones, which
            // gives the plucked character.
            const float averaged = static_cast<float>(0.5 * (current + last) * loss);
            last = current;
            // On the right, allPassOut and allPassIn still hold the previous sample's values, so
            // allPassIn may be updated only after this line.
            allPassOut = static_cast<float>(allPass * (averaged - allPassOut) + allPassIn);
            allPassIn = averaged;
            line[index] = allPassOut;
            index = (index + 1) % delay;
            out[i] = current;
        }
    }

    void Noise(std::vector<float>& out) const {
        TColouredNoise noise(layer_.colour, copy_.seed);
        for (size_t i = 0; i < length_; ++i) out[i] = noise.Next();
    }

    // Sparse clicks of random strength: crackle, sizzle, grit.
    void Dust(std::vector<float>& out) const {
        TNoiseSource noise(copy_.seed);
        // The chance of a click at each sample: 20 per second at 44100 Hz is about 0.00045, or
        // some 4 clicks in 0.2 s. Samples without a click keep the buffer's zero.
        const double chance = layer_.density / rate_;
        for (size_t i = 0; i < length_; ++i) {
            if (noise.Uniform(0, 1) < chance) {
                const double strength = noise.Uniform(0.2, 1.0);
                out[i] = static_cast<float>(noise.NextBits() & 1 ? strength : -strength);
            }
        }
    }

    // A buzzing source through three moving formant filters: meows, coos.
    void Voice(std::vector<float>& out) const {
        TOscillator source(TWave::Saw);
        TNoiseSource breath(copy_.seed);
        TBiquad formants[3];
        const TCurve* curves[3] = {&layer_.formant1, &layer_.formant2, &layer_.formant3};
        const double weights[3] = {1.0, 0.6, 0.3};
        for (size_t i = 0; i < length_; ++i) {
            // This also runs at sample 0, so the formants are set before they process anything.
            if (i % CoefficientStep == 0) {
                for (int f = 0; f < 3; ++f) {
                    const double centre = curves[f]->GeometricAt(Position(i));
                    // A Q of centre / 90 keeps each band about 90 Hz wide: 900 Hz gets Q 10. The
                    // centres ignore the copy's detuning, so only the source pitch shifts between
                    // repeats.
                    formants[f].Set(TBiquad::TKind::BandPass, centre, std::max(1.0, centre / 90), rate_);
                }
            }
            const float in = static_cast<float>(source.Next(Pitch(i), rate_) * (1 - layer_.breath) +
                                                breath.White() * layer_.breath);
            double value = 0;
            for (int f = 0; f < 3; ++f) value += weights[f] * formants[f].Process(in);
            out[i] = static_cast<float>(value * 2);
        }
    }

    void ApplyAmplitude(std::vector<float>& out) const {
        TEnvelope envelope = layer_.envelope;
        // Cleared in a local copy so that the decay isn't applied twice; attack and release still
        // act on these kinds.
        if (layer_.kind == TLayerKind::Bell || layer_.kind == TLayerKind::Pluck) envelope.decay = 0;  // their own
        for (size_t i = 0; i < length_; ++i) {
            double amplitude = envelope.At(Time(i), layer_.duration);
            // An empty curve reads as 0 and would mute the layer, so it is skipped.
            if (!layer_.level.Empty()) amplitude *= layer_.level.At(Position(i));
            // Starts at full level and dips to 1 - depth halfway through each cycle: depth 0.4
            // swings between 1 and 0.6.
            if (layer_.tremoloRate > 0)
                amplitude *= 1 - layer_.tremoloDepth * (0.5 - 0.5 * std::cos(TwoPi * layer_.tremoloRate * Time(i)));
            out[i] = static_cast<float>(out[i] * amplitude);
        }
    }

    void Filter(std::vector<float>& out) const {
        TBiquad filter;
        for (size_t i = 0; i < out.size(); ++i) {
            // A constant cutoff is set once at sample 0. The cutoff follows the copy's pitch, so a
            // detuned copy keeps its tone colour.
            if (i == 0 || (!layer_.cutoff.Constant() && i % CoefficientStep == 0))
                filter.Set(layer_.filterKind, layer_.cutoff.GeometricAt(Position(i)) * copy_.pitch, layer_.q, rate_);
            out[i] = filter.Process(out[i]);
        }
    }

    const TSoundLayer& layer_;
    const TCopy copy_;
    const int rate_;
    const size_t length_;
};

// Grows the mix with zeros when the part reaches past its end, so parts may arrive in any time
// order. Overlaps simply add and may exceed 1 until the level is set.
void MixInto(std::vector<float>& mix, const std::vector<float>& part, size_t start) {
    if (mix.size() < start + part.size()) mix.resize(start + part.size());
    for (size_t i = 0; i < part.size(); ++i) mix[start + i] += part[i];
}

}  // namespace

// The order matters: the offset goes before the reverb can smear it, trimming follows the reverb
// because that adds the tail, and the level is set after trimming because leftover silence would
// lower the RMS. The fades come last to leave both ends at zero.
void FinishSound(TSignal& signal, const TSoundRecipe& recipe) {
    if (recipe.lowPass > 0) {
        TBiquad filter;
        filter.Set(TBiquad::TKind::LowPass, recipe.lowPass, 0.707, signal.sampleRate);
        for (float& sample : signal.samples) sample = filter.Process(sample);
    }
    BlockDc(signal.samples, signal.sampleRate);
    ApplyReverb(signal, recipe.reverb);
    TrimSilentTail(signal, -60);
    if (recipe.rmsDb < 0) NormaliseRms(signal.samples, recipe.rmsDb, recipe.peakDb);
    else NormalisePeak(signal.samples, recipe.peakDb);
    FadeEdges(signal.samples, signal.sampleRate, 0.002, 0.01);
}

TSignal RenderSoundLayers(const TSoundRecipe& recipe, int sampleRate) {
    TSignal signal;
    signal.sampleRate = sampleRate;
    for (const TSoundLayer& layer : recipe.layers) {
        // The altered seed keeps these draws apart from the first copy's noise, which starts from
        // the plain layer seed.
        TNoiseSource variation(layer.seed ^ 0x5A5A5A5Au);
        for (int k = 0; k < layer.repeat; ++k) {
            // With at 0.1, every 0.25 and jitter 0.05, copy 2 starts between 0.55 and 0.65 s. The
            // clamp keeps the conversion to a sample index from seeing a negative time. Each copy
            // takes three draws in this order even when the amounts are 0, so changing one amount
            // leaves the other draws alone.
            const double start = std::max(0.0, layer.at + k * layer.every + layer.jitter * variation.Uniform(-1, 1));
            TCopy copy;
            copy.pitch = std::pow(2.0, layer.detuneCents * variation.Uniform(-1, 1) / 1200);
            copy.gain = 1 - layer.vary * variation.Uniform(0, 1);
            // Gives repeats different noise; unsigned arithmetic wraps on overflow.
            copy.seed = layer.seed + static_cast<uint32_t>(k) * 7919u;
            MixInto(signal.samples, TLayerRenderer(layer, copy, sampleRate).Render(),
                    static_cast<size_t>(start * sampleRate));
        }
    }
    FinishSound(signal, recipe);
    return signal;
}

}  // namespace tortivane::content
