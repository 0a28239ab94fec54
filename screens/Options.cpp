/*
 * Keeps the options and help pages in step with the settings, for the main menu's screen and the
 * in-game menu alike. A TOptionsPlace picks a table of control names, and the same handlers work
 * on whichever table they get. A volume click is first worked out as a plain TVolumeClick and then
 * applied to the setting, the two buttons and the gauge together. The help page number is shared,
 * so turning a page updates the page buttons of both tables.
 */
#include "screens/Options.h"

#include "gui/GuiButton.h"
#include "gui/GuiGauge.h"
#include "screens/MainMenu.h"
#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "screens/ScreenNames.h"
#include "shell/save/Config.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

// The values are positional and must follow the member order of TOptionsControls; two swapped
// names would still compile and drive the wrong control. Each tab has two names because the
// options form and the help form each carry their own copy of both tabs.
const TOptionsControls MainMenuControls{
    "scr_options_options",
    "scr_options_help",
    "g_options_options_musicvolume",
    "g_options_options_soundsvolume",
    "b_options_options_musicmax",
    "b_options_options_musicmin",
    "b_options_options_soundsmax",
    "b_options_options_soundsmin",
    "b_options_options_fullscreen",
    {"b_options_options_options", "b_options_help_options"},
    {"b_options_options_help", "b_options_help_help"},
    "b_options_help_next",
    "b_options_help_previous",
    VolumeStep,
};

// Here the sound goes up by 25 but down by 20, so the two clicks do not cancel out: from 100, up
// gives 125 and down then gives 105.
const TOptionsControls GameMenuControls{
    "scr_gamemenu_options",
    "scr_gamemenu_help",
    "g_gamemenu_options_musicvolume",
    "g_gamemenu_options_soundsvolume",
    "b_gamemenu_options_musicmax",
    "b_gamemenu_options_musicmin",
    "b_gamemenu_options_soundsmax",
    "b_gamemenu_options_soundsmin",
    "b_gamemenu_options_fullscreen",
    {"b_gamemenu_options_options", "b_gamemenu_help_options"},
    {"b_gamemenu_options_help", "b_gamemenu_help_help"},
    "b_gamemenu_help_next",
    "b_gamemenu_help_previous",
    20,
};

void SetGauge(TForm1& form, const char* name, int value) {
    if (TGuiGauge* gauge = FindGauge(form, name)) gauge->Theta = value;
}

// An empty optional leaves its button alone, which is how a click at the limit avoids touching the
// opposite button.
void ApplyVolumeClick(TForm1& form, const TVolumeClick& click, const char* up, const char* down) {
    if (click.upEnabled) SetControlEnabled(form, up, *click.upEnabled);
    if (click.downEnabled) SetControlEnabled(form, down, *click.downEnabled);
}

// Sets the copies on both forms, so the tabs already look right when the other form is shown.
void SetTabLooks(TForm1& form, const TOptionsControls& c, bool optionsOnShow) {
    for (const char* tab : c.optionsTabs)
        SetGlyphLook(form, tab, optionsOnShow ? TGlyphLook::TabOnShow : TGlyphLook::TabNotOnShow);
    for (const char* tab : c.helpTabs)
        SetGlyphLook(form, tab, optionsOnShow ? TGlyphLook::TabNotOnShow : TGlyphLook::TabOnShow);
}

void SetFullScreenLook(TForm1& form, const TOptionsControls& c) {
    SetGlyphLook(form, c.fullScreen, form.Device.windowed ? TGlyphLook::Clear : TGlyphLook::Ticked);
}

// Both places' page buttons, since the help page is shared.
void SetPageButtons(TForm1& form, const char* TOptionsControls::*button, bool visible) {
    // The pointer to member picks the same field from each table: nextPage reaches
    // b_options_help_next and b_gamemenu_help_next.
    SetControlVisible(form, MainMenuControls.*button, visible);
    SetControlVisible(form, GameMenuControls.*button, visible);
}

}  // namespace

const TOptionsControls& OptionsControls(TOptionsPlace place) {
    return place == TOptionsPlace::MainMenu ? MainMenuControls : GameMenuControls;
}

// At 175 the step gives 200: both buttons are first enabled, then the check below turns the up
// button off. At 200 the volume stays, up is disabled and down is left as it was.
TVolumeClick VolumeUpClick(int volume) {
    TVolumeClick click{volume, std::nullopt, std::nullopt};
    if (click.volume < MaxVolume) {
        click.volume += VolumeStep;
        click.upEnabled = click.downEnabled = true;
    }
    // Runs after the step and must stay there, since it overrides the true set above. It uses >=
    // because uneven steps can pass the limit: 190 becomes 215.
    if (click.volume >= MaxVolume) click.upEnabled = false;
    return click;
}

// Mirrors VolumeUpClick with a step chosen by the caller. From 10 with a step of 20 the result is
// -10, and the down button goes off.
TVolumeClick VolumeDownClick(int volume, int step) {
    TVolumeClick click{volume, std::nullopt, std::nullopt};
    if (click.volume > 0) {
        click.volume -= step;
        click.upEnabled = click.downEnabled = true;
    }
    if (click.volume <= 0) click.downEnabled = false;
    return click;
}

// Brings every control of one place up to date but shows no form; the caller does that. The tabs
// are set as for the options page, so the options form should be the one on show.
void SetUpOptionsPage(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    const TGlobalSettings& s = form.Settings;
    SetGauge(form, c.musicGauge, s.musicVolume);
    SetGauge(form, c.soundGauge, s.soundVolume);
    SetControlEnabled(form, c.musicUp, s.musicVolume < MaxVolume);
    SetControlEnabled(form, c.musicDown, s.musicVolume > 0);
    SetControlEnabled(form, c.soundUp, s.soundVolume < MaxVolume);
    SetControlEnabled(form, c.soundDown, s.soundVolume > 0);
    SetFullScreenLook(form, c);
    SetTabLooks(form, c, true);
    // The page number outlives a visit, so the page buttons are worked out again: page 0 hides the
    // previous button and page 5 the next one.
    SetControlVisible(form, c.nextPage, form.HelpPage != LastHelpPage);
    SetControlVisible(form, c.previousPage, form.HelpPage != 0);
}

// --- the options screen of the main menu ----------------------------------------------------

void OptionsEnter(TForm1& form) {
    form.ScreenState = ssOptions;
    ShowScreenForm(form, names::OptionsForm);
    ShowScreenForm(form, MainMenuControls.optionsPage);
    SetUpOptionsPage(form, TOptionsPlace::MainMenu);
}

void OptionsUpdate(TForm1& form) {
    if (KeyWasReleased(form, VK_ESCAPE)) {
        form.Sound.PlaySound("check");
        RunScreenBinding(form, "b_options_resume");
    }
    // After Escape has resumed the main menu, this frame already runs with the menu as the current
    // state.
    MenuFrame(form, TPoll::Yes);
}

void OptionsLeave(TForm1& form) {
    form.ScreenState = ssNone;
    HideScreenForm(form, names::OptionsForm);
    HideScreenForm(form, MainMenuControls.helpPage);
    // The volume and full-screen handlers change the settings in memory only; this write on the
    // way out stores them.
    WriteConfig(form);
}

void OptionsResume(TForm1& form) {
    form.LeaveState(ssOptions);
    form.EnterState(ssMainMenu);
}

// Pages count from 0 and images from 1, so page 0 draws helpscreen1 and page 5 draws helpscreen6.
// Nothing is drawn while the help form is hidden.
void DrawHelpPage(TForm1& form, const char* helpForm, float x, float y) {
    if (ControlOnShow(form, helpForm)) form.DrawImageAt("helpscreen" + std::to_string(form.HelpPage + 1), x, y);
}

namespace {

void DrawMainMenuHelpPage(TForm1& form) { DrawHelpPage(form, MainMenuControls.helpPage, 277, 233); }

using enum TRenderBlock;
// The help picture comes after Gui so that it lies over its form, and before Cursor and Fades so
// that both still cover it.
constexpr TRenderStep OptionsRecipe[] = {
    DrawMenuBackground, Purge, Draw, Move, Gui, PUpdate, Particles, DrawMainMenuHelpPage, Cursor, Fades,
};

}  // namespace

constexpr TStateDescriptor OptionsState{
    .state = ssOptions,
    .enter = OptionsEnter,
    .update = OptionsUpdate,
    .leave = OptionsLeave,
    .render = OptionsRecipe,
    .closeQuery = AskToLeaveGame,
};

// --- handlers shared by both places ----------------------------------------------------------

void ShowOptionsTab(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    ShowScreenForm(form, c.optionsPage);
    HideScreenForm(form, c.helpPage);
    SetTabLooks(form, c, true);
}

void ShowHelpTab(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    ShowScreenForm(form, c.helpPage);
    HideScreenForm(form, c.optionsPage);
    SetTabLooks(form, c, false);
}

namespace {

// One volume step: the new value, the two buttons' states and the gauge.
void ApplyVolumeStep(TForm1& form, int& volume, const TVolumeClick& click, const char* up, const char* down,
                     const char* gauge) {
    // The parameter refers to the field in form.Settings, so this assignment is what changes the
    // setting. The click was computed from the old value beforehand and holds its own copy.
    volume = click.volume;
    ApplyVolumeClick(form, click, up, down);
    SetGauge(form, gauge, volume);
}

}  // namespace

void MusicUp(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    int& volume = form.Settings.musicVolume;
    ApplyVolumeStep(form, volume, VolumeUpClick(volume), c.musicUp, c.musicDown, c.musicGauge);
    // Music that is already playing does not pick up the setting by itself, so its channels are
    // set at once.
    form.Sound.SetMusicChannelsVolume(volume);
}

void MusicDown(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    int& volume = form.Settings.musicVolume;
    ApplyVolumeStep(form, volume, VolumeDownClick(volume, VolumeStep), c.musicUp, c.musicDown, c.musicGauge);
    form.Sound.SetMusicChannelsVolume(volume);
}

// Effects take the sound volume as they start, so the click's own sound already has it.
void SoundUp(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    int& volume = form.Settings.soundVolume;
    ApplyVolumeStep(form, volume, VolumeUpClick(volume), c.soundUp, c.soundDown, c.soundGauge);
}

void SoundDown(TForm1& form, TOptionsPlace place) {
    const TOptionsControls& c = OptionsControls(place);
    int& volume = form.Settings.soundVolume;
    // The step depends on the place: 25 in the main menu, 20 in the in-game menu. There 25 goes to
    // 5 and then to -15, where the down button turns off; one step up from -15 gives 10.
    ApplyVolumeStep(form, volume, VolumeDownClick(volume, c.soundDownStep), c.soundUp, c.soundDown, c.soundGauge);
}

// The device flag is flipped first, and the window mode, the sound, the stored setting and the
// tick all follow from it. The setting is its opposite: windowed true stores fullScreen false.
void ToggleFullScreen(TForm1& form, TOptionsPlace place) {
    // The device centres a window it makes windowed (800 x 600 client area).
    form.Device.windowed = !form.Device.windowed;
    form.Device.ApplyWindowMode();
    form.Sound.PlaySound(form.Device.windowed ? "delgalka" : "setgalka");
    form.Settings.fullScreen = !form.Device.windowed;
    SetFullScreenLook(form, OptionsControls(place));
}

// The guard keeps the page within 0..LastHelpPage even if the button is still clickable. From page
// 4 the step reaches 5, shows the previous button and hides the next one in both places.
void NextHelpPage(TForm1& form) {
    if (form.HelpPage >= LastHelpPage) return;
    ++form.HelpPage;
    SetPageButtons(form, &TOptionsControls::previousPage, true);
    if (form.HelpPage == LastHelpPage) SetPageButtons(form, &TOptionsControls::nextPage, false);
}

void PreviousHelpPage(TForm1& form) {
    if (form.HelpPage <= 0) return;
    --form.HelpPage;
    // After a step back there is a later page in any case, so the next button needs no test.
    SetPageButtons(form, &TOptionsControls::nextPage, true);
    if (form.HelpPage == 0) SetPageButtons(form, &TOptionsControls::previousPage, false);
}

}  // namespace tortivane
