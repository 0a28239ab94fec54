// A small deterministic synthesiser for the game's sound effects: oscillators, envelopes,
// seeded noise, filters and a reverb. Every routine is a pure function of its inputs, so
// the same recipe always gives the same samples.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tortivane::content {

// Mono samples in -1..1 at one sample rate.
struct TSignal {
    int sampleRate = 44100;
    std::vector<float> samples;

    double Seconds() const { return static_cast<double>(samples.size()) / sampleRate; }
};

// xorshift32: the same seed gives the same sequence on every machine.
class TNoiseSource {
public:
    explicit TNoiseSource(uint32_t seed) : state_(seed ? seed : 0x9E3779B9u) {}
    uint32_t NextBits();
    float White();                       // -1..1
    double Uniform(double low, double high);

private:
    uint32_t state_;
};

// Pink (1/f) noise from white by Paul Kellet's filter; brown by a leaky integrator.
class TColouredNoise {
public:
    enum class TColour { White, Pink, Brown };
    TColouredNoise(TColour colour, uint32_t seed) : colour_(colour), white_(seed) {}
    float Next();

private:
    TColour colour_;
    TNoiseSource white_;
    float b_[7] = {};
    float brown_ = 0;
};

// A value that moves through evenly spaced breakpoints over a span: "300>900>450".
class TCurve {
public:
    TCurve() = default;
    explicit TCurve(double constant) : points_{constant} {}
    explicit TCurve(std::vector<double> points) : points_(std::move(points)) {}

    bool Empty() const { return points_.empty(); }
    bool Constant() const { return points_.size() <= 1; }
    // position 0..1 through the span; geometric interpolation suits pitches and cutoffs.
    double At(double position) const;
    double GeometricAt(double position) const;
    void Scale(double factor);
    const std::vector<double>& Points() const { return points_; }

private:
    std::vector<double> points_;
};

enum class TWave { Sine, Triangle, Square, Saw };

// One band-limited oscillator (polyBLEP for the edged waves).
class TOscillator {
public:
    explicit TOscillator(TWave wave, double startPhase = 0) : wave_(wave), phase_(startPhase) {}
    float Next(double frequency, int sampleRate);

private:
    TWave wave_;
    double phase_;
};

// RBJ biquad; coefficients may be changed while it runs.
class TBiquad {
public:
    enum class TKind { LowPass, HighPass, BandPass };
    void Set(TKind kind, double frequency, double q, int sampleRate);
    float Process(float in);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Amplitude over a layer: linear attack, exponential decay (time constant; 0 = none),
// linear release that ends exactly at the layer's end.
struct TEnvelope {
    double attack = 0.005;
    double decay = 0;
    double release = 0.02;

    double At(double time, double duration) const;
};

struct TReverbSettings {
    double mix = 0;      // wet share 0..1
    double room = 0.5;   // 0..1, longer tail when larger
    double damp = 0.4;   // 0..1, darker tail when larger
};

// Freeverb-style mono reverb (eight combs, four all-passes); lengthens the signal by its tail.
void ApplyReverb(TSignal& signal, const TReverbSettings& settings);

// The tail that ApplyReverb adds for these settings, in seconds.
double ReverbTailSeconds(const TReverbSettings& settings);

double PeakOf(const std::vector<float>& samples);
double RmsOf(const std::vector<float>& samples);

// Scales so the peak sits at peakDb dBFS; a silent signal stays silent.
void NormalisePeak(std::vector<float>& samples, double peakDb);
// Scales to an RMS level, but never past the peak limit.
void NormaliseRms(std::vector<float>& samples, double rmsDb, double peakLimitDb);

// Removes any constant offset (a one-pole high-pass near 20 Hz).
void BlockDc(std::vector<float>& samples, int sampleRate);

// Short raised-cosine ramps so a sound starts and ends at zero (no click).
void FadeEdges(std::vector<float>& samples, int sampleRate, double fadeIn, double fadeOut);
void FadeEdgesInterleaved(std::vector<float>& samples, int channels, int sampleRate, double fadeIn, double fadeOut);

// Drops the tail below thresholdDb dBFS (a little margin kept and faded).
void TrimSilentTail(TSignal& signal, double thresholdDb);

// "A4" = 440 Hz; letters A..G, then # or b, then the octave; 0 when the text is not a note.
double NoteFrequency(const std::string& text);
double MidiFrequency(double midiNote);

}  // namespace tortivane::content
