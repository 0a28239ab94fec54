/*
 * Supplies the building blocks of sound synthesis and the processing of whole buffers.
 * Oscillators, noise sources and filters carry state from one sample to the next, so one instance
 * must serve one continuous stream in order, while curves and envelopes are read by position or
 * time and keep no state. The buffer routines work in place, and the reverb and the tail trim also
 * change the length. Levels are given in decibels and converted to linear factors where they are
 * used.
 */
#include "tools/contentbuilder/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tortivane::content {

namespace {

constexpr double TwoPi = 2 * std::numbers::pi;

// Removes the step of an edged wave around each jump (t: phase 0..1, dt: phase step).
double PolyBlep(double t, double dt) {
    // Only samples within one phase step of the jump are changed. At t = 0 the result is -1, which
    // puts a square wave at 0, midway between its two levels. With dt = 0 neither branch is taken,
    // so nothing is divided by zero.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

}  // namespace

// The state must not be zero, since shifts and XORs would keep it there; the constructor replaces
// a zero seed. The result is therefore never 0 either.
uint32_t TNoiseSource::NextBits() {
    uint32_t x = state_;
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    state_ = x;
    return x;
}

// Divides by half the largest 32-bit value, so the largest draw maps to 1 and the smallest to just
// above -1.
float TNoiseSource::White() { return static_cast<float>(NextBits() / 2147483647.5 - 1.0); }

// The high end can be returned, since the largest draw divides to exactly 1.
double TNoiseSource::Uniform(double low, double high) { return low + (high - low) * (NextBits() / 4294967295.0); }

// Each call takes one white sample whatever the colour, so the same seed drives all colours with
// the same underlying noise.
float TColouredNoise::Next() {
    const float white = white_.White();
    switch (colour_) {
        case TColour::White:
            return white;
        case TColour::Pink: {
            // These one-pole filters range from very slow (0.99886) to fast, and their sum
            // approximates the pink slope.
            b_[0] = 0.99886f * b_[0] + white * 0.0555179f;
            b_[1] = 0.99332f * b_[1] + white * 0.0750759f;
            b_[2] = 0.96900f * b_[2] + white * 0.1538520f;
            b_[3] = 0.86650f * b_[3] + white * 0.3104856f;
            b_[4] = 0.55000f * b_[4] + white * 0.5329522f;
            b_[5] = -0.7616f * b_[5] - white * 0.0168980f;
            const float pink = b_[0] + b_[1] + b_[2] + b_[3] + b_[4] + b_[5] + b_[6] + white * 0.5362f;
            // Stored after the sum so that it contributes one sample late.
            b_[6] = white * 0.115926f;
            // Brings the sum back to roughly the range of the white input.
            return pink * 0.11f;
        }
        case TColour::Brown:
            // Dividing by 1.02 is the leak that stops the running sum from drifting away; it keeps
            // the sum within -1..1 before the boost below.
            brown_ = (brown_ + 0.02f * white) / 1.02f;
            return brown_ * 3.5f;
    }
    return white;
}

// For 300>900>450, position 0.75 scales to 1.5, so the value lies halfway from 900 to 450, at 675.
// An empty curve gives 0, and positions outside 0..1 take the end points.
double TCurve::At(double position) const {
    if (points_.empty()) return 0;
    if (points_.size() == 1) return points_[0];
    const double scaled = std::clamp(position, 0.0, 1.0) * static_cast<double>(points_.size() - 1);
    // Capped at the second-last point so that position 1 reads the last segment at its full end
    // instead of running past the array.
    const size_t index = std::min(static_cast<size_t>(scaled), points_.size() - 2);
    return Lerp(points_[index], points_[index + 1], scaled - static_cast<double>(index));
}

double TCurve::GeometricAt(double position) const {
    if (points_.size() <= 1) return At(position);
    const double scaled = std::clamp(position, 0.0, 1.0) * static_cast<double>(points_.size() - 1);
    const size_t index = std::min(static_cast<size_t>(scaled), points_.size() - 2);
    const double a = points_[index], b = points_[index + 1];
    // A ratio needs two positive ends, so a segment touching zero or below falls back to a
    // straight line.
    if (a <= 0 || b <= 0) return Lerp(a, b, scaled - static_cast<double>(index));
    // Equal steps give equal ratios: halfway from 900 to 450 is about 636, not 675.
    return a * std::pow(b / a, scaled - static_cast<double>(index));
}

void TCurve::Scale(double factor) {
    for (double& point : points_) point *= factor;
}

float TOscillator::Next(double frequency, int sampleRate) {
    // The step stays below half a cycle per sample, which also means that one subtraction is
    // enough to wrap the phase below.
    const double dt = std::clamp(frequency / sampleRate, 0.0, 0.49);
    double value = 0;
    switch (wave_) {
        case TWave::Sine:
            value = std::sin(TwoPi * phase_);
            break;
        case TWave::Triangle:
            // Rises from -1 to 1 and back without a jump in value, so it gets no edge correction.
            value = phase_ < 0.5 ? 4 * phase_ - 1 : 3 - 4 * phase_;
            break;
        case TWave::Square: {
            value = phase_ < 0.5 ? 1 : -1;
            value += PolyBlep(phase_, dt);
            // The falling edge sits half a cycle later, so the phase is shifted by 0.5 and the
            // correction has the opposite sign.
            value -= PolyBlep(std::fmod(phase_ + 0.5, 1.0), dt);
            break;
        }
        case TWave::Saw:
            value = 2 * phase_ - 1 - PolyBlep(phase_, dt);
            break;
    }
    phase_ += dt;
    if (phase_ >= 1) phase_ -= 1;
    return static_cast<float>(value);
}

// Changes only the coefficients and leaves the stored history, so a moving cutoff does not restart
// the filter. The frequency is held between 10 Hz and 0.45 of the sample rate, and Q has a floor
// so that the division below stays finite.
void TBiquad::Set(TKind kind, double frequency, double q, int sampleRate) {
    const double f = std::clamp(frequency, 10.0, 0.45 * sampleRate);
    const double w0 = TwoPi * f / sampleRate;
    const double cosW = std::cos(w0);
    const double alpha = std::sin(w0) / (2 * std::max(q, 0.05));
    const double a0 = 1 + alpha;
    switch (kind) {
        case TKind::LowPass:
            b0_ = (1 - cosW) / 2 / a0;
            b1_ = (1 - cosW) / a0;
            b2_ = b0_;
            break;
        case TKind::HighPass:
            b0_ = (1 + cosW) / 2 / a0;
            b1_ = -(1 + cosW) / a0;
            b2_ = b0_;
            break;
        case TKind::BandPass:
            // This form passes the centre frequency at gain 1 whatever the Q.
            b0_ = alpha / a0;
            b1_ = 0;
            b2_ = -alpha / a0;
            break;
    }
    a1_ = -2 * cosW / a0;
    a2_ = (1 - alpha) / a0;
}

// The history holds the last two inputs and outputs in double precision; only the returned value
// is rounded to float. The older entries must be shifted before the newer ones are overwritten.
float TBiquad::Process(float in) {
    const double out = b0_ * in + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = in;
    y2_ = y1_;
    y1_ = out;
    return static_cast<float>(out);
}

double TEnvelope::At(double time, double duration) const {
    if (time < 0 || time >= duration) return 0;
    double value = attack > 0 && time < attack ? time / attack : 1;
    // The decay starts when the attack ends: with attack 0.01 and decay 0.1, the value at 0.11 s
    // is e^-1, about 0.37.
    if (decay > 0) value *= std::exp(-std::max(0.0, time - attack) / decay);
    const double untilEnd = duration - time;
    // Release multiplies whatever the attack and decay have left, so the stages may overlap in a
    // short layer. With release 0.02, 5 ms before the end a quarter of the value remains.
    if (release > 0 && untilEnd < release) value *= untilEnd / release;
    return value;
}

namespace {

// Freeverb's tunings at 44100 Hz.
constexpr int CombTunings[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int AllPassTunings[4] = {556, 441, 341, 225};
// Keeps the input small because the combs build it up: at feedback 0.98 a steady input grows
// fifty-fold in each of them.
constexpr double CombInputGain = 0.015;

// Maps room 0..1 to 0.7..0.98. Staying below 1 makes the echoes die out and keeps the logarithm in
// ReverbTailSeconds negative.
double CombFeedback(const TReverbSettings& settings) { return 0.7 + 0.28 * std::clamp(settings.room, 0.0, 1.0); }

// A feedback delay: each sample comes back after the buffer's length, quieter every time. The
// buffer has at least one entry so that the index can wrap.
class TComb {
public:
    explicit TComb(size_t length) : buffer_(std::max<size_t>(length, 1)) {}
    float Process(float in, double feedback, double damp) {
        const float out = buffer_[index_];
        // A one-pole low-pass inside the loop, so high frequencies lose more on each trip and the
        // tail darkens as it fades.
        store_ = static_cast<float>(out * (1 - damp) + store_ * damp);
        buffer_[index_] = static_cast<float>(in + store_ * feedback);
        index_ = (index_ + 1) % buffer_.size();
        return out;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
    float store_ = 0;
};

// Run in series after the combs, these delays scatter the separate echoes into a denser tail.
class TAllPass {
public:
    explicit TAllPass(size_t length) : buffer_(std::max<size_t>(length, 1)) {}
    float Process(float in) {
        const float delayed = buffer_[index_];
        buffer_[index_] = in + delayed * 0.5f;
        index_ = (index_ + 1) % buffer_.size();
        return delayed - in;
    }

private:
    std::vector<float> buffer_;
    size_t index_ = 0;
};

}  // namespace

double ReverbTailSeconds(const TReverbSettings& settings) {
    if (settings.mix <= 0) return 0;
    // Time for the longest comb to fall by 60 dB.
    const double passes = std::log(0.001) / std::log(CombFeedback(settings));
    return passes * CombTunings[7] / 44100.0;
}

void ApplyReverb(TSignal& signal, const TReverbSettings& settings) {
    if (settings.mix <= 0) return;
    // Delay lengths are scaled with the sample rate so that the echoes keep their timing in
    // seconds.
    const double scale = signal.sampleRate / 44100.0;
    std::vector<TComb> combs;
    for (const int tuning : CombTunings) combs.emplace_back(static_cast<size_t>(tuning * scale));
    std::vector<TAllPass> allPasses;
    for (const int tuning : AllPassTunings) allPasses.emplace_back(static_cast<size_t>(tuning * scale));
    const double feedback = CombFeedback(settings);
    // Even full damping reaches only 0.4 in the loop filter.
    const double damp = 0.4 * std::clamp(settings.damp, 0.0, 1.0);
    const size_t dryLength = signal.samples.size();
    // The added zeros are fed through the loop below as silent input, which lets the tail ring
    // out.
    signal.samples.resize(dryLength + static_cast<size_t>(ReverbTailSeconds(settings) * signal.sampleRate));
    const double mix = std::clamp(settings.mix, 0.0, 1.0);
    for (size_t i = 0; i < signal.samples.size(); ++i) {
        const float dry = signal.samples[i];
        const float in = static_cast<float>(dry * CombInputGain);
        float wet = 0;
        for (TComb& comb : combs) wet += comb.Process(in, feedback, damp);
        for (TAllPass& allPass : allPasses) wet = allPass.Process(wet);
        // Mix 0.25 keeps 0.75 of the dry sound and also gives the wet sound a factor of 0.75; mix
        // 1 leaves only the reverb.
        signal.samples[i] = static_cast<float>(dry * (1 - mix) + wet * 3 * mix);
    }
}

double PeakOf(const std::vector<float>& samples) {
    double peak = 0;
    for (const float sample : samples) peak = std::max(peak, static_cast<double>(std::fabs(sample)));
    return peak;
}

double RmsOf(const std::vector<float>& samples) {
    if (samples.empty()) return 0;
    double sum = 0;
    for (const float sample : samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

void NormalisePeak(std::vector<float>& samples, double peakDb) {
    const double peak = PeakOf(samples);
    if (peak <= 0) return;
    // A peak of 0.5 with a target of -3 dB, about 0.708, gives a gain of about 1.42.
    const double gain = std::pow(10.0, peakDb / 20) / peak;
    for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

void NormaliseRms(std::vector<float>& samples, double rmsDb, double peakLimitDb) {
    const double rms = RmsOf(samples);
    const double peak = PeakOf(samples);
    if (rms <= 0 || peak <= 0) return;
    // The smaller gain wins. With RMS 0.05, peak 0.8, a target of -20 dB and a limit of -3 dB, the
    // RMS asks for 2 but the peak allows only about 0.885, so the sound ends below its RMS target.
    const double gain = std::min(std::pow(10.0, rmsDb / 20) / rms, std::pow(10.0, peakLimitDb / 20) / peak);
    for (float& sample : samples) sample = static_cast<float>(sample * gain);
}

void BlockDc(std::vector<float>& samples, int sampleRate) {
    // About 0.99715 at 44100 Hz; the closer to 1, the lower the frequencies that survive.
    const double pole = std::exp(-TwoPi * 20.0 / sampleRate);
    double previousIn = 0, previousOut = 0;
    for (float& sample : samples) {
        const double out = sample - previousIn + pole * previousOut;
        // Must read the sample before it is overwritten with the output.
        previousIn = sample;
        previousOut = out;
        sample = static_cast<float>(out);
    }
}

// Every channel of a frame gets the same factor, so the balance between channels holds. Fades are
// capped at the sound's length, and in a very short sound both may cover the same frames and
// multiply. A fade of 0 covers no frames, so the ramp never divides by zero.
void FadeEdgesInterleaved(std::vector<float>& samples, int channels, int sampleRate, double fadeIn, double fadeOut) {
    const size_t frames = samples.size() / static_cast<size_t>(channels);
    const auto ramp = [](size_t step, size_t length) {
        return 0.5 - 0.5 * std::cos(std::numbers::pi * static_cast<double>(step) / static_cast<double>(length));
    };
    const size_t inFrames = std::min(frames, static_cast<size_t>(fadeIn * sampleRate));
    for (size_t f = 0; f < inFrames; ++f)
        for (int c = 0; c < channels; ++c) samples[f * channels + c] *= static_cast<float>(ramp(f, inFrames));
    const size_t outFrames = std::min(frames, static_cast<size_t>(fadeOut * sampleRate));
    for (size_t f = 0; f < outFrames; ++f) {
        // The very last frame reaches exactly zero.
        const size_t frame = frames - 1 - f;
        for (int c = 0; c < channels; ++c) samples[frame * channels + c] *= static_cast<float>(ramp(f, outFrames));
    }
}

void FadeEdges(std::vector<float>& samples, int sampleRate, double fadeIn, double fadeOut) {
    FadeEdgesInterleaved(samples, 1, sampleRate, fadeIn, fadeOut);
}

void TrimSilentTail(TSignal& signal, double thresholdDb) {
    // The threshold is relative to the signal's own peak: -60 dB with a peak of 0.5 cuts at
    // 0.0005. In a silent signal it is 0, and the comparison with <= still counts every sample as
    // tail.
    const double threshold = std::pow(10.0, thresholdDb / 20) * PeakOf(signal.samples);
    size_t last = signal.samples.size();
    while (last > 0 && std::fabs(signal.samples[last - 1]) <= threshold) --last;
    const size_t margin = static_cast<size_t>(0.03 * signal.sampleRate);
    // Keeps up to 30 ms after the last audible sample, 1323 samples at 44100 Hz, but never
    // lengthens the signal. The fade below spans the same time, so when the whole margin is there
    // it leaves the audible part alone.
    signal.samples.resize(std::min(signal.samples.size(), last + margin));
    FadeEdges(signal.samples, signal.sampleRate, 0, 0.03);
}

// Note 69 is 440 Hz and each 12 notes double it, so 81 gives 880 Hz. Fractions give pitches
// between the keys.
double MidiFrequency(double midiNote) { return 440.0 * std::pow(2.0, (midiNote - 69) / 12); }

double NoteFrequency(const std::string& text) {
    // Semitones above C, because octave numbers change at C rather than at A.
    static const int Semitones[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2) return 0;
    const char letter = static_cast<char>(text[0] >= 'a' ? text[0] - 'a' + 'A' : text[0]);
    if (letter < 'A' || letter > 'G') return 0;
    int semitone = Semitones[letter - 'A'];
    size_t i = 1;
    // Only the second character is read as an accidental, so "bb3" is the note B, flattened.
    if (text[i] == '#') {
        ++semitone;
        ++i;
    } else if (text[i] == 'b') {
        --semitone;
        ++i;
    }
    // Exactly one digit must remain, so "A10" and "A-1" are refused. The length is tested first,
    // which keeps "A#" from being read past its end.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return 0;
    const int octave = text[i] - '0';
    // "A4" becomes 12 * 5 + 9 = 69, and "Bb3" becomes 48 + 10 = 58, about 233 Hz. "Cb4" gives 59,
    // the same as "B3".
    return MidiFrequency(12 * (octave + 1) + semitone);
}

}  // namespace tortivane::content
