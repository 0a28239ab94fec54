/*
 * Watches the form frame by frame and writes a checkpoint line when something changes. Frame has
 * to run before the other calls of a frame: it refreshes the time and level their events carry. It
 * is also where a new state triggers the save check and, unless an overlay is showing, a possible
 * mode change. Flags and scene counts last for one stay in a mode, while the last config, the
 * screenshot names and the save count last for the whole run.
 */
#include "autoplay/AutoplayLog.h"

#include <cstdio>

#include "autoplay/AutoplayModes.h"
#include "cookschool/CookSchool.h"
#include "cookschool/CookSchoolCakes.h"
#include "play/LevelMap.h"
#include "shell/util/Cp1251.h"
#include "shell/util/FileBytes.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"
#include "shell/platform/ProcessMemory.h"
#include "shell/platform/TextureCache.h"

namespace tortivane {

namespace {

constexpr size_t MaxConfigBytes = size_t(4) << 20;

}  // namespace

TAutoplayLog::TAutoplayLog(std::string path, std::string shotsDir)
    : path_(std::move(path)), shotsDir_(std::move(shotsDir)) {
    if (!path_.empty()) out_.open(path_, std::ios::binary | std::ios::trunc);
}

// Closes the object the caller began, so callers must leave it open. The flush puts each line out
// at once, so a run cut short keeps what it had logged.
void TAutoplayLog::Write(TJsonWriter& json) {
    json.EndObject();
    if (out_.is_open()) out_ << json.Text() << '\n' << std::flush;
}

void TAutoplayLog::Note(const std::string& event) {
    TJsonWriter json;
    json.BeginObject().Value("event", event).Value("level", level_).Value("ms", (long long)now_);
    Write(json);
}

void TAutoplayLog::Screenshot(TForm1& form, const std::string& name) {
    if (!shotsDir_.empty()) form.Device.SaveScreenshot(shotsDir_ + "/" + name);
}

// A save shows as a new Config.cfg; a state change is where the game saves.
void TAutoplayLog::CheckSave(TForm1& form) {
    std::string bytes;
    // A failed read, or the same bytes as last time, is no save. The first non-empty file seen
    // counts as one, even if it was there before the run.
    if (ReadWholeText("Config.cfg", bytes, MaxConfigBytes) != TFileRead::Read || bytes == lastConfig_) return;
    lastConfig_ = bytes;
    // Counted even without a log, though only a log keeps copies.
    ++saves_;
    if (path_.empty()) return;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".save-%03d.cfg", saves_);
    // With the log at run.log, the third save goes to run.log.save-003.cfg.
    const std::string copy = path_ + suffix;
    std::ofstream(copy, std::ios::binary) << bytes;
    TJsonWriter json;
    json.BeginObject().Value("event", "save").Value("level", level_).Value("ms", (long long)now_).Value("file", copy)
        .Value("state", ScreenStateName(form.ScreenState));
    Write(json);
}

void TAutoplayLog::ModeChanged(TForm1& form, uint8_t mode) {
    // Looks at the mode being left, so it must come before mode_ is replaced. A scene entered with
    // 12 elements to find and left with 7 is logged as before 12, after 7; one whose map never
    // loaded still has -1 and is skipped.
    if (mode_ == ssLevel && sceneBefore_ >= 0) {
        TJsonWriter json;
        json.BeginObject().Value("event", "scene").Value("level", sceneLevel_).Value("scene", sceneIndex_)
            .Value("before", sceneBefore_).Value("after", sceneAfter_).Value("ms", (long long)now_);
        Write(json);
    }
    mode_ = mode;
    sceneBefore_ = sceneAfter_ = sceneIndex_ = -1;
    renovationLogged_ = cakeLogged_ = false;
}

void TAutoplayLog::Frame(TForm1& form) {
    now_ = form.clock.NowMs();
    level_ = form.CurrentLevelIndex;
    if (form.ScreenState != state_) {
        state_ = form.ScreenState;
        CheckSave(form);
        // An overlay leaves mode_ alone, so pausing a scene and coming back is still one visit.
        // Other screens outside the play modes share mode 0.
        if (!IsOverlayState(state_)) {
            const uint8_t mode = IsPlayModeState(state_) ? state_ : 0;
            if (mode != mode_) ModeChanged(form, mode);
        }
    }
    if (mode_ == ssLevel && form.LevelMap != nullptr && form.LevelMap->Loaded) {
        // The first loaded frame fixes the starting count. The level is kept with it, since level_
        // may have moved on by the time the visit is logged.
        if (sceneBefore_ < 0) {
            sceneBefore_ = form.LevelMap->ElementsToFind;
            sceneIndex_ = form.CurrentSceneIndex;
            sceneLevel_ = level_;
        }
        sceneAfter_ = form.LevelMap->ElementsToFind;
    }
    if (mode_ == ssExtraGame && form.PuzzleState >= 1 && !renovationLogged_) {
        renovationLogged_ = true;
        TJsonWriter json;
        json.BeginObject().Value("event", "renovation").Value("level", form.RenovationLevel)
            .Value("ms", (long long)now_);
        Write(json);
    }
    const TCookSchool* school = mode_ == ssCookSchool ? CookSchoolOf(form) : nullptr;
    // The phase can last many frames; the flag allows one event a visit.
    if (school != nullptr && school->board.phase == cpCakeMade && !cakeLogged_) {
        cakeLogged_ = true;
        int shelf = 0;
        for (const auto& cake : school->cakes) shelf += cake.Get() != nullptr;
        TJsonWriter json;
        json.BeginObject().Value("event", "cake").Value("level", school->level).Value("shelf", shelf)
            .Value("ms", (long long)now_);
        Write(json);
    }
}

void TAutoplayLog::LevelOnMap(TForm1& form) {
    // Repeated calls for the same level log it once, and the range check guards the index into
    // LocationsInfo.
    if (level_ != lastLevel_ && level_ >= 0 && level_ < LocationSlotCount) {
        lastLevel_ = level_;
        const TLocation& location = form.LocationsInfo[size_t(level_)];
        TJsonWriter json;
        json.BeginObject().Value("event", "level").Value("level", level_).Value("scenes", location.sceneCount)
            .Value("needed", location.elementsNeeded).Value("ms", (long long)now_);
        Write(json);
    }
}

void TAutoplayLog::FirstSight(TForm1& form) {
    if (shotsDir_.empty() || !IsPlayModeState(form.ScreenState) || form.Fade.Running()) return;
    const char* mode = form.ScreenState == ssMap ? "map" : form.ScreenState == ssCookSchool ? "cookschool"
                     : form.ScreenState == ssExtraGame ? "renovation" : "scene";
    char name[64];
    // File names count from 1 while the log's levels count from 0: level 0, scene 0 gives
    // level-01-scene-1.png.
    if (form.ScreenState == ssLevel)
        std::snprintf(name, sizeof name, "level-%02d-scene-%d.png", level_ + 1, form.CurrentSceneIndex + 1);
    else
        std::snprintf(name, sizeof name, "level-%02d-%s.png", level_ + 1, mode);
    // A name already taken is not shot again, in a later campaign either.
    if (!shotsTaken_.insert(name).second) return;
    Screenshot(form, name);
}

void TAutoplayLog::Resources(TForm1& form, const char* event) {
    // Without a log the memory reading is skipped too.
    if (!out_.is_open()) return;
    const TProcessMemory memory = ReadProcessMemory();
    TJsonWriter json;
    json.BeginObject().Value("event", event).Value("state", ScreenStateName(form.ScreenState)).Value("level", level_)
        .Value("ms", (long long)now_).Value("images", form.Images.Count())
        .Value("sprites", form.SpriteEngine ? form.SpriteEngine->Count() : 0)
        .Value("systems", form.ParticleManager ? form.ParticleManager->SystemCount() : 0)
        .Value("textures", HeldTextureCount()).Value("rss_kb", (long long)memory.residentKb)
        .Value("peak_kb", (long long)memory.peakKb).Value("heap_kb", (long long)memory.heapKb)
        .Value("sounds_kb", (long long)(form.Sound.DecodedSoundBytes() / 1024));
    Write(json);
}

void TAutoplayLog::End(TForm1& form, const std::string& outcome) {
    // The closing save need not come with a state change, so it is looked for here, before the
    // count goes into the end event.
    CheckSave(form);
    Screenshot(form, "end.png");
    TJsonWriter json;
    json.BeginObject().Value("event", "end").Value("level", level_).Value("outcome", outcome)
        .Value("state", ScreenStateName(form.ScreenState))
        .Value("ms", (long long)now_).Value("saves", saves_);
    json.BeginArray("highscores");
    for (const auto& entry : form.Highscores) json.Value(nullptr, Cp1251ToUtf8(entry.name));
    json.EndArray();
    json.BeginArray("test_hooks");
    for (const std::string& hook : form.TestHooksUsed) json.Value(nullptr, hook);
    json.EndArray();
    Write(json);
}

}  // namespace tortivane
