// The score format of content/music/*.txt: parts (General MIDI instruments), accompaniment
// patterns, sections of bars with a chord per bar or half-bar and written melodies, and the
// form that strings the sections together. See content/music/README.txt.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tortivane::content {

struct TScorePart {
    std::string name;
    int channel = 0;
    int program = 0;        // General MIDI program 0..127
    bool drums = false;     // the percussion channel; notes name the instruments
    int volume = 100;       // controller 7
    int pan = 64;           // controller 10
    int reverb = 40;        // controller 91
    int velocity = 80;
    double legato = 0.95;   // the share of its written length a note sounds
    int base = 60;          // chord voicings and bass roots start at this MIDI note
};

struct TScoreNote {
    double beat = 0;        // from the start of the piece
    double length = 1;      // sounding length in beats
    int part = 0;
    int key = 60;
    int velocity = 80;
};

struct TScore {
    std::string path;
    double tempo = 120;     // beats per minute
    int meter = 4;          // beats per bar
    double tail = 2;        // seconds after the last bar, faded to silence
    double levelDb = -18;   // RMS of the whole piece
    double peakDb = -2;     // never louder than this (Vorbis overshoots a little)
    int bars = 0;
    std::vector<TScorePart> parts;
    std::vector<TScoreNote> notes;

    double BeatSeconds() const { return 60.0 / tempo; }
    double Seconds() const { return bars * meter * BeatSeconds() + tail; }
};

// Throws TContentError naming the file and line of any fault (a bar that does not add up,
// an unknown chord, note, part or pattern...).
TScore LoadScore(const std::filesystem::path& path);

// MIDI note of "c4" (60), "f#5", "bb3"; -1 when the text is not a note.
int ParseMidiNote(const std::string& text);

}  // namespace tortivane::content
