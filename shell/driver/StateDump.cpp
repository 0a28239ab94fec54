/*
 * Writes the program's current state as one JSON object, for a test driver to read back. DumpState
 * opens the root object and passes one writer through the helpers, which append their sections in
 * call order and must close what they open. Names and captions are converted from code page 1251
 * to UTF-8 on the way. Apart from the names of played sounds, which are taken away when consume is
 * set, the sections shown here read the form without changing its fields.
 */
#include "shell/driver/StateDump.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "gui/GuiButton.h"
#include "gui/GuiEdit.h"
#include "gui/GuiGauge.h"
#include "gui/GuiLabel.h"
#include "gui/GuiListBox.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"
#include "shell/formats/TextEncoding.h"

namespace tortivane {

namespace {

// The sprite's class without its namespace: "TMenuSprite".
std::string ClassName(const TSprite& sprite) {
    int status = 0;
    // The demangler returns memory from malloc, so the pointer frees it with std::free. If
    // demangling fails, the raw type name is used instead.
    const std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(typeid(sprite).name(), nullptr, nullptr, &status), &std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(sprite).name();
    // Cuts after the last "::", so "tortivane::TMenuSprite" becomes "TMenuSprite"; a name without
    // one is returned whole.
    const size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

void DumpSprites(TJsonWriter& json, const TSpriteEngine* engine) {
    // The array is written even when there is no engine, so a reader finds an empty list instead
    // of a missing field.
    json.BeginArray("sprites");
    if (engine) {
        for (int i = 0; i < engine->Count(); ++i) {
            const TSprite* s = engine->Items(i);
            json.BeginObject()
                .Value("name", Cp1251ToUtf8(s->Name()))
                .Value("class", ClassName(*s))
                .Value("x", double(s->X()))
                .Value("y", double(s->Y()))
                .Value("z", s->Z())
                .Value("image", Cp1251ToUtf8(s->ImageName()))
                .Value("visible", s->visible)
                .Value("pattern", s->PatternIndex())
                .Value("alpha", s->Alpha())
                .Value("dead", s->IsDead())
                .EndObject();
        }
    }
    json.EndArray();
}

// "#AARRGGBB".
std::string HexColour(uint32_t colour) {
    static const char digits[] = "0123456789ABCDEF";
    std::string text = "#";
    // Takes four bits at a time from the top, which keeps leading zeros: 0x00FF8000 gives
    // "#00FF8000".
    for (int shift = 28; shift >= 0; shift -= 4) text += digits[(colour >> shift) & 0xF];
    return text;
}

void DumpStrings(TJsonWriter& json, const char* key, const std::vector<std::string>& values) {
    json.BeginArray(key);
    // Array elements have no name, hence the null key.
    for (const std::string& v : values) json.Value(nullptr, Cp1251ToUtf8(v));
    json.EndArray();
}

// The records in use.
void DumpPlayers(TJsonWriter& json, const TForm1& form) {
    json.BeginArray("players");
    // The clamp keeps the index within 0..MaxPlayers whatever the settings hold; a count of -1
    // writes an empty array. The separate player_count field shows the unclamped number.
    const int count = std::clamp(form.Settings.playerCount, 0, MaxPlayers);
    for (int i = 0; i < count; ++i) {
        const TPlayerRecord& p = form.Players[size_t(i)];
        // The object is left open at the end of this chain so that the scenes array can go inside
        // it.
        json.BeginObject()
            .Value("name", Cp1251ToUtf8(p.name))
            .Value("total_minutes", p.totalMinutes)
            .Value("total_seconds", p.totalSeconds)
            .Value("level_index", p.levelIndex)
            .Value("campaign_started", p.campaignStarted != 0)
            .Value("score", p.score)
            .Value("clock_minutes", p.clockMinutes)
            .Value("clock_seconds", p.clockSeconds);
        // What each saved scene of the level still has to find.
        json.BeginArray("scenes_to_find");
        for (const TSceneState& scene : p.sceneStates) json.Value(nullptr, scene.elementsToFind);
        json.EndArray();
        json.EndObject();
    }
    json.EndArray();
}

void DumpHighscores(TJsonWriter& json, const THighscoreTable& table) {
    json.BeginArray("highscores");
    // Entries keep the table's order and none is filtered out, so a position in the array is a
    // position in the table.
    for (const TLocalHiscore& entry : table) {
        json.BeginObject()
            .Value("name", Cp1251ToUtf8(entry.name))
            .Value("hours", entry.hours)
            .Value("minutes", entry.minutes)
            .Value("seconds", entry.seconds)
            .EndObject();
    }
    json.EndArray();
}

// One control and its visible descendants, front first; controls without a name (a list
// box's own scroll bar) are left out.
void DumpGuiControl(TJsonWriter& json, const TGuiControl& control) {
    // A hidden control ends the walk here, so its children are left out even if they are marked
    // visible themselves.
    if (!control.Visible) return;
    if (!control.Name.empty()) {
        json.BeginObject().Value("name", Cp1251ToUtf8(control.Name)).Value("enabled", control.Enabled);
        // The first matching type decides the extra fields; a control of another type gets just
        // its name and enabled flag.
        if (const auto* button = dynamic_cast<const TGuiButton*>(&control)) {
            json.Value("text", Cp1251ToUtf8(button->Caption));
        } else if (const auto* label = dynamic_cast<const TGuiLabel*>(&control)) {
            json.Value("text", Cp1251ToUtf8(label->Text));
        } else if (const auto* edit = dynamic_cast<const TGuiEdit*>(&control)) {
            json.Value("text", Cp1251ToUtf8(edit->Text));
        } else if (const auto* gauge = dynamic_cast<const TGuiGauge*>(&control)) {
            json.Value("position", gauge->Theta);
        } else if (const auto* list = dynamic_cast<const TGuiListBox*>(&control)) {
            json.Value("index", list->ItemIndex);
            DumpStrings(json, "items", list->Items);
        }
        // Closed before the children are visited, so the result is a flat list in which a parent
        // comes before its descendants, not a nested tree.
        json.EndObject();
    }
    // Outside the name check on purpose of the walk: an unnamed control is not written, but its
    // named children still are.
    for (const TGuiControl* child : control.Controls)
        if (child != nullptr) DumpGuiControl(json, *child);
}

// The level catalogue's size and the prepared scenes of the current level: what the
// scene and map modes will play from.
void DumpScenes(TJsonWriter& json, const TForm1& form) {
    // Counts the levels that have at least one scene. The cast below picks the writer's int
    // overload, as the counter's own type may match none exactly.
    const auto filled = std::count_if(form.LocationsInfo.begin(), form.LocationsInfo.end(),
                                      [](const TLocation& level) { return level.sceneCount > 0; });
    json.Value("catalogue_levels", int(filled));
    json.BeginArray("scene_states");
    for (const TSceneState& scene : form.SceneStates) {
        json.BeginObject(nullptr)
            .Value("element_count", scene.elementCount)
            .Value("elements_to_find", scene.elementsToFind)
            .Value("ticket", int(scene.ticket));
        json.BeginArray("copies");
        // Both limits are needed: elementCount is the number in use, while ElementSlotCount keeps
        // the index inside the slots. Should the count be larger, element_count still reports it
        // and the array is shorter.
        for (int e = 0; e < scene.elementCount && e < ElementSlotCount; ++e) {
            // One inner array is written per element, even an empty one, so the outer position
            // stays the element's index. Slots with a negative object index are skipped, so an
            // inner position is not a slot number.
            json.BeginArray(nullptr);
            for (const TCopySlot& copy : scene.elements[size_t(e)].copies)
                if (copy.objectIndex >= 0) json.Value(nullptr, copy.objectIndex);
            json.EndArray();
        }
        json.EndArray().EndObject();
    }
    json.EndArray();
}

void DumpGuiControls(TJsonWriter& json, TGuiBase& gui) {
    json.BeginArray("gui_controls");
    // Starts from the root's children, so the root control itself does not appear.
    for (const TGuiControl* form : gui.Root().Controls)
        if (form != nullptr) DumpGuiControl(json, *form);
    json.EndArray();
}

}  // namespace

// Returns the finished text. With consume set, the recorded sound names are emptied, so the next
// dump lists just those asked for since; without it, repeated dumps show the same names again.
std::string DumpState(TForm1& form, bool consume) {
    TJsonWriter json;
    json.BeginObject();
    json.Value("state", ScreenStateName(form.ScreenState)).Value("state_value", int(form.ScreenState));
    const char* seam = form.Descriptor(form.ScreenState).seam;
    // The seam may be null, and a std::string cannot be built from a null pointer, so an empty
    // string takes its place.
    json.Value("state_seam", seam ? seam : "");
    json.Value("mode_under_overlay", ScreenStateName(form.ModeUnderOverlay));
    json.BeginObject("fade")
        .Value("in", form.Fade.fadeIn)
        .Value("out", form.Fade.fadeOut)
        .Value("timer", form.Fade.timer)
        .EndObject();
    json.Value("overlay_alpha", form.OverlayAlpha);
    json.BeginObject("edition")
        .Value("language", form.VersionParams.Language)
        .Value("caption", Cp1251ToUtf8(form.VersionParams.Caption))
        .Value("companion", form.VersionParams.LaunchCompanionOnExit)
        .EndObject();

    const TGlobalSettings& s = form.Settings;
    json.BeginObject("settings")
        .Value("fullscreen", s.fullScreen)
        .Value("antialias", s.antialias)
        .Value("vsync", s.vsync)
        .Value("music_volume", s.musicVolume)
        .Value("sound_volume", s.soundVolume)
        .Value("how_to_play_tips", s.howToPlayTips)
        .Value("story_box", s.storyBox);
    json.BeginArray("control_keys");
    for (const uint8_t key : s.controlKeys) json.Value(nullptr, int(key));
    json.EndArray().EndObject();

    // Where the picture is on the screen, and the pointer in the picture's 800 x 600.
    int windowX = 0, windowY = 0, windowWidth = 0, windowHeight = 0;
    // The rectangle comes back through the four variables, so this call has to precede the object
    // that writes them.
    form.Device.WindowRect(windowX, windowY, windowWidth, windowHeight);
    json.BeginObject("window")
        .Value("windowed", form.Device.windowed)
        .Value("x", windowX)
        .Value("y", windowY)
        .Value("width", windowWidth)
        .Value("height", windowHeight)
        .EndObject();
    json.BeginObject("pointer").Value("x", form.MouseX).Value("y", form.MouseY).EndObject();

    json.Value("player_count", s.playerCount)
        .Value("current_player", s.currentPlayer)
        .Value("current_player_name", Cp1251ToUtf8(s.currentPlayerName));
    DumpPlayers(json, form);
    DumpHighscores(json, form.Highscores);

    // Running needs both an enabled game timer and a clock that is not stopped; the stopped field
    // alone does not show whether time is passing.
    json.BeginObject("clock")
        .Value("minutes", form.LevelClock.minutes)
        .Value("seconds", form.LevelClock.seconds)
        .Value("stopped", form.LevelClock.stopped)
        .Value("running", form.GameTimer.Enabled() && !form.LevelClock.stopped)
        .Value("colour", HexColour(form.ClockColour))
        .Value("penalty", form.Penalty.running)
        .EndObject();
    json.Value("pending_action", form.PendingAction);
    json.BeginArray("hints_shown");
    for (const int kind : form.HintsShown) json.Value(nullptr, kind);
    json.EndArray();
    json.Value("level_number", form.LevelNumber);
    DumpScenes(json, form);
    DumpSprites(json, form.SpriteEngine.get());
    DumpStrings(json, "gui_visible_forms", form.GuiBase.VisibleForms());
    json.Value("gui_focus", form.GuiBase.FocusName());
    // Without a particle manager both counts are written as 0, which keeps the fields present.
    json.BeginObject("particles")
        .Value("systems", form.ParticleManager ? form.ParticleManager->SystemCount() : 0)
        .Value("live", form.ParticleManager ? form.ParticleManager->LiveParticles() : 0)
        .EndObject();
    // The two branches differ in kind, so the result is a temporary vector: moved out of the sound
    // system when consuming, copied otherwise. It lives until DumpStrings returns.
    DumpStrings(json, "sounds_played", consume ? form.Sound.TakePlayedNames() : form.Sound.PlayedNames());
    json.BeginObject("music")
        .Value("track", form.Sound.CurrentTrack())
        .Value("volume", form.Sound.MusicChannelVolume())
        .EndObject();
    json.Value("image_count", form.Images.Count()).Value("font_count", form.Fonts.Count());
    // The rate is the last one measured, so it stays the same between the timer's refreshes and is
    // 0 before the first.
    json.Value("fps", form.Timer.FrameRate()).Value("frame_cap", form.Timer.MaxFps());
    json.BeginObject("loader")
        .Value("stage", form.LoaderStage)
        .Value("busy", form.ImageLoader.Busy())
        .Value("preloading_finished", form.PreloadingFinished)
        .Value("base_image_count", form.BaseImageCount)
        .EndObject();
    json.Value("score", DecodeCounter(form.ScoreCounter));
    DumpStrings(json, "error_boxes", form.ErrorBoxes);
    DumpStrings(json, "shell_opened", form.ShellOpened);
    // An optional hook adds its own fields here. The root object is still open, so the hook must
    // write named members and close every container it begins.
    if (form.Composition.dumpParts) form.Composition.dumpParts(form, json);
    json.Value("help_page", form.HelpPage).Value("world_table_type", int(form.WorldTableType));
    DumpStrings(json, "seams", form.SeamCalls);
    DumpStrings(json, "test_hooks", form.TestHooksUsed);
    DumpGuiControls(json, form.GuiBase);
    // The root must be closed before the text is taken, or the result would not be complete JSON.
    json.EndObject();
    return json.Text();
}

}  // namespace tortivane
