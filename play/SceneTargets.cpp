/*
 * Finds screen points where a press would have a wanted effect, by asking the game's own press
 * resolver rather than working out overlaps a second time. SceneSpriteTarget parses the target
 * text and picks a sprite or an area; FindPoint then tries points of that area until the resolved
 * press passes the target's test. Nothing is pressed here: the caller only receives coordinates,
 * or a message saying why there are none. The answer holds for the scene as it stands now, since
 * sprites may die or be covered later.
 */
#include "play/SceneTargets.h"

#include <algorithm>
#include <charconv>
#include <functional>

#include "play/GameClasses.h"
#include "play/LevelMap.h"
#include "play/PanelButtons.h"
#include "play/SceneClicks.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

using TPressTest = std::function<bool(const TScenePress&)>;

// The first point of the rectangle, from its centre outwards in square rings two
// pixels apart, where a press would do what `wanted` asks; only points on the screen.
std::optional<TClickPoint> FindPoint(const TForm1& form, float left, float top, float width, float height,
                                     const TPressTest& wanted) {
    // The rectangle is cut to the 800 x 600 screen with both ends included: left 790 and width 30
    // give x from 790 to 799. A sprite wholly off the screen leaves an empty range and no point.
    const int x0 = std::max(int(left), 0), y0 = std::max(int(top), 0);
    const int x1 = std::min(int(left + width), 799), y1 = std::min(int(top + height), 599);
    if (x0 > x1 || y0 > y1) return std::nullopt;
    const int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
    const auto test = [&](int x, int y) {
        // The bounds come first, so the resolver is asked only about points inside the cut
        // rectangle, although the rings reach beyond it.
        return x >= x0 && x <= x1 && y >= y0 && y <= y1 && wanted(ResolveScenePress(form, float(x), float(y)));
    };
    // The rings are square but the rectangle need not be, so they grow to the farthest edge. For x
    // from 10 to 30 and y from 10 to 14 the centre is 20, 12 and the reach 10, giving rings 0, 2,
    // 4, 6, 8 and 10.
    const int reach = std::max({cx - x0, x1 - cx, cy - y0, y1 - cy});
    for (int r = 0; r <= reach + 1; r += 2) {
        // Both r and d are even, so the points tried lie at even offsets from the centre. The four
        // pairs are the top, bottom, left and right sides of the ring; corners are tried twice,
        // which does no harm.
        for (int d = -r; d <= r; d += 2) {
            for (const auto& [x, y] : {std::pair{cx + d, cy - r}, {cx + d, cy + r}, {cx - r, cy + d}, {cx + r, cy + d}})
                if (test(x, y)) return TClickPoint{x, y};
        }
    }
    return std::nullopt;
}

// A negative icon index means that the press hits no advice icon.
bool NoButton(const TScenePress& press) { return !press.mapButton && press.adviceIcon < 0; }

// Dead sprites can still be in the engine's list, so they are skipped; otherwise an object already
// gone could be returned. Sprites that are not click items fail the cast and are passed over too.
const TClickItem* ItemOfObject(const TForm1& form, int objectIndex) {
    for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
        const auto* item = dynamic_cast<const TClickItem*>(form.SpriteEngine->Items(i));
        if (item != nullptr && !item->IsDead() && item->objectIndex == objectIndex) return item;
    }
    return nullptr;
}

// The whole text must be one integer that fits: "12" and "-3" pass, while "12a", "+5" and an empty
// text fail. After a failure `value` may already have changed, as "12a" stores 12.
bool ParseNumber(const std::string& text, int& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

std::optional<TClickPoint> ElementPoint(const TForm1& form, const TLevelMap& scene, const std::string& name,
                                        std::string& error) {
    bool listed = false;
    for (int e = 0; e < scene.ElementCount && e < ElementSlotCount; ++e) {
        const TElementSlot& element = scene.Elements[size_t(e)];
        // All copies of an element share one name, so the first slot's object stands for the
        // element.
        const int first = element.copies[0].objectIndex;
        if (element.found || first < 0 || size_t(first) >= scene.Map.objects.size() ||
            scene.Map.objects[size_t(first)].englishName != name)
            continue;
        listed = true;
        // A copy that is covered or has no live sprite does not end the search; the next unfound
        // copy is tried.
        for (const TCopySlot& copy : element.copies) {
            if (copy.found || copy.objectIndex < 0) continue;
            if (const TClickItem* item = ItemOfObject(form, copy.objectIndex))
                if (auto point = ClickPointOf(form, *item)) return point;
        }
    }
    // Tells an element that is listed but out of reach from a name that is not asked for or has
    // been found already.
    error = listed ? "no copy of " + name + " can be clicked" : name + " is not on the find list";
    return std::nullopt;
}

}  // namespace

std::optional<TClickPoint> ClickPointOf(const TForm1& form, const TClickItem& item) {
    if (item.IsDead() || dynamic_cast<const TBackgroundPassiveItem*>(&item) != nullptr) return std::nullopt;
    // The resolver must choose this very sprite, so a point where another object wins the press
    // does not count, even inside this sprite's rectangle.
    return FindPoint(form, item.X(), item.Y(), float(item.ImageVisibleWidth()), float(item.ImageVisibleHeight()),
                     [&](const TScenePress& press) { return press.chosen == &item && NoButton(press); });
}

bool SceneSpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error) {
    const TLevelMap* scene = form.LevelMap.get();
    if (scene == nullptr) {
        error = "no scene is being played";
        return false;
    }
    // Only the first colon splits, so a name may itself contain colons. Targets without an
    // argument are compared whole: "ticket:1" is not "ticket".
    const size_t colon = target.find(':');
    const std::string kind = target.substr(0, colon);
    const std::string argument = colon == std::string::npos ? std::string() : target.substr(colon + 1);
    std::optional<TClickPoint> point;
    int number = 0;
    if (kind == "element" && !argument.empty()) {
        point = ElementPoint(form, *scene, argument, error);
    } else if (target == "listed") {
        // The first element still on the find list, whatever the seed chose.
        for (int e = 0; e < scene->ElementCount && e < ElementSlotCount && !point; ++e) {
            const TElementSlot& element = scene->Elements[size_t(e)];
            const int first = element.copies[0].objectIndex;
            if (element.found || first < 0 || size_t(first) >= scene->Map.objects.size()) continue;
            point = ElementPoint(form, *scene, scene->Map.objects[size_t(first)].englishName, error);
        }
        // A message left by ElementPoint is kept, as it says why a listed element could not be
        // clicked; this one is for when no open element was tried.
        if (!point && error.empty()) error = "nothing is left on the find list";
    } else if (kind == "object" && ParseNumber(argument, number)) {
        const TClickItem* item = ItemOfObject(form, number);
        if (item != nullptr) point = ClickPointOf(form, *item);
        if (!point) error = "object " + argument + " cannot be clicked";
    } else if (target == "ticket") {
        for (int i = 0; i < form.SpriteEngine->Count() && !point; ++i)
            if (const auto* ticket = dynamic_cast<const TBonusItem*>(form.SpriteEngine->Items(i)))
                point = ClickPointOf(form, *ticket);
        if (!point) error = "no ticket can be clicked";
    } else if (target == "wrong") {
        // The picture's area is x 0 to 649 and y 0 to 599 after the cut. Hitting nothing and
        // hitting a blocking object both count as wrong, so either will do.
        point = FindPoint(form, 0, 0, 649, 600, [](const TScenePress& press) {
            return NoButton(press) && (press.chosen == nullptr || dynamic_cast<TBackgroundItem*>(press.chosen));
        });
        if (!point) error = "every point of the picture finds something";
    } else if (kind == "advice" && ParseNumber(argument, number) && number >= 1 && number <= TBAdvice::Maximum) {
        const TBAdvice* advice = form.AdviceButton.Get();
        // Slots are numbered from 1 in the target and from 0 in the icon array: "advice:1" looks
        // at icon 0. Numbers out of range end in the unknown-target message.
        const int slot = number - 1;
        if (advice != nullptr && advice->icons[size_t(slot)].present) {
            point = FindPoint(form, advice->IconLeft(slot), advice->Y(), float(advice->ImageVisibleWidth()),
                              float(advice->ImageVisibleHeight()), [&](const TScenePress& press) {
                                  return press.adviceIcon == slot && !press.mapButton && press.chosen == nullptr;
                              });
        }
        if (!point) error = "no advice icon in slot " + argument;
    } else if (target == "mapbutton") {
        if (const TBMap* map = form.MapButton.Get()) {
            point = FindPoint(form, map->X(), map->Y(), float(map->ImageVisibleWidth()),
                              float(map->ImageVisibleHeight()), [](const TScenePress& press) {
                                  return press.mapButton && press.adviceIcon < 0 && press.chosen == nullptr;
                              });
        }
        if (!point) error = "the map button cannot be clicked now";
    } else {
        error = "unknown sprite target " + target +
                " (element:NAME, listed, object:I, ticket, wrong, advice:K, mapbutton, place:ID)";
    }
    if (!point) return false;
    x = point->x;
    y = point->y;
    return true;
}

}  // namespace tortivane
