#include "shell/Form1.h"

#include <algorithm>
#include <iostream>
#include <utility>

#include "shell/save/Config.h"
#include "shell/util/PathResolver.h"
#include "shell/save/SaveFolder.h"
#include "shell/edition/EditionChoice.h"
#include "shell/formats/TextEncoding.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Clipboard.h"
#include "shell/platform/Platform.h"

namespace tortivane {

TForm1::TForm1(TClock& clockRef, const TStartOptions& startOptions, TComposition composition)
    : clock(clockRef), options(startOptions), Composition(std::move(composition)) {
    Device.headless = options.headless;
    Device.onInitialize = [this](bool& success) { DeviceInitialize(success); };
    Device.onRender = [this] { DeviceRender(); };
    Sound.UseSettings(Settings);
    Timer.SetMaxFps(NormalFrameCap);
    Timer.onTimer = [this] { TimerTimer(); };
    GameTimer.onTimer = [this] { GameTimerTimer(); };
    TotalTimer.onTimer = [this] { TotalTimerTimer(); };
    Archive.SetFileName("Data\\data.fgg");
    Archive2.SetFileName("Data\\gdata.fgg");
    Archive3.SetFileName("Data\\data1.fgg");
    // The GUI draws with the device's canvas and the collections, and reads the game's
    // fade, name characters, bindable keys and the clipboard.
    GuiBase.SetCanvas(&Device.Canvas());
    GuiBase.SetImages(&Images);
    GuiBase.SetFonts(&Fonts);
    GuiBase.SetNameChars(&NameChars);
    GuiBase.SetBindableKeys(&BindableKeys);
    GuiBase.SetFadeTest([this] { return Fade.Running(); });
    GuiBase.SetClipboard(ClipboardText);
}

TForm1::~TForm1() { FormDestroy(); }

bool TForm1::FormCreate() {
    // 1. Random numbers from the clock, unless the run is seeded.
    Random.Seed(options.seeded ? options.seed : uint32_t(RealTicksMs() * 2654435761u));
    // 2. The edition.
    VersionParams.Apply(ReadGameSettingsIni("data/game_settings.ini"));
    VersionParams.FillTexts();
    //    Each edition keeps the player's files in a folder of its own.
    SetEditionFolderName(EditionCode(VersionParams.Language));
    // 3. Process priority: raising it needs privileges on this platform; the game does
    //    not need it, and a failure would be ignored anyway.
    // 4. Music fade.
    Sound.fadeLevel = 0;
    Sound.fadeTarget = 100;
    Sound.fadeSpeed = 50;
    // 5. Caption.
    Device.caption = VersionParams.Caption;
    // 6. Name characters.
    NameChars = NameCharSet(VersionParams.Language);
    // 7. Keyboard.
    Keyboard.Initialize();
    // 8. Display modes.
    DisplayModes = BuildDisplayModeList(EnumerateDisplayModes());
    // 9. Bindable keys.
    BindableKeys.Fill();
    // 10. Settings at their start values; the score counter holds 0.
    Settings = TGlobalSettings{};
    if (options.startWindowed) Settings.fullScreen = false;
    ScoreCounter = EncodeCounter(0);
    // 11. Highscores at their defaults.
    ResetHighscores(Highscores, VersionParams.DefaultPlayerName, Random);
    // 12. Control keys and their copy.
    Settings.controlKeys = {39, 37, 32, 38};
    DefaultControlKeys = Settings.controlKeys;
    // 13. Config.cfg, which may overwrite everything above.
    ReadConfig(*this);
    // 14. The sound device; without one the game is silent. 15. The streams.
    Sound.Start(OpenAudioOutput());
    Sound.OpenSounds();
    // 16. Display mode.
    SelectedMode = SelectDisplayModeIndex(DisplayModes);
    // 17. Screen file. 18. Button bindings and the edition's captions.
    GuiBase.LoadFromFile("Data\\gfx.fgg");
    if (Composition.bindScreens) Composition.bindScreens(*this);
    if (Composition.applyCaptions) Composition.applyCaptions(*this);
    // 19. Control keys leave the bindable sets.
    for (const uint8_t key : Settings.controlKeys) BindableKeys.RemoveControlKey(key);
    // 20. Device.
    if (!DeviceSetup()) {
        FatalError("Failed to initialize device!");
        return false;
    }
    // 21. Sprites.
    SpriteEngine = std::make_unique<TSpriteEngine>(Images, Device.Canvas());
    // 22. Current player name.
    Settings.currentPlayerName = CurrentPlayer().name;
    // 23. The game draws its own cursor.
    Device.ShowSystemCursor(false);
    // 24. Preloading not finished. 25. Console history and pending action cleared.
    PreloadingFinished = false;
    ConsoleHistory = {};
    ConsolePendingAction = -1;  // none: 0 would be "stage complete"
    // 26. The console is enabled by the presence of console.ini, beside the game or in the
    //     player's own folder (where a write-protected game folder leaves them to put it).
    ConsoleEnabled = GameFileExists("console.ini") || UserDataFileExists("console.ini");
    TotalTimer.SetEnabled(true, clock.NowMs());
    // 27.
    EnterState(ssSplash);
    return true;
}

bool TForm1::DeviceSetup() {
    if (SelectedMode >= int(DisplayModes.size())) SelectedMode = 0;
    const TDisplayMode mode = DeviceModeFor(DisplayModes, SelectedMode);
    Device.width = mode.width;
    Device.height = mode.height;
    Device.windowed = !Settings.fullScreen || options.forceWindowed;
    Device.Canvas().antialias = Settings.antialias;
    Device.vsync = Settings.vsync;
    if (Device.Initialized()) {
        Device.ApplyWindowMode();
        return true;
    }
    return Device.Initialize();
}

void TForm1::DeviceInitialize(bool& success) {
    Archive3.SetFileName(ResolveGamePath("Data\\data1.fgg"));
    const bool opened = Archive3.Open();
    const bool images = opened && Images.LoadFromArchive(Archive3);
    const bool fonts = opened && Fonts.LoadFromArchive(Archive3);
    success = images && fonts;
    Timer.enabled = success;
    Archive3.SetFileName("Data\\data1.fgg");
}

void TForm1::ReportSaveFailure(int error, const std::string& detail, bool ownFolder) {
    std::cerr << "progress not saved: " << detail << '\n';
    if (SaveFailureShown || EndSignal != 0 || terminated_) return;
    SaveFailureShown = true;
    if (Composition.showSaveError) ErrorBoxes.push_back(Composition.showSaveError(*this, error, ownFolder));
}

void TForm1::KeepEverything() {
    if (Composition.keepCampaign) Composition.keepCampaign(*this);
    WriteConfig(*this);
}

void TForm1::LeaveOnSignal(int signal) {
    EndSignal = signal;
    std::cerr << "leaving on signal " << signal << " from " << ScreenStateName(ScreenState) << '\n';
    KeepEverything();
    Sound.Release();
    Terminate();
}

void TForm1::FatalError(const std::string& text) {
    FatalEnding = true;
    ErrorBoxes.push_back(text);
    ShowErrorBox(VersionParams.Caption, text, options.headless);
    ScreenState = ssExitPromo;
    Terminate();
}

void TForm1::OpenThroughShell(const std::string& target, const std::string& params) {
    ShellOpened.push_back(params.empty() ? target : target + " " + params);
    if (options.headless) return;
    const std::string path = ResolveGamePath(target);
    if (params.empty()) ShellOpen(path);
    else StartProgram(path, {params});
}

void TForm1::OverlayButtonClicked(const std::string& name) { SeamCalls.push_back("overlay: " + name); }

void TForm1::OpenAddressThroughShell(const std::string& address) {
    ShellOpened.push_back(address);
    if (!options.headless) ShellOpen(address);
}

void TForm1::Close() {
    bool canClose = false;
    FormCloseQuery(canClose);
    if (canClose) {
        Images.Clear();
        Terminate();
    }
}

void TForm1::FormCloseQuery(bool& canClose) {
    canClose = false;
    if (const auto query = Descriptor(ScreenState).closeQuery) query(*this, canClose);
}

void TForm1::FormDestroy() {
    PreloadWork.Join();
    ImageLoader.Join();
    ShareScreen.reset();
    ParticleManager.reset();
    SpriteEngine.reset();
    Sound.Release();
    Images.Clear();
    Fonts.Clear();
    Device.Finalize();
}

// --- window events --------------------------------------------------------------------------

// Each window event reaches the game's own handling first, then the GUI.
void TForm1::OnKeyDown(uint8_t key) {
    KeyHeld[key] = 1;
    GuiBase.KeyDown(key, shift);
}

void TForm1::OnKeyUp(uint8_t key) {
    KeyHeld[key] = 0;
    KeyReleased[key] = 1;
    GuiBase.KeyUp(key, shift);
}

void TForm1::OnKeyPress(uint8_t ch) { GuiBase.KeyPress(ch); }

void TForm1::OnMouseMove(int x, int y) {
    MouseX = x;
    MouseY = y;
    GuiBase.MouseMove(shift, x, y);
}

void TForm1::OnMouseDown(TMouseButton button, int x, int y) {
    MouseX = x;
    MouseY = y;
    if (const auto down = Descriptor(ScreenState).mouseDown) down(*this, button, x, y);
    GuiBase.MouseDown(button, shift, x, y);
}

void TForm1::OnMouseUp(TMouseButton button, int x, int y) {
    MouseX = x;
    MouseY = y;
    if (const auto up = Descriptor(ScreenState).mouseUp) up(*this, button, x, y);
    GuiBase.MouseUp(button, shift, x, y);
}

void TForm1::OnClick() { GuiBase.Click(); }
void TForm1::OnDblClick() { GuiBase.DblClick(); }

void TForm1::PauseForFocusLoss() {
    if (!IsPlayMode(ScreenState)) return;
    // The pause does nothing while a fade runs and would never see it end (the mode's
    // transition would be lost with it): during a fade only the sounds stop.
    if (!Fade.Running()) OpenOverlay(ssPause);
    Sound.StopAllSounds();
}

void TForm1::OnActivate(bool active) {
    if (!Device.Initialized()) return;
    active_ = active;
    Timer.enabled = active;
    LastTick = 0;
    if (active) {
        Timer.ResetRate(clock.NowMs());
        Sound.ResumeMusic();
    } else {
        PauseForFocusLoss();
        Sound.SuspendMusic();
    }
}

void TForm1::OnMinimize() {
    PauseForFocusLoss();
    Sound.SuspendMusic();
}

void TForm1::OnRestore() { Sound.ResumeMusic(); }

void TForm1::OnCloseRequest() { Close(); }

}  // namespace tortivane
