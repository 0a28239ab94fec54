// The sound tables of content/sounds/: one "sound" line per file (slot, file name, the name
// the game plays it by, a description), followed by the layers it is mixed from.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/contentbuilder/SoundSynth.h"

namespace tortivane::content {

enum class TLayerKind { Tone, Bell, Pluck, Noise, Dust, Voice };

struct TSoundLayer {
    TLayerKind kind = TLayerKind::Tone;
    std::string where;          // file:line, for messages
    double at = 0;              // start, seconds
    double duration = 0.2;
    double gain = 1;
    TEnvelope envelope;
    TCurve level;               // an extra amplitude contour over the layer
    TCurve frequency;           // Hz, for the pitched kinds
    TWave wave = TWave::Sine;
    double vibratoRate = 0, vibratoCents = 0;
    double tremoloRate = 0, tremoloDepth = 0;
    std::string partials = "glock";  // bell: the partial table
    double brightness = 1;           // bell, pluck: weight of the upper partials
    TColouredNoise::TColour colour = TColouredNoise::TColour::White;
    double density = 20;             // dust: clicks per second
    TCurve formant1, formant2, formant3;
    double breath = 0;               // voice: share of noise in the source
    bool filtered = false;
    TBiquad::TKind filterKind = TBiquad::TKind::LowPass;
    TCurve cutoff;
    double q = 0.707;
    // Repeats: each copy starts `every` seconds later, moved by up to `jitter` seconds,
    // detuned by up to `detune` cents and made quieter by up to `vary` (0..1).
    int repeat = 1;
    double every = 0, jitter = 0, detuneCents = 0, vary = 0;
    uint32_t seed = 1;
};

struct TSoundRecipe {
    int slot = 0;
    std::string fileName;       // inside Sounds/
    std::string name;           // the name the game plays it by
    std::string description;
    std::string where;
    double peakDb = -3;         // the peak, or with rmsDb the most the peak may reach
    double rmsDb = 0;           // below 0: the level is set by RMS (sparse clicks and steady hiss alike)
    TReverbSettings reverb;
    double lowPass = 0;         // Hz over the whole mix; 0 = none
    std::string score;          // a jingle score beside the table, played by the music synthesiser
    std::vector<TSoundLayer> layers;
};

struct TSoundTable {
    std::string path;
    int sampleRate = 44100;
    double quality = 0.3;
    double peakDb = -3;
    double rmsDb = 0;
    std::vector<TSoundRecipe> sounds;
};

// Throws TContentError naming the file and line of any fault.
TSoundTable LoadSoundTable(const std::filesystem::path& path);

}  // namespace tortivane::content
