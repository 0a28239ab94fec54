// TForm1: the main window. It owns every long-lived object of the game for the whole run
// (device, collections, archives, GUI, sprites, particles, sound, timers, edition) and the
// game state that screens and play modes share.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gui/GuiBase.h"
#include "particles/XParticles.h"
#include "shell/edition/Locations.h"
#include "shell/formats/Archive.h"
#include "shell/video/AsphyreSprite.h"
#include "shell/Clock.h"
#include "shell/Composition.h"
#include "shell/video/DisplayModes.h"
#include "shell/ImageLoader.h"
#include "shell/input/KeySets.h"
#include "shell/util/Random.h"
#include "shell/ScreenState.h"
#include "shell/save/PlayerRecords.h"
#include "shell/save/ComfortSettings.h"
#include "shell/save/SaveNotice.h"
#include "shell/save/Settings.h"
#include "shell/audio/Sound.h"
#include "shell/Timers.h"
#include "shell/edition/VersionParams.h"
#include "shell/platform/BackgroundJob.h"
#include "shell/platform/Device.h"
#include "shell/platform/Fonts.h"
#include "shell/platform/Images.h"
#include "shell/platform/Keyboard.h"
#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TShareScreen;
class TLevelMap;
class TMapLoader;
class TBMap;
class TBAdvice;
class TPanel;
class TCooker;
class TCookSchool;
class TRenovation;

struct TStartOptions {
    bool headless = false;
    bool forceWindowed = false;
    bool startWindowed = false;  // full screen starts off; a choice saved in Config.cfg still wins
    bool seeded = false;
    uint32_t seed = 0;
    bool installed = false;  // an installed game: the player's files never go beside it
};

struct TFadeState {
    bool fadeIn = false, fadeOut = false;
    double fadeInSpeed = 0, fadeOutSpeed = 0;
    double total = 0, timer = 0;
    bool Running() const { return fadeIn || fadeOut; }
};

// The breathing light of the buildings that can be entered (the map and the renovation).
struct TMapPulse {
    int value = 0;
    int direction = 1;  // 1 going up, -1 going down
    int speed = 100;    // per second
    int lower = 30, upper = 150;
};

struct TLevelClock {
    int minutes = 0, seconds = 0;
    bool stopped = false;
    int wrongClicks = 0;
};

// Three quick wrong clicks run the level clock down by 30 seconds, one second a step.
struct TPenalty {
    bool running = false;
    int targetMinutes = 0, targetSeconds = 0;
    double accumulator = 0;
};

// Where an update step polls the keyboard device: before its frame or after it.
enum class TKeyPoll { None, BeforeFrame, AfterFrame };

// The hint kind of a state that has no clock hint; every real kind is 0 or more.
constexpr int NoHint = -1;

class TForm1 : public TWindowEvents {
public:
    // `composition` brings the states, screens and parts above the shell (see
    // Composition.h); without one every state runs the common steps.
    TForm1(TClock& clock, const TStartOptions& options, TComposition composition = {});
    ~TForm1() override;

    // --- life cycle -------------------------------------------------------------------
    // The start-up sequence; ends by entering ssSplash. False on a fatal failure (the
    // error box has been shown and the application is terminating).
    bool FormCreate();
    void FormCloseQuery(bool& canClose);
    // Asks the window to close; it closes only when the close query allows it.
    void Close();
    bool Terminated() const { return terminated_; }
    void Terminate() { terminated_ = true; }
    // The session ends (an end signal): Config.cfg is written as leaving the game writes
    // it, the sound stops and the program ends, from whatever state, without the exit
    // screen.
    void LeaveOnSignal(int signal);
    // An end signal that came since the last frame is acted on now (LeaveOnSignal); true
    // when one did. Every frame starts with it; so does any wait outside the frames.
    bool HandleEndSignal();
    // Before an end that no screen leads to (a signal, the console's EXIT, the autoplay's
    // end, a level that cannot be loaded): the campaign's progress (Composition.keepCampaign),
    // then Config.cfg.
    void KeepEverything();
    void FormDestroy();

    // --- the frame loop ---------------------------------------------------------------
    // Fires every due timer and, when due, the frame tick (virtual runs ignore the cap).
    void ProcessTimers(bool ignoreFrameCap);
    void TimerTimer();
    void GameTimerTimer();
    void TotalTimerTimer();
    // The hint the clock shows at two minutes left and at the end, by play mode; NoHint
    // in every other state.
    static int TwoMinutesHintKind(uint8_t state);
    static int TimeUpHintKind(uint8_t state);
    void ShowClockHint(int kind);
    // Opens the hint pop-up of that kind over the current play mode (the composition's
    // showHint); every kind shown is kept in HintsShown for the test driver.
    void ShowHint(int kind);

    // --- the state machine ------------------------------------------------------------
    // The three steps of a state, through its descriptor (value modulo 128).
    void EnterState(uint8_t state);
    void UpdateState(uint8_t state);
    void LeaveState(uint8_t state);
    // A real change of screen or mode: leave the current state, enter the next.
    void ChangeState(uint8_t next);
    // Lays an overlay (pause, in-game menu, hint pop-up, recipe book, console) over the
    // current play mode: the mode is not left, and it is remembered, also as the state
    // under the pause or the in-game menu. An overlay opened over another keeps the mode
    // found under the first.
    void OpenOverlay(uint8_t overlay);
    // Back to the remembered play mode without its enter step; false, and nothing
    // changes, when no play mode is under the overlay.
    bool ReturnToMode();
    const TStateDescriptor& Descriptor(uint8_t state) const { return Composition.states.Of(state); }

    // --- the mode loader --------------------------------------------------------------
    // Swaps to a play mode by name ("level" + package, "map", "extragame2",
    // "cookschool"): ssLoading, then the mode's package on the loader thread; the
    // loading state enters the mode once the package is in.
    void RequestMode(const std::string& modeName);
    // The state a mode name leads to; -1 for a name that is no mode.
    static int ModeState(const std::string& modeName);

    // --- frame building blocks ----------------------------------------------------------
    void DeviceRender();
    void RenderAndPresent();  // clear to black, render event, present
    // An update step's frame: the keyboard polled where `poll` says, the frame rendered by
    // the state's recipe, the GUI updated (unless `updateGui` is false), presented.
    void StateFrame(TKeyPoll poll = TKeyPoll::None, bool updateGui = true);
    void RenderRecipe(TRenderRecipe recipe);
    void RenderStep(TRenderBlock block);
    void StartFade(bool fadeOut, bool fadeIn, double total, double fadeInSpeed, double fadeOutSpeed);
    void DrawDarkOverlay(int alpha);
    void FadeInStep();
    void FadeOutStep();
    void DrawImageCentred(const std::string& name);
    void DrawImageAt(const std::string& name, float x, float y);

    // --- resources ------------------------------------------------------------------------
    // Starts the background loader on an archive in the folder "data" beside the program.
    void StartPackageLoad(const std::string& archiveName);
    void UnloadPackage();
    // Kills every sprite but the cursor and unloads the mode package; waits for a running
    // load first, so no image of it can land after the unload.
    void ClearModeObjects();
    void LoadModePackage(const std::string& modeName);
    // The program folder that mode packages are loaded from (the game folder in test runs).
    std::string packageFolder;

    // --- window events (TWindowEvents) -----------------------------------------------------
    void OnKeyDown(uint8_t virtualKey) override;
    void OnKeyUp(uint8_t virtualKey) override;
    void OnKeyPress(uint8_t ch) override;
    void OnMouseMove(int x, int y) override;
    void OnMouseDown(TMouseButton button, int x, int y) override;
    void OnMouseUp(TMouseButton button, int x, int y) override;
    void OnClick() override;
    void OnDblClick() override;
    void OnActivate(bool active) override;
    void OnMinimize() override;
    void OnRestore() override;
    void OnCloseRequest() override;

    // Opens a file of the game folder through the desktop or, with parameters, starts the
    // program it names with them (the companion); recorded instead in headless runs.
    void OpenThroughShell(const std::string& target, const std::string& params = {});
    // The same for an address, which is handed over as it stands.
    void OpenAddressThroughShell(const std::string& address);
    // A fatal error: the box, then the program ends through ssExitPromo.
    void FatalError(const std::string& text);
    // Set on the fatal paths: the exit promo screen then has nothing to wait for.
    bool FatalEnding = false;
    // A level's package or description file could not be read: the "Failed to load
    // level!" box with the reason on its second line, then the program ends the same way.
    void LevelLoadFailed(const std::string& reason);
    // A save that failed: the reason goes to standard error, and the player is told once
    // (until a save succeeds again) with the game's own box. `ownFolder`: the save went to
    // the player's own folder because the game folder cannot be written either.
    void ReportSaveFailure(int error, const std::string& detail, bool ownFolder = false);
    // The in-game overlays' buttons hand their clicks here until the overlays exist; the
    // name is kept in SeamCalls.
    void OverlayButtonClicked(const std::string& name);

    // --- components -------------------------------------------------------------------------
    TClock& clock;
    TStartOptions options;
    TComposition Composition;
    TAsphyreDevice Device;
    TAsphyreTimer Timer;
    TAsphyreImages Images;
    TAsphyreFonts Fonts;
    TASDb Archive, Archive2, Archive3;
    TGuiBase GuiBase;
    TAsphyreKeyboard Keyboard;
    TSystemTimer Timer1{100, false};  // the promo countdown; the exit promo screen sets its action
    TSystemTimer GameTimer{1000, false};
    TSystemTimer TotalTimer{1000, true};
    std::unique_ptr<TSpriteEngine> SpriteEngine;
    std::unique_ptr<TXParticleManager> ParticleManager;
    TVersionParams VersionParams;
    TSoundSystem Sound;
    TImageLoader ImageLoader;
    TRandom Random;

    // --- game state --------------------------------------------------------------------------
    uint8_t ScreenState = 0;
    uint8_t PauseReturnState = 0;
    uint8_t GameMenuReturnState = 0;
    uint8_t ModeUnderOverlay = 0;  // the play mode the overlay on show returns to
    float Delta = 0;
    uint64_t LastTick = 0;
    std::array<uint8_t, 256> KeyHeld{};
    std::array<uint8_t, 256> KeyReleased{};
    bool MouseLatch = false;
    // A play mode's press takes the latch, unless a fade runs or an earlier press holds it;
    // true when this press may act.
    bool TakeMouseLatch() {
        if (Fade.Running() || MouseLatch) return false;
        MouseLatch = true;
        return true;
    }
    int MouseX = 0, MouseY = 0;
    TFadeState Fade;
    double OverlayAlpha = 0;
    TLevelClock LevelClock;
    double StageTimer = 0;
    double EndTimer = 0;             // the end of the game: 140 (14 s) hands over to the score
    // The stage-complete panel after OK: the narrator sinks for this long before the map.
    bool StageClosing = false;
    double StageClosingDelay = 0;
    int SplashDelay = 0;
    TSpriteHandle SplashSprite;
    TSpriteHandle CursorSprite;
    TOwnedPart<TShareScreen> ShareScreen{nullptr, nullptr};  // the exit promo screen, from the end of preloading
    int LevelNumber = 0;
    double AmbientTimer = 0;
    int HelpPage = 0;
    int HowToPlayPage = 0;
    int RenovationLevel = 0;         // 0..14, picks the renovation package
    int StoryPage = 0;               // only the story's next button counts it
    uint8_t WorldTableType = 0;      // the world table b_highscore_view opens
    uint8_t GameDifficulty = 0;      // 0 easy, 1 medium, 2 hard
    int CurrentLevelIndex = 0;       // the campaign's level, 0..14 (-1 before the first)
    TLocationsInfo LocationsInfo;    // the level catalogue, built when preloading ends
    std::array<TSceneState, SceneSlotCount> SceneStates{};  // the scenes of the current level
    double FirstHintTimer = 0;       // a scene's first hint shows at 30

    // --- hidden-object play: the scene visit, its clock and panel ---------------------------
    int CurrentSceneIndex = 0;       // 0..2 a scene of the level, 98 the cook school, 99 the renovation
    int ChosenPlaceValue = 0;        // what the map's chosen building opens
    int PendingAction = 0;           // what the end of a play mode's fade-out does
    int ElementsLeft = 0;            // elements the level still needs
    bool SceneComplete = false;
    bool LevelComplete = false;
    TPenalty Penalty;
    uint32_t ClockColour = 0xFFADF8FF;
    double BlinkTimer = 0;
    double AdviceHintTimer = 0;      // 200 (20 s without a find) opens the advice hint
    double TicketHintTimer = 0;
    int HintKind = 0;                // the hint pop-up on show
    int OverlayPhase = 0;            // 0 steady, 1 darkening, 2 brightening
    int HintPulse = 0, HintPulseDirection = 1;  // the pulse of "press any key"
    std::array<TXParticleHandle, 3> HintClouds;  // what a hint points at
    // The narrator on show (hint pop-ups, story, stage complete) and whether it has gone.
    TSpriteHandleOf<TCooker> Narrator;
    bool NarratorGone = false;
    bool HintAnswered = false;       // answering again before the pop-up closes changes nothing
    // The scene being played and the panel's sprites; the play modes make and free them.
    TOwnedPart<TLevelMap> LevelMap{nullptr, nullptr};
    TSpriteHandleOf<TPanel> Panel;
    TSpriteHandleOf<TBMap> MapButton;
    TSpriteHandleOf<TBAdvice> AdviceButton;
    // The town map's file while the map is on show, and the pulse of its open buildings.
    TOwnedPart<TMapLoader> TownMap{nullptr, nullptr};
    TMapPulse MapPulse;
    // The cook school while it is on show; the cake-made flag of its visit, and the cake
    // and page the recipe book shows.
    TOwnedPart<TCookSchool> CookSchool{nullptr, nullptr};
    bool CookSchoolCakeMade = false;
    int RecipeGroup = 0;
    int RecipePage = 0;
    // The renovation puzzle while it is on show, and its phase: 0 playing, 1 every tile
    // placed, 2 the finished picture flying, 3 waiting after the flight, 4 done.
    TOwnedPart<TRenovation> Renovation{nullptr, nullptr};
    int PuzzleState = 0;

    TGlobalSettings Settings;
    THighscoreTable Highscores;
    TPlayerRecords Players;
    // The current player's way of playing (Comfort.ini), and what its features show now.
    TComfortSettings Comfort;
    TComfortState ComfortNow;
    // The record of the current player (the first while the setting is out of range).
    TPlayerRecord& CurrentPlayer() { return Players[size_t(std::clamp(Settings.currentPlayer, 0, MaxPlayers - 1))]; }
    const TPlayerRecord& CurrentPlayer() const {
        return Players[size_t(std::clamp(Settings.currentPlayer, 0, MaxPlayers - 1))];
    }
    std::array<uint8_t, 4> DefaultControlKeys{39, 37, 32, 38};
    TCharSet NameChars;
    TBindableKeys BindableKeys;
    std::vector<TDisplayModeEntry> DisplayModes;
    int SelectedMode = 1;
    std::string ScoreCounter;  // encoded
    std::string LivesCounter;  // encoded
    bool ConsoleEnabled = false;
    std::array<std::string, 5> ConsoleHistory;
    int ConsolePendingAction = -1;
    double ConsoleSlide = -1;       // the panel's slide timer, -1 until first opened
    double ConsolePanelTop = -160;
    bool SkipExitPromo = false;     // the console's "EXIT" leaves without the promo screen

    // Loader and preloading.
    std::string LoaderStage;
    bool PreloadingFinished = false;
    int BaseImageCount = 0;
    // The fonts and the promo screen are decoded on a thread of their own at the end of
    // preloading, while the loading screen keeps drawing; the fonts wait here.
    TAsphyreFonts PreloadedFonts;
    TBackgroundJob PreloadWork;

    // Config.cfg's bytes as read at start-up (empty without one).
    std::string ConfigAsRead;
    // Config.cfg's bytes after a damaged read, kept beside it before the first save, and the
    // backup that keeps them once made.
    std::string DamagedConfig;
    bool DamagedConfigPending = false;
    std::string DamagedConfigKeptAs;
    // Why nothing may be saved (a file that could not be read nor moved aside); empty when
    // saving is fine.
    std::string SaveBlocked;
    // What the player is told of a saved game that could not be read whole.
    TSaveNotice SaveNotice;
    bool SaveFailureShown = false;   // the player has been told; a save that works clears it
    // What waits for the save error box to close (leaving the game waits for it).
    std::function<void(TForm1&)> AfterSaveErrorBox;
    int EndSignal = 0;               // the signal the session ended on, 0 otherwise

    // What the shell was asked to open (kept for the test driver in headless runs).
    std::vector<std::string> ShellOpened;
    std::vector<std::string> ErrorBoxes;
    std::vector<int> HintsShown;
    // What reached the seams where later work takes over (a new game's way on, the
    // overlays' buttons), for the test driver.
    std::vector<std::string> SeamCalls;
    // The test driver's hooks this run has used, in first-use order.
    std::vector<std::string> TestHooksUsed;
    uint64_t TotalTimerTicks = 0;

private:
    bool DeviceSetup();
    void DeviceInitialize(bool& success);
    void HandleLoaderOutcome();
    void EndOnLoaderFailure(TLoaderFailure failure);
    void PauseForFocusLoss();

    bool terminated_ = false;
    bool active_ = true;
};

}  // namespace tortivane
