/*
 * Validates the text arguments of two driver commands and applies them to the main form: one
 * writes the level clock, the other leaves the current screen state and requests a mode by name. A
 * rejected argument sets error and returns false before the form is changed. The handlers index
 * args without checking its size, so the caller must have supplied enough arguments.
 */
#include "shell/driver/TestHooks.h"

#include <algorithm>
#include <charconv>

#include "shell/Form1.h"

namespace tortivane {

namespace {

bool ParseSmallCount(const std::string& text, int limit, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing end with the end of the text rejects "5x", where parsing stops at x.
    return error == std::errc() && end == text.data() + text.size() && value >= 0 && value <= limit;
}

bool SetClock(TForm1& form, const std::vector<std::string>& args, std::string& error) {
    int minutes = 0, seconds = 0;
    if (!ParseSmallCount(args[0], 999, minutes) || !ParseSmallCount(args[1], 59, seconds)) {
        error = "set-clock needs minutes (0 to 999) and seconds (0 to 59)";
        return false;
    }
    form.LevelClock.minutes = minutes;
    form.LevelClock.seconds = seconds;
    return true;
}

bool RequestModeByName(TForm1& form, const std::vector<std::string>& args, std::string& error) {
    if (TForm1::ModeState(args[0]) < 0) {
        error = "no mode named " + args[0];
        return false;
    }
    form.LeaveState(form.ScreenState);
    // The renovation's package is the current level's, as the map would choose it.
    if (args[0] == "extragame2") form.RenovationLevel = std::clamp(form.CurrentLevelIndex, 0, 14);
    form.RequestMode(args[0]);
    return true;
}

}  // namespace

constexpr TTestHook SetClockHook{"set-clock", "MINUTES SECONDS", 2, 2, SetClock};
constexpr TTestHook RequestModeHook{"request-mode", "NAME", 1, 1, RequestModeByName};

}  // namespace tortivane
