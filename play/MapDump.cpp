/*
 * Writes the campaign and the town map as JSON and finds screen points at which a named sprite can
 * be clicked. The dump and the place targets both draw on Places and PlacePoint, so they agree on
 * where a building is clicked. Targets not handled here pass to SceneSpriteTarget.
 */
#include "play/MapDump.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "play/LevelMap.h"
#include "play/MapSprites.h"
#include "play/PanelButtons.h"
#include "play/SceneTargets.h"
#include "shell/util/Cp1251.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"

namespace tortivane {

namespace {

// Dead buildings can still be in the engine's list, so they are filtered out here. The pointers
// are borrowed from the engine, and the list is gathered anew on each call.
std::vector<const TMapPlace*> Places(const TForm1& form) {
    std::vector<const TMapPlace*> places;
    for (int i = 0; i < form.SpriteEngine->Count(); ++i)
        if (const auto* place = dynamic_cast<const TMapPlace*>(form.SpriteEngine->Items(i)); place && !place->IsDead())
            places.push_back(place);
    return places;
}

// The first point, from the middle of the building outwards in rings two pixels apart,
// that hits this building and no other open one (a press selects every building under it).
std::optional<TClickPoint> PlacePoint(const TForm1& form, const TMapPlace& place) {
    const std::vector<const TMapPlace*> places = Places(form);
    // The search area is the picture clipped to x 0 to 649 and y 0 to 599. A building at x 600
    // that is 100 wide is searched only up to 649, and one wholly outside gives no point.
    const int x0 = std::max(int(place.X()), 0), y0 = std::max(int(place.Y()), 0);
    const int x1 = std::min(int(place.X()) + place.ImageVisibleWidth(), 649);
    const int y1 = std::min(int(place.Y()) + place.ImageVisibleHeight(), 599);
    if (x0 > x1 || y0 > y1) return std::nullopt;
    // The bounds are checked first because the square rings reach past the shorter sides of an
    // oblong area. Closed buildings do not spoil a point, and the object index keeps the building
    // from being counted as its own rival.
    const auto fits = [&](int x, int y) {
        if (x < x0 || x > x1 || y < y0 || y > y1 || !place.HitAt(float(x), float(y))) return false;
        return std::none_of(places.begin(), places.end(), [&](const TMapPlace* other) {
            return other->active && other->objectIndex != place.objectIndex && other->HitAt(float(x), float(y));
        });
    };
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    // The largest distance from the middle to a side. An area of x 100 to 180 and y 50 to 90 has
    // its middle at 140, 70 and a reach of 40.
    const int reach = std::max({cx - x0, x1 - cx, cy - y0, y1 - cy});
    // The four pairs are the top, bottom, left and right sides of the ring. At r 0 they are all
    // the middle itself; at r 2, d takes -2, 0 and 2. Offsets are even both ways, so about one
    // pixel in four is tried.
    for (int r = 0; r <= reach + 1; r += 2)
        for (int d = -r; d <= r; d += 2)
            for (const auto& [x, y] : {std::pair{cx + d, cy - r}, {cx + d, cy + r}, {cx - r, cy + d}, {cx + r, cy + d}})
                if (fits(x, y)) return TClickPoint{x, y};
    return std::nullopt;
}

// The whole text must be a number: "12" passes, while an empty text, "12a", " 12" and a number too
// large for an int fail. After "12a" the value already holds 12, so callers must heed the result.
bool ParseId(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Scans the lower right quarter row by row, starting at the button's middle, and takes the first
// point that would hover.
std::optional<TClickPoint> MapButtonPoint(const TBMap& button) {
    const int x0 = int(button.X()), y0 = int(button.Y());
    for (int y = y0 + button.ImageVisibleHeight() / 2; y < y0 + button.ImageVisibleHeight(); ++y)
        for (int x = x0 + button.ImageVisibleWidth() / 2; x < x0 + button.ImageVisibleWidth(); ++x)
            if (button.WouldHover(float(x), float(y))) return TClickPoint{x, y};
    return std::nullopt;
}

}  // namespace

void DumpCampaign(TForm1& form, TJsonWriter& json) {
    const TPlayerRecord& player = form.CurrentPlayer();
    json.BeginObject("mode")
        .Value("requested", form.LoaderStage)
        .Value("pending_action", form.PendingAction)
        .Value("chosen_place", form.ChosenPlaceValue)
        .EndObject();
    // This object stays open across the clock, the scenes and the player, and the last EndObject
    // of the function closes it.
    json.BeginObject("campaign")
        .Value("level", form.CurrentLevelIndex)
        .Value("scene_index", form.CurrentSceneIndex)
        .Value("elements_left", form.ElementsLeft);
    json.BeginObject("clock").Value("minutes", form.LevelClock.minutes).Value("seconds", form.LevelClock.seconds).EndObject();
    json.BeginArray("scenes");
    const int level = form.CurrentLevelIndex;
    // A level outside the catalogue counts as having no scenes, which keeps the loop from indexing
    // LocationsInfo with it.
    const int scenes = level >= 0 && level < LocationSlotCount ? form.LocationsInfo[size_t(level)].sceneCount : 0;
    for (int s = 0; s < scenes && s < SceneSlotCount; ++s) {
        const TSceneState& state = form.SceneStates[size_t(s)];
        json.BeginObject()
            .Value("place_id", form.LocationsInfo[size_t(level)].places[size_t(s)].placeId)
            .Value("element_count", state.elementCount)
            .Value("elements_to_find", state.elementsToFind)
            .Value("ticket_here", state.ticket == 0)
            .EndObject();
    }
    json.EndArray();
    json.BeginObject("player")
        .Value("campaign_started", player.campaignStarted != 0)
        .Value("story_seen", player.oneTimeFlags[StorySeenFlag] != 0)
        .Value("renovation_unlocked", player.renovationUnlocked != 0)
        .Value("ticket_found", player.ticketFound != 0)
        .Value("board_saved", player.boardSaved != 0)
        .Value("renovation_saved", player.renovationInProgress != 0)
        .Value("advice_count", player.adviceCount)
        .Value("saved_level", player.levelIndex)
        .Value("saved_minutes", player.clockMinutes)
        .Value("saved_seconds", player.clockSeconds)
        .Value("map_hint_seen", HintSeen(player, 15))
        .EndObject();
    json.EndObject();
}

void DumpMap(TForm1& form, TJsonWriter& json) {
    if (form.TownMap == nullptr) {
        // The key is written even without a town map, so a reader finds null and not a gap.
        json.Null("map");
        return;
    }
    json.BeginObject("map");
    json.BeginObject("pulse").Value("value", form.MapPulse.value).Value("direction", form.MapPulse.direction).EndObject();
    json.BeginArray("places");
    for (const TMapPlace* place : Places(form)) {
        json.BeginObject()
            .Value("id", place->info.kind)
            .Value("value", place->placeValue)
            .Value("active", place->active)
            .Value("hovered", place->hovered)
            .Value("glow_alpha", place->glowAlpha)
            .Value("name", Cp1251ToUtf8(place->PlaceName()))
            .Value("count", place->Count());
        // PlacePoint does not ask whether the building itself is open, so that is checked here and
        // a closed one gets a null click.
        const auto point = place->active ? PlacePoint(form, *place) : std::nullopt;
        if (point) json.BeginObject("click").Value("x", point->x).Value("y", point->y).EndObject();
        else json.Null("click");
        json.EndObject();
    }
    json.EndArray().EndObject();
}

bool PlaySpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error) {
    std::optional<TClickPoint> point;
    if (target.rfind("place:", 0) == 0) {
        int id = 0;
        if (!ParseId(target.substr(6), id)) {
            error = "place:ID needs a place id";
            return false;
        }
        // Several buildings may carry the same id; the loop goes on until an open one yields a
        // point.
        for (const TMapPlace* place : Places(form))
            if (place->info.kind == id && place->active && (point = PlacePoint(form, *place))) break;
        if (!point) error = "no open building with place id " + target.substr(6) + " on the map";
    } else if (target == "mapbutton" && form.LevelMap == nullptr) {
        if (const TBMap* button = form.MapButton.Get()) point = MapButtonPoint(*button);
        if (!point) error = "the map button cannot be clicked now";
    } else {
        return SceneSpriteTarget(form, target, x, y, error);
    }
    // On this failure x and y are left untouched and error already holds the reason.
    if (!point) return false;
    x = point->x;
    y = point->y;
    return true;
}

}  // namespace tortivane
