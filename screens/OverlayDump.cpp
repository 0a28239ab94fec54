/*
 * Writes the overlay state as JSON in a fixed order: the narrator, the overlay with its hint
 * texts, the button dimming and the console. DumpOverlays is the entry point and calls
 * DumpNarrator for the first object. The values go to a writer supplied by the caller, and the
 * objects and arrays opened here are closed here too.
 */
#include "screens/OverlayDump.h"

#include <cmath>

#include "cookschool/Cooker.h"
#include "gui/GuiButton.h"
#include "gui/GuiLabel.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"

namespace tortivane {

namespace {

void DumpNarrator(TForm1& form, TJsonWriter& json) {
    const TCooker* cooker = form.Narrator.Get();
    // Without a cooker only "present" and "gone" are written, so a reader must check "present"
    // before using the position or the pose.
    if (cooker == nullptr) {
        json.BeginObject("narrator").Value("present", false).Value("gone", form.NarratorGone).EndObject();
        return;
    }
    json.BeginObject("narrator")
        .Value("present", true)
        .Value("gone", form.NarratorGone)
        .Value("x", double(cooker->X()))
        .Value("y", double(cooker->Y()))
        .Value("motion", cooker->motion)
        .Value("bubble_state", cooker->bubbleState)
        .Value("bubble_alpha", cooker->bubbleAlpha)
        .Value("gesture", cooker->gesture)
        .Value("pose", cooker->pose)
        .Value("mouth", cooker->mouthFrame)
        .Value("talking", cooker->talking)
        .Value("eyelids", cooker->eyelidFrame)
        .EndObject();
}

}  // namespace

void DumpOverlays(TForm1& form, TJsonWriter& json) {
    DumpNarrator(form, json);
    int clouds = 0;
    // HintClouds can still hold handles whose particle is gone, so live ones are counted: five
    // handles with two alive give 2.
    for (const TXParticleHandle& cloud : form.HintClouds) clouds += cloud.Alive() ? 1 : 0;
    json.BeginObject("overlay")
        .Value("phase", form.OverlayPhase)
        .Value("alpha", form.OverlayAlpha)
        .Value("under_pause", ScreenStateName(form.PauseReturnState))
        .Value("under_menu", ScreenStateName(form.GameMenuReturnState))
        .Value("hint_kind", form.HintKind)
        .Value("clouds", clouds);
    // What the hint pop-up says, while it is up.
    json.BeginArray("hint_texts");
    // The array is written even when the hint form is missing or hidden; it is then empty.
    if (const TGuiControl* hint = form.GuiBase.FindControl("scr_hintingame"); hint && hint->Visible) {
        for (const char* name : {"l_hintingame_title", "l_hintingame_1", "l_hintingame_2", "l_hintingame_3",
                                 "l_hintingame_4", "l_hintingame_5", "l_hintingame_pak"}) {
            // A label that is missing or of another type gives an empty string, so while the hint
            // is up the array has seven entries at fixed positions, the title first.
            const auto* label = dynamic_cast<const TGuiLabel*>(form.GuiBase.FindControl(name));
            json.Value(nullptr, Cp1251ToUtf8(label ? label->Text : std::string()));
        }
    }
    json.EndArray();
    json.EndObject();
    // The play modes' pause and menu buttons darken with the picture under an overlay.
    json.BeginObject("button_dim");
    for (const char* name : {"b_game_pause", "b_game_menu", "b_map_pause", "b_map_menu", "b_extragame_pause",
                             "b_extragame_menu", "b_cookschool_pause", "b_cookschool_menu"}) {
        // A missing button drops its key, unlike a missing label above. With DimSwitch off the
        // value is 0 whatever DimAmount holds, as for the pause button that PauseEnter keeps
        // bright.
        if (const auto* button = dynamic_cast<const TGuiButton*>(form.GuiBase.FindControl(name)))
            json.Value(name, int(button->DimSwitch ? button->DimAmount : 0));
    }
    json.EndObject();
    json.BeginObject("console")
        .Value("enabled", form.ConsoleEnabled)
        .Value("panel_top", form.ConsolePanelTop)
        .Value("stage_closing", form.StageClosing);
    json.BeginArray("history");
    for (const std::string& line : form.ConsoleHistory) json.Value(nullptr, Cp1251ToUtf8(line));
    json.EndArray();
    json.EndObject();
}

}  // namespace tortivane
