/*
 * Plays a score through FluidSynth into a stereo float signal, without any real time clock. Notes
 * become start and stop events stamped with frame numbers and sorted by time. The main loop then
 * takes turns: it hands over the events that are due and renders just up to the next one, so notes
 * begin on their own frame and not at a block edge. Level and fades are applied to the finished
 * signal at the end.
 */
#include "tools/contentbuilder/MusicRender.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/SoundSynth.h"

namespace tortivane::content {

namespace {

// The most frames rendered in one call, about 0.09 seconds at 44100; it bounds the size of the
// channel buffers.
constexpr int BlockFrames = 4096;
constexpr double FadeInSeconds = 0.005;

// FluidSynth sets up shared tables the first time a synthesiser is made; make them one at a time.
std::mutex& SynthCreation() {
    static std::mutex mutex;
    return mutex;
}

// One start or stop of a key, with its frame counted from the beginning of the score; velocity
// matters only for a start.
struct TSynthEvent {
    size_t frame = 0;
    bool on = false;
    int channel = 0, key = 0, velocity = 0;
};

// Turns beats into frames. With half a second a beat at 44100, a beat is 22050 frames, so a note
// at beat 1.5 lasting 0.5 starts at 33075 and stops at 44100.
std::vector<TSynthEvent> ScheduleEvents(const TScore& score, int sampleRate) {
    const double framesPerBeat = score.BeatSeconds() * sampleRate;
    std::vector<TSynthEvent> events;
    for (const TScoreNote& note : score.notes) {
        const int channel = score.parts[static_cast<size_t>(note.part)].channel;
        const size_t on = static_cast<size_t>(std::llround(note.beat * framesPerBeat));
        const size_t end = static_cast<size_t>(std::llround((note.beat + note.length) * framesPerBeat));
        // A note lasts at least one frame. If both ends rounded to the same frame, the sort would
        // put the stop before the start and the note would hang.
        const size_t off = std::max(on + 1, end);
        events.push_back({on, true, channel, note.key, note.velocity});
        events.push_back({off, false, channel, note.key, 0});
    }
    // A note that ends where the same note starts again must end first.
    std::stable_sort(events.begin(), events.end(), [](const TSynthEvent& a, const TSynthEvent& b) {
        return a.frame != b.frame ? a.frame < b.frame : (!a.on && b.on);
    });
    return events;
}

// Owns the FluidSynth settings and synthesiser. It cannot be copied, since two owners would delete
// the same handles.
class TFluidSynth {
public:
    TFluidSynth(const std::string& soundFont, int sampleRate) {
        const std::lock_guard<std::mutex> lock(SynthCreation());
        settings_ = new_fluid_settings();
        // The settings have to be in place before the synthesiser is made from them.
        fluid_settings_setnum(settings_, "synth.sample-rate", sampleRate);
        fluid_settings_setint(settings_, "synth.chorus.active", 0);
        fluid_settings_setint(settings_, "synth.reverb.active", 1);
        fluid_settings_setnum(settings_, "synth.reverb.room-size", 0.55);
        fluid_settings_setnum(settings_, "synth.reverb.damp", 0.35);
        fluid_settings_setnum(settings_, "synth.reverb.width", 0.9);
        fluid_settings_setnum(settings_, "synth.reverb.level", 0.7);
        fluid_settings_setint(settings_, "synth.cpu-cores", 1);
        fluid_settings_setint(settings_, "synth.polyphony", 256);
        fluid_settings_setnum(settings_, "synth.gain", 0.4);
        fluid_settings_setint(settings_, "synth.dynamic-sample-loading", 0);
        synth_ = new_fluid_synth(settings_);
        if (!synth_ || fluid_synth_sfload(synth_, soundFont.c_str(), 1) == FLUID_FAILED) {
            // The destructor does not run when a constructor throws, so the handles are freed
            // here.
            Release();
            throw TContentError(soundFont + ": the soundfont cannot be loaded");
        }
    }
    ~TFluidSynth() { Release(); }
    TFluidSynth(const TFluidSynth&) = delete;
    TFluidSynth& operator=(const TFluidSynth&) = delete;

    // Must run before the channel's first note. Drum parts get no program change and keep the kit
    // the channel already has. The controllers are the MIDI ones for volume (7), pan (10), reverb
    // send (91) and chorus send (93).
    void SetUp(const TScorePart& part) {
        if (!part.drums) fluid_synth_program_change(synth_, part.channel, part.program);
        fluid_synth_cc(synth_, part.channel, 7, part.volume);
        fluid_synth_cc(synth_, part.channel, 10, part.pan);
        fluid_synth_cc(synth_, part.channel, 91, part.reverb);
        fluid_synth_cc(synth_, part.channel, 93, 0);
    }

    void Play(const TSynthEvent& event) {
        if (event.on) fluid_synth_noteon(synth_, event.channel, event.key, event.velocity);
        else fluid_synth_noteoff(synth_, event.channel, event.key);
    }

    // Each call moves the synthesiser on by that many frames, so calls must follow one another in
    // time. The caller's buffer must already be long enough: frame 10 goes to samples 20 and 21.
    void Render(std::vector<float>& interleaved, size_t fromFrame, size_t frames) {
        left_.resize(frames);
        right_.resize(frames);
        fluid_synth_write_float(synth_, static_cast<int>(frames), left_.data(), 0, 1, right_.data(), 0, 1);
        for (size_t i = 0; i < frames; ++i) {
            interleaved[(fromFrame + i) * 2] = left_[i];
            interleaved[(fromFrame + i) * 2 + 1] = right_[i];
        }
    }

private:
    void Release() {
        // The synthesiser goes before the settings it was made with.
        if (synth_) delete_fluid_synth(synth_);
        if (settings_) delete_fluid_settings(settings_);
        synth_ = nullptr;
        settings_ = nullptr;
    }

    fluid_settings_t* settings_ = nullptr;
    fluid_synth_t* synth_ = nullptr;
    std::vector<float> left_, right_;
};

}  // namespace

// A null function silences a level for the whole process; errors and panics are still reported.
void SilenceMusicSynthLog() {
    for (const int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}

TStereoSignal RenderScore(const TScore& score, const std::string& soundFont, int sampleRate) {
    TFluidSynth synth(soundFont, sampleRate);
    for (const TScorePart& part : score.parts) synth.SetUp(part);
    TStereoSignal signal;
    signal.sampleRate = sampleRate;
    const size_t totalFrames = static_cast<size_t>(std::llround(score.Seconds() * sampleRate));
    signal.interleaved.assign(totalFrames * 2, 0.0f);
    const std::vector<TSynthEvent> events = ScheduleEvents(score, sampleRate);
    size_t next = 0;
    // With events at 0 and 5000 the loop renders 0 to 4096, then 4096 to 5000, and then hands over
    // the second event. Events at or past the end are never played.
    for (size_t frame = 0; frame < totalFrames;) {
        while (next < events.size() && events[next].frame <= frame) synth.Play(events[next++]);
        size_t until = std::min(totalFrames, frame + BlockFrames);
        // Stops the block at the next event, but always moves on by at least one frame so the loop
        // ends.
        if (next < events.size()) until = std::min(until, std::max(frame + 1, events[next].frame));
        synth.Render(signal.interleaved, frame, until - frame);
        frame = until;
    }
    // The level is set before the fades, so the quiet edges do not count in the measurement.
    NormaliseRms(signal.interleaved, score.levelDb, score.peakDb);
    FadeEdgesInterleaved(signal.interleaved, 2, sampleRate, FadeInSeconds, score.tail);
    return signal;
}

}  // namespace tortivane::content
