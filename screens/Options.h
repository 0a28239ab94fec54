// The options and help pages, in their two places: the main menu's options screen
// (ssOptions) and the in-game menu, which share the settings and the help page.
#pragma once

#include <optional>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

enum class TOptionsPlace { MainMenu, GameMenu };

// The controls of one place.
struct TOptionsControls {
    const char* optionsPage;
    const char* helpPage;
    const char* musicGauge;
    const char* soundGauge;
    const char* musicUp;
    const char* musicDown;
    const char* soundUp;
    const char* soundDown;
    const char* fullScreen;
    const char* optionsTabs[2];
    const char* helpTabs[2];
    const char* nextPage;
    const char* previousPage;
    int soundDownStep;  // the in-game menu steps the sound down by 20
};

const TOptionsControls& OptionsControls(TOptionsPlace place);

inline constexpr int VolumeStep = 25;
inline constexpr int MaxVolume = 200;
inline constexpr int LastHelpPage = 5;

// Gauges, volume buttons, the full-screen box, the tabs and the page buttons as the
// settings and the help page are now.
void SetUpOptionsPage(TForm1& form, TOptionsPlace place);

extern const TStateDescriptor OptionsState;

// The help page on show in a place's help form, at its place on the screen.
void DrawHelpPage(TForm1& form, const char* helpForm, float x, float y);

// Handlers (the binding table adds guards and sounds).
void OptionsResume(TForm1& form);
void ShowOptionsTab(TForm1& form, TOptionsPlace place);
void ShowHelpTab(TForm1& form, TOptionsPlace place);
void MusicUp(TForm1& form, TOptionsPlace place);
void MusicDown(TForm1& form, TOptionsPlace place);
void SoundUp(TForm1& form, TOptionsPlace place);
void SoundDown(TForm1& form, TOptionsPlace place);
// Switches the window between full screen and windowed and plays its own sound.
void ToggleFullScreen(TForm1& form, TOptionsPlace place);
// The help page is shared: the page buttons of both places follow it.
void NextHelpPage(TForm1& form);
void PreviousHelpPage(TForm1& form);

// One click of a volume button: the new value and the enabled states it gives the up and
// down buttons (nullopt: that button stays as it was). Values are not clamped: the steps
// only stop at the thresholds, so mixed steps of 20 and 25 can end between -20 and 220.
struct TVolumeClick {
    int volume;
    std::optional<bool> upEnabled, downEnabled;
};
TVolumeClick VolumeUpClick(int volume);
TVolumeClick VolumeDownClick(int volume, int step);

}  // namespace tortivane
