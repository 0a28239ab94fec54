#include "shell/Form1.h"

#include <algorithm>
#include <iostream>

#include "promo/ExitPromo.h"
#include "screens/EditionCaptions.h"
#include "screens/SaveErrorBox.h"
#include "screens/ScreenBindings.h"
#include "shell/Config.h"
#include "shell/PathResolver.h"
#include "shell/TextEncoding.h"
#include "shell/platform/Audio.h"
#include "shell/platform/Clipboard.h"
#include "shell/platform/Platform.h"
#include "weblinks/WebLinks.h"

namespace tortivane {

TForm1::TForm1(TClock& clockRef, const TStartOptions& startOptions) : clock(clockRef), options(startOptions) {
    Device.headless = options.headless;
    Device.onInitialize = [this](bool& success) { DeviceInitialize(success); };
    Device.onRender = [this] { DeviceRender(); };
    Sound.UseSettings(Settings);
    Timer.SetMaxFps(NormalFrameCap);
    Timer.onTimer = [this] { TimerTimer(); };
    Timer1.onTimer = [this] { Timer1Timer(); };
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
    BindScreenHandlers(*this);
    ApplyEditionCaptions(GuiBase.Root(), VersionParams.Language);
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
    Settings.currentPlayerName = Players[size_t(std::clamp(Settings.currentPlayer, 0, MaxPlayers - 1))].name;
    // 23. The game draws its own cursor.
    Device.ShowSystemCursor(false);
    // 24. Preloading not finished. 25. Console history and pending action cleared.
    PreloadingFinished = false;
    ConsoleHistory = {};
    ConsolePendingAction = 0;
    // 26. The console is enabled by the presence of console.ini.
    ConsoleEnabled = GameFileExists("console.ini");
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

void TForm1::ReportSaveFailure(int error, const std::string& detail) {
    std::cerr << "progress not saved: " << detail << '\n';
    if (SaveFailureShown || EndSignal != 0 || terminated_) return;
    SaveFailureShown = true;
    ErrorBoxes.push_back(ShowSaveErrorBox(*this, error));
}

void TForm1::LeaveOnSignal(int signal) {
    EndSignal = signal;
    std::cerr << "leaving on signal " << signal << " from " << ScreenStateName(ScreenState) << '\n';
    WriteConfig(*this);
    Sound.Release();
    Terminate();
}

void TForm1::FatalError(const std::string& text) {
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
    switch (ScreenState) {
    case ssMainMenu: case ssCredits: case ssOptions: case ssHighscores: case ssClearHighscores:
    case ssChangePlayer: case ssDeletePlayer:
        ChangeState(ssExitGameConfirm);
        break;
    case ssLevel: case ssMap: case ssExtraGame: case ssCookSchool:
        // The in-game menu opens over the mode once the overlays exist.
        break;
    case ssExitPromo:
        if (ShareScreen.Countdown == 0) {
            canClose = true;
            if (VersionParams.LaunchCompanionOnExit) OpenThroughShell("fscommand\\wgame.exe", "target=\"_blank\"");
            OpenLinkFile(*this, "play.url");
        }
        break;
    default:
        break;
    }
}

void TForm1::FormDestroy() {
    ImageLoader.Join();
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
    RouteMouseDown(button, x, y);
    GuiBase.MouseDown(button, shift, x, y);
}

void TForm1::OnMouseUp(TMouseButton button, int x, int y) {
    MouseX = x;
    MouseY = y;
    RouteMouseUp(button, x, y);
    GuiBase.MouseUp(button, shift, x, y);
}

void TForm1::OnClick() { GuiBase.Click(); }
void TForm1::OnDblClick() { GuiBase.DblClick(); }

// The play modes' own clicks (scene, map, puzzle, cook school, promo, story, hints)
// arrive with those modes; the latch rules already hold here.
void TForm1::RouteMouseDown(TMouseButton button, int, int) {
    switch (ScreenState) {
    case ssMap:
    case ssCookSchool:
        if (!Fade.Running() && !MouseLatch) MouseLatch = true;
        break;
    case ssExtraGame:
        if (!Fade.Running() && button == TMouseButton::Left && !MouseLatch) MouseLatch = true;
        break;
    case ssExitPromo:
        if (button == TMouseButton::Left) ExitPromoMouseDown(*this, MouseX, MouseY);
        break;
    default:
        break;
    }
}

void TForm1::RouteMouseUp(TMouseButton button, int, int) {
    switch (ScreenState) {
    case ssLevel: case ssMap: case ssCookSchool: case ssRecipe:
        MouseLatch = false;
        break;
    case ssExtraGame:
        if (button == TMouseButton::Left) MouseLatch = false;
        break;
    default:
        break;
    }
}

void TForm1::PauseForFocusLoss() {
    if (IsPlayMode(ScreenState)) {
        PauseReturnState = ScreenState;
        EnterState(ssPause);
        Sound.StopAllSounds();
    }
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
