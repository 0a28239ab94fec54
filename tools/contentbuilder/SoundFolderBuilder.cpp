/*
 * Turns the sound tables and music scores into a folder of Ogg Vorbis files. BuildSoundFolder
 * loads the sources first and checks the slots, then describes the output files as jobs, music
 * ahead of sounds. RunJobs renders and encodes them in memory on one or two threads, and only when
 * they have succeeded does the calling thread write the files. The jobs hold references to the
 * loaded tables and scores, so those must stay alive and unmoved until RunJobs returns.
 */
#include "tools/contentbuilder/SoundFolderBuilder.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <thread>

#include "shell/formats/ArchiveWriter.h"
#include "tools/contentbuilder/ContentError.h"
#include "tools/contentbuilder/MusicRender.h"
#include "tools/contentbuilder/MusicScore.h"
#include "tools/contentbuilder/OggWriter.h"
#include "tools/contentbuilder/SoundRecipe.h"
#include "tools/contentbuilder/SoundRecipeRender.h"

namespace tortivane::content {

namespace {

const char* const SoundTables[] = {"effects.txt", "ambience.txt"};
constexpr int MusicSampleRate = 44100;
constexpr float MusicQuality = 0.1f;
// Slots from here on are numbered again from 0 in both file and sound name: slot 30 is "s_
// (9).ogg" and is called "sn9".
constexpr int FirstAmbientSlot = 21;

// One output file and the function that makes its bytes. The function may run on a worker thread,
// so it must only read what it shares with other jobs.
struct TSoundJob {
    std::string fileName;
    std::function<std::vector<uint8_t>()> make;
};

// Every slot once, under the file name the game opens for it.
void CheckSlots(const std::vector<TSoundTable>& tables) {
    // Remembers which recipe took a slot, so a duplicate can be reported with both places. The
    // pointers lead into the tables, which do not change during the check.
    std::vector<const TSoundRecipe*> bySlot(SoundSlotCount, nullptr);
    for (const TSoundTable& table : tables) {
        for (const TSoundRecipe& sound : table.sounds) {
            // Must come first, because the slot is used as an index right below.
            if (sound.slot < 0 || sound.slot >= SoundSlotCount)
                throw TContentError(sound.where + ": slot " + std::to_string(sound.slot) + " does not exist");
            if (bySlot[static_cast<size_t>(sound.slot)])
                throw TContentError(sound.where + ": slot " + std::to_string(sound.slot) + " is also made at " +
                                    bySlot[static_cast<size_t>(sound.slot)]->where);
            if (sound.fileName != SoundSlotFile(sound.slot))
                throw TContentError(sound.where + ": slot " + std::to_string(sound.slot) + " is the file \"" +
                                    SoundSlotFile(sound.slot) + "\"");
            if (sound.slot >= FirstAmbientSlot && sound.name != "sn" + std::to_string(sound.slot - FirstAmbientSlot))
                throw TContentError(sound.where + ": slot " + std::to_string(sound.slot) + " is played as \"sn" +
                                    std::to_string(sound.slot - FirstAmbientSlot) + "\"");
            bySlot[static_cast<size_t>(sound.slot)] = &sound;
        }
    }
    // Only after both tables are read is it known that a slot is missing; the lowest missing one
    // is reported.
    for (int slot = 0; slot < SoundSlotCount; ++slot)
        if (!bySlot[static_cast<size_t>(slot)])
            throw TContentError("content/sounds: no sound for slot " + std::to_string(slot) + " (\"" +
                                SoundSlotFile(slot) + "\")");
}

TSignal RenderSound(const TSoundRecipe& recipe, const TSoundTable& table, const std::filesystem::path& tableDir,
                    const std::string& soundFont) {
    // A recipe has either layers or a score, which the table loader ensures, so an empty score
    // name means layers.
    if (recipe.score.empty()) return RenderSoundLayers(recipe, table.sampleRate);
    // A jingle: the music synthesiser's stereo folded to mono.
    const TStereoSignal stereo = RenderScore(LoadScore(tableDir / recipe.score), soundFont, table.sampleRate);
    TSignal signal;
    signal.sampleRate = table.sampleRate;
    signal.samples.resize(stereo.Frames());
    for (size_t i = 0; i < signal.samples.size(); ++i)
        signal.samples[i] = 0.5f * (stereo.interleaved[2 * i] + stereo.interleaved[2 * i + 1]);
    // The folded signal goes through the recipe's finishing here, after the mix to mono, so that
    // it works on the samples that are encoded.
    FinishSound(signal, recipe);
    return signal;
}

// Encodes one channel at the signal's own rate; the music tracks bypass this and are encoded as
// two.
std::vector<uint8_t> EncodeSound(const TSignal& signal, float quality) {
    return EncodeOggVorbis(signal.samples, {1, signal.sampleRate, quality});
}

// Runs the jobs on up to two threads; the results keep the jobs' order, so the output does
// not depend on which thread made what.
std::vector<std::vector<uint8_t>> RunJobs(const std::vector<TSoundJob>& jobs) {
    // Both lists get their full size before a thread starts. A job writes only to its own index,
    // so no lock is needed.
    std::vector<std::vector<uint8_t>> results(jobs.size());
    std::vector<std::exception_ptr> errors(jobs.size());
    std::atomic<size_t> next{0};
    const auto work = [&] {
        // The atomic counter hands each index to exactly one thread, and a thread that finishes
        // early simply takes the next.
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                results[i] = jobs[i].make();
            } catch (...) {
                // An exception leaving a std::thread would end the program, so it is stored for
                // the caller. The remaining jobs still run.
                errors[i] = std::current_exception();
            }
        }
    };
    // hardware_concurrency may return 0 when the number is unknown; the clamp turns that into 1.
    const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 2u);
    std::vector<std::thread> workers;
    // Counts from 1 because the calling thread does its share of the work too.
    for (unsigned t = 1; t < threads; ++t) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
    // After the joins the errors are looked at in job order, so with several failures the earliest
    // job's error is thrown whatever the timing.
    for (const std::exception_ptr& error : errors)
        if (error) std::rethrow_exception(error);
    return results;
}

}  // namespace

// Slot 0 gives "1.ogg", slot 19 "20.ogg" and slot 60 "s_ (39).ogg". The range is not checked here,
// which is why CheckSlots tests it before calling.
std::string SoundSlotFile(int slot) {
    if (slot < 20) return std::to_string(slot + 1) + ".ogg";
    if (slot == 20) return "25.ogg";
    return "s_ (" + std::to_string(slot - FirstAmbientSlot) + ").ogg";
}

void BuildSoundFolder(const std::filesystem::path& contentDir, const std::filesystem::path& soundsDir,
                      const std::string& soundFont) {
    const std::filesystem::path tableDir = contentDir / "sounds";
    std::vector<TSoundTable> tables;
    for (const char* name : SoundTables) tables.push_back(LoadSoundTable(tableDir / name));
    CheckSlots(tables);
    // Filled completely before the jobs are made: the jobs keep references to its elements, and a
    // later push_back could move them.
    std::vector<TScore> scores;
    for (int track = 1; track <= MusicTrackCount; ++track)
        scores.push_back(LoadScore(contentDir / "music" / ("music_" + std::to_string(track) + ".txt")));

    SilenceMusicSynthLog();
    std::vector<TSoundJob> jobs;
    // The long music tracks first, so the two threads end together.
    for (size_t i = 0; i < scores.size(); ++i) {
        const TScore& score = scores[i];
        // Captures by reference; score names an element of scores, not the loop variable, so it
        // stays valid after this pass.
        jobs.push_back({"music_" + std::to_string(i + 1) + ".ogg", [&score, &soundFont] {
                            const TStereoSignal music = RenderScore(score, soundFont, MusicSampleRate);
                            return EncodeOggVorbis(music.interleaved, {2, music.sampleRate, MusicQuality});
                        }});
    }
    for (const TSoundTable& table : tables)
        for (const TSoundRecipe& sound : table.sounds)
            jobs.push_back({sound.fileName, [&sound, &table, &tableDir, &soundFont] {
                                return EncodeSound(RenderSound(sound, table, tableDir, soundFont),
                                                   static_cast<float>(table.quality));
                            }});

    // Throws if a job failed, so in that case nothing below has touched the folder.
    const std::vector<std::vector<uint8_t>> files = RunJobs(jobs);
    std::error_code error;
    // An existing folder is not an error, so building again into the same place works.
    std::filesystem::create_directories(soundsDir, error);
    if (error) throw TContentError(soundsDir.string() + ": cannot make the folder");
    for (size_t i = 0; i < jobs.size(); ++i) {
        const std::filesystem::path path = soundsDir / jobs[i].fileName;
        // files[i] belongs to jobs[i] because RunJobs keeps the order. A failure stops here and
        // leaves the files written so far.
        if (!WriteFileBytes(path.string(), files[i])) throw TContentError(path.string() + ": cannot write");
    }
}

}  // namespace tortivane::content
