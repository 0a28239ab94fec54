// The screen state byte: every screen and play mode of the game is one value.
#pragma once

#include <cstdint>
#include <string>

namespace tortivane {

enum TScreenState : uint8_t {
    ssEnterName = 1,
    ssNone = 2,
    ssSplash = 3,
    ssMainMenu = 4,
    ssCredits = 6,
    ssOptions = 7,
    ssHighscores = 8,
    ssClearHighscores = 9,
    ssExitGameConfirm = 10,
    ssLevel = 12,
    ssGameOver = 13,
    ssStageComplete = 15,
    ssPause = 17,
    ssCreatePlayer = 18,
    ssChangePlayer = 19,
    ssDeletePlayer = 20,
    ssYourScore = 22,
    ssGameEnd = 26,
    ssExitPromo = 28,
    ssHowToPlay = 29,
    ssStory = 30,
    ssConsole = 31,
    ssLoading = 32,
    ssGameMenu = 33,
    ssMap = 34,
    ssExtraGame = 36,
    ssLevelHint = 38,
    ssPreloading = 42,
    ssCookSchool = 44,
    ssRecipe = 45,
};

// "ssMainMenu" for 4; an empty string for a value no screen uses.
std::string ScreenStateName(uint8_t value);
// The value of a state name; -1 when unknown.
int ScreenStateFromName(const std::string& name);
bool IsPlayMode(uint8_t value);  // ssLevel, ssMap, ssExtraGame, ssCookSchool
// The states laid over a play mode that return to it without its enter step: ssPause,
// ssGameMenu, ssLevelHint, ssRecipe, ssConsole.
bool IsOverlay(uint8_t value);

}  // namespace tortivane
