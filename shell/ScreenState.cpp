/*
 * Translates screen states to and from their names and sorts them into play modes and overlays.
 * Both name lookups walk one table, so the two directions agree. The state machine also uses the
 * lookup to tell whether a value is a state at all.
 */
#include "shell/ScreenState.h"

#include <array>
#include <utility>

namespace tortivane {

namespace {

// The size must match the number of entries: too small fails to compile, too large leaves null
// names at the end that the lookups would read.
constexpr std::array<std::pair<uint8_t, const char*>, 30> StateNames{{
    {ssEnterName, "ssEnterName"},       {ssNone, "ssNone"},
    {ssSplash, "ssSplash"},             {ssMainMenu, "ssMainMenu"},
    {ssCredits, "ssCredits"},           {ssOptions, "ssOptions"},
    {ssHighscores, "ssHighscores"},     {ssClearHighscores, "ssClearHighscores"},
    {ssExitGameConfirm, "ssExitGameConfirm"}, {ssLevel, "ssLevel"},
    {ssGameOver, "ssGameOver"},         {ssStageComplete, "ssStageComplete"},
    {ssPause, "ssPause"},               {ssCreatePlayer, "ssCreatePlayer"},
    {ssChangePlayer, "ssChangePlayer"}, {ssDeletePlayer, "ssDeletePlayer"},
    {ssYourScore, "ssYourScore"},       {ssGameEnd, "ssGameEnd"},
    {ssExitPromo, "ssExitPromo"},       {ssHowToPlay, "ssHowToPlay"},
    {ssStory, "ssStory"},               {ssConsole, "ssConsole"},
    {ssLoading, "ssLoading"},           {ssGameMenu, "ssGameMenu"},
    {ssMap, "ssMap"},                   {ssExtraGame, "ssExtraGame"},
    {ssLevelHint, "ssLevelHint"},       {ssPreloading, "ssPreloading"},
    {ssCookSchool, "ssCookSchool"},     {ssRecipe, "ssRecipe"},
}};

}  // namespace

std::string ScreenStateName(uint8_t value) {
    for (const auto& [state, name] : StateNames)
        if (state == value) return name;
    // HasEnterStep and UpdateState take the empty name to mean that there is no such state.
    return {};
}

int ScreenStateFromName(const std::string& name) {
    for (const auto& [state, stateName] : StateNames)
        if (name == stateName) return state;
    // Outside the range of a state byte, so it cannot be mistaken for a state.
    return -1;
}

bool IsPlayMode(uint8_t value) {
    return value == ssLevel || value == ssMap || value == ssExtraGame || value == ssCookSchool;
}

// OpenOverlay relies on this to avoid recording one overlay as the mode beneath another.
bool IsOverlay(uint8_t value) {
    return value == ssPause || value == ssGameMenu || value == ssLevelHint || value == ssRecipe || value == ssConsole;
}

}  // namespace tortivane
