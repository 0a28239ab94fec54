/*
 * Lets a test jump straight into a scene of a level. The arguments are checked first, so a bad one
 * leaves the current state as it was; then that state is left, the level started and the scene's
 * mode requested.
 */
#include "play/SceneHooks.h"

#include <charconv>

#include "play/Campaign.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

bool ParseIndex(const std::string& text, int limit, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be a number below limit: with limit 3, "2" passes while "3", "2x" and an
    // empty text fail.
    return !text.empty() && error == std::errc() && end == text.data() + text.size() && value >= 0 && value < limit;
}

bool StartLevelAndScene(TForm1& form, const std::vector<std::string>& args, std::string& error) {
    int level = 0, scene = 0;
    if (!ParseIndex(args[0], CampaignLevels, level)) {
        error = "start-level needs a level from 0 to 14";
        return false;
    }
    const TLocation& location = form.LocationsInfo[size_t(level)];
    if (args.size() > 1 && !ParseIndex(args[1], location.sceneCount, scene)) {
        error = "level " + args[0] + " has scenes 0 to " + std::to_string(location.sceneCount - 1);
        return false;
    }
    if (location.sceneCount == 0) {
        error = "the level catalogue is not built yet";
        return false;
    }
    form.LeaveState(form.ScreenState);
    if (!StartLevel(form, level)) {
        error = "level " + args[0] + " could not start";
        return false;
    }
    // Set after StartLevel has succeeded; without a second argument the scene is 0.
    form.CurrentSceneIndex = scene;
    form.ChosenPlaceValue = scene;
    // What the map's enter step would have counted.
    RecountElementsLeft(form);
    form.RequestMode("level" + location.places[size_t(scene)].package);
    return true;
}

}  // namespace

constexpr TTestHook StartLevelHook{"start-level", "LEVEL [SCENE]", 1, 2, StartLevelAndScene};

}  // namespace tortivane
