/*
 * Checks that the signs and arrows on the town map can be read without confusion, by comparing
 * pixel masks in map coordinates. CampaignMapViews lists which places are open together, and
 * CheckTownLabels runs one TLabelCheck over such views. For each open place the checker positions
 * the sign with LayoutSign, then tests it against buildings, its arrow and the narrator's arms,
 * and finally against the other signs of the view. Broken rules are collected as messages rather
 * than thrown, so one run reports them all.
 */
#include "tools/contentbuilder/TownLabelRule.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "play/LevelCatalogue.h"
#include "play/MapSprites.h"

namespace tortivane::content {

namespace {

// The least alpha that counts as solid: 128 does, 127 does not, so faint edges and shadows do not
// collide.
constexpr uint8_t SolidAlpha = 128;

struct TBox {
    int left = 0, top = 0, right = -1, bottom = -1;  // inclusive; empty when right < left
    bool Empty() const { return right < left; }
};

// From the sign's middle towards the middle of the building's picture, as the game turns
// the arrow.
struct TRay {
    // The start point, the unit direction and the distance to the building's middle, in map
    // pixels.
    double sx = 0, sy = 0, ux = 0, uy = 0, length = 0;
};

TRay RayOf(const TMapMask& sign, const TMapMask& building) {
    TRay ray;
    ray.sx = sign.left + sign.width / 2.0;
    ray.sy = sign.top + sign.height / 2.0;
    const double dx = building.left + building.width / 2.0 - ray.sx, dy = building.top + building.height / 2.0 - ray.sy;
    ray.length = std::hypot(dx, dy);
    // Avoids dividing by a length near zero. The direction then stays (0, 0), so every point along
    // the ray is the sign's middle. Otherwise an offset of (30, 40) gives length 50 and direction
    // (0.6, 0.8).
    if (ray.length >= 1) {
        ray.ux = dx / ray.length;
        ray.uy = dy / ray.length;
    }
    return ray;
}

// Moves a copy, so the scene's sign picture can be placed again for the next building.
TMapMask Placed(const TMapMask& mask, int left, int top) {
    TMapMask placed = mask;
    placed.left = left;
    placed.top = top;
    return placed;
}

int SharedSolidPixels(const TMapMask& a, const TMapMask& b) {
    // The overlap excludes its right and bottom ends: a mask at 10, 30 wide, and one at 35, 20
    // wide, share columns 35 to 39. Masks that lie apart give an empty range, and the result is 0.
    const int left = std::max(a.left, b.left), right = std::min(a.left + a.width, b.left + b.width);
    const int top = std::max(a.top, b.top), bottom = std::min(a.top + a.height, b.top + b.height);
    int shared = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x)
            if (a.Solid(x, y) && b.Solid(x, y)) ++shared;
    return shared;
}

// The distance from a box to the nearest solid pixel of a mask; a large number when it has none.
double Gap(const TBox& box, const TMapMask& mask) {
    double nearest = std::numeric_limits<double>::max();
    for (int y = mask.top; y < mask.top + mask.height; ++y) {
        // Zero when the row lies within the box, otherwise the rows to its nearer edge. A box
        // holding only pixel (10, 10) and a solid pixel at (14, 13) give dx 4, dy 3 and a distance
        // of 5.
        const int dy = std::max({box.top - y, 0, y - box.bottom});
        for (int x = mask.left; x < mask.left + mask.width; ++x) {
            if (!mask.Solid(x, y)) continue;
            const int dx = std::max({box.left - x, 0, x - box.right});
            nearest = std::min(nearest, std::hypot(double(dx), double(dy)));
        }
    }
    return nearest;
}

// Holds references to the scene and the fault list, so both must outlive it.
class TLabelCheck {
public:
    TLabelCheck(const TTownLabelScene& scene, std::vector<std::string>& faults) : scene_(scene), faults_(faults) {}

    void Check(const TMapView& view) {
        std::vector<std::pair<int, TMapMask>> signs;
        for (const int id : view.open) {
            const TMapMask* building = Building(id);
            // Without a building there is nothing to lay the sign out against, so the place is
            // reported and left out of the sign comparison as well.
            if (building == nullptr) {
                Fault(view.level, id, "it has no building on the map");
                continue;
            }
            const TMapMask& picture = IsScenePlace(id) ? scene_.sign : scene_.wideSign;
            const TSignLayout layout = LayoutSign(id, view.level, building->left, building->top, building->width,
                                                  building->height, picture.width, picture.height);
            // Masks work in whole pixels, so a fractional layout position is rounded to the
            // nearest one.
            const TMapMask sign = Placed(picture, int(std::lround(layout.sign.x)), int(std::lround(layout.sign.y)));
            CheckCovers(view, id, sign);
            CheckBeside(view.level, id, sign, *building);
            CheckArrow(view, id, sign, *building);
            CheckArms(view.level, id, sign);
            signs.emplace_back(id, sign);
        }
        // Runs after the loop because every sign must be placed first. Starting j past i compares
        // each pair once, and the fault is reported under the sign that was placed earlier.
        for (size_t i = 0; i < signs.size(); ++i)
            for (size_t j = i + 1; j < signs.size(); ++j)
                if (SharedSolidPixels(signs[i].second, signs[j].second) > 0)
                    Fault(view.level, signs[i].first, "its sign covers the sign of " + Place(signs[j].first));
    }

private:
    const TMapMask* Building(int id) const {
        const auto found = scene_.buildings.find(id);
        return found == scene_.buildings.end() ? nullptr : &found->second;
    }

    std::string Place(int id) const {
        const auto name = scene_.names.find(id);
        return "place " + std::to_string(id) + (name == scene_.names.end() ? "" : " \"" + name->second + "\"");
    }

    void Fault(int level, int id, const std::string& rule) {
        const std::string message = "level " + std::to_string(level) + ", " + Place(id) + ": " + rule;
        // The set drops a message already given, for instance when two views repeat the same level
        // and place, while the list keeps the order in which faults were found.
        if (reported_.insert(message).second) faults_.push_back(message);
    }

    void CheckCovers(const TMapView& view, int id, const TMapMask& sign) {
        for (const int other : view.open) {
            const TMapMask* building = Building(other);
            // A sign may overlap its own building; only the others open in the same view count.
            if (other == id || building == nullptr) continue;
            if (SharedSolidPixels(sign, *building) > 0)
                Fault(view.level, id, "its sign covers the building of " + Place(other) + ", open at the same time");
        }
    }

    // The arrow hangs from the sign's middle towards the middle of the building's picture
    // and ends ArrowReach pixels from it: its tip must come close to the building.
    void CheckBeside(int level, int id, const TMapMask& sign, const TMapMask& building) {
        const TRay ray = RayOf(sign, building);
        // A box of one pixel, the one containing the arrow's end. Rounding down rather than
        // cutting off the fraction also holds for negative coordinates.
        const TBox tip{int(std::floor(ray.sx + ray.ux * ArrowReach)), int(std::floor(ray.sy + ray.uy * ArrowReach)),
                       int(std::floor(ray.sx + ray.ux * ArrowReach)), int(std::floor(ray.sy + ray.uy * ArrowReach))};
        const double gap = Gap(tip, building);
        // A building without solid pixels yields an enormous gap, which fails here; the message
        // caps it at 9999 because lround could not represent it.
        if (gap > MaxArrowGap)
            Fault(level, id, "its arrow ends " + std::to_string(int(std::lround(std::min(gap, 9999.0)))) +
                                 " px from its building (at most " + std::to_string(MaxArrowGap) + ")");
    }

    // Along the arrow, past the sign, the first open building met must be its own.
    void CheckArrow(const TMapView& view, int id, const TMapMask& sign, const TMapMask& building) {
        const TRay ray = RayOf(sign, building);
        if (ray.length < 1) return;
        // Half-pixel steps move neither coordinate by more than 0.5. The walk goes MaxArrowGap
        // beyond the middle of the building's picture, since that middle may itself be
        // transparent.
        for (double t = 0; t <= ray.length + MaxArrowGap; t += 0.5) {
            const int x = int(std::floor(ray.sx + ray.ux * t)), y = int(std::floor(ray.sy + ray.uy * t));
            if (sign.Solid(x, y)) continue;
            // Tested before the other buildings, so a pixel shared by two buildings counts as the
            // sign's own.
            if (building.Solid(x, y)) return;
            for (const int other : view.open) {
                const TMapMask* mask = Building(other);
                if (other == id || mask == nullptr || !mask->Solid(x, y)) continue;
                Fault(view.level, id, "its arrow leads to the building of " + Place(other) + " before its own");
                return;
            }
        }
        Fault(view.level, id, "its arrow misses its building");
    }

    void CheckArms(int level, int id, const TMapMask& sign) {
        // Each pose is tested separately, so one sign can be reported for several poses.
        for (const auto& [pose, arms] : scene_.arms)
            if (SharedSolidPixels(sign, arms) > 0)
                Fault(level, id, "the narrator's hand in pose " + std::to_string(pose) + " covers its sign");
    }

    const TTownLabelScene& scene_;
    std::vector<std::string>& faults_;
    std::set<std::string> reported_;
};

}  // namespace

uint8_t TMapMask::At(int x, int y) const {
    const int u = x - left, v = y - top;
    // Points outside the mask read as transparent, which lets CheckArrow probe anywhere along its
    // line without a bounds check.
    if (u < 0 || v < 0 || u >= width || v >= height) return 0;
    // Rows are stored one after another: in a mask 10 wide, column 3 of row 2 is element 23.
    return alpha[size_t(v) * size_t(width) + size_t(u)];
}

bool TMapMask::Solid(int x, int y) const { return At(x, y) >= SolidAlpha; }

// Gives two views a level: its scenes with the cook school, then the plant's place alone. Keeping
// them apart means the plant's sign is not tested against the scenes' signs or buildings.
std::vector<TMapView> CampaignMapViews() {
    TLocationsInfo catalogue;
    BuildLevelCatalogue(catalogue);
    std::vector<TMapView> views;
    for (int level = 0; level < CampaignLevels; ++level) {
        TMapView scenes{level + 1, {}};
        const TLocation& location = catalogue[size_t(level)];
        for (int scene = 0; scene < location.sceneCount; ++scene)
            scenes.open.push_back(location.places[size_t(scene)].placeId);
        scenes.open.push_back(CookSchoolPlace);
        views.push_back(scenes);
        // The view's level counts from 1 but the plant places from 0, so level 3 opens
        // FirstPlantPlace + 2, the same pairing Stage uses in the contact sheet.
        views.push_back({level + 1, {FirstPlantPlace + level}});
    }
    return views;
}

// An empty result means no rule was broken. One checker serves all the views, so repeated messages
// are dropped across them too.
std::vector<std::string> CheckTownLabels(const TTownLabelScene& scene, const std::vector<TMapView>& views) {
    std::vector<std::string> faults;
    TLabelCheck check(scene, faults);
    for (const TMapView& view : views) check.Check(view);
    return faults;
}

}  // namespace tortivane::content
