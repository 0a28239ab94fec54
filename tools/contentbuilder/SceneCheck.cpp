/*
 * Counts, pixel by pixel, how much of each object to find lies under the objects stacked over it,
 * and turns those counts into a list of broken rules. CheckScene calls SceneFaults, which calls
 * MeasureScene, which measures one object at a time against the whole list; nothing is kept
 * between calls. Scenery gets no figures of its own, yet it counts as a placed object and can
 * cover others. The rules compare exact fractions, and whole per cents appear only in the
 * messages.
 */
#include "tools/contentbuilder/SceneCheck.h"

#include <algorithm>
#include <cmath>

#include "play/MapLoader.h"
#include "tools/contentbuilder/ContentError.h"

namespace tortivane::content {

namespace {

constexpr int HitAlpha = 20;  // the hit test's threshold

// Moves a scene point into the object's own image first: an object at x 100 asked about scene x
// 130 reads column 30. An alpha of exactly 20 counts as see-through.
bool Opaque(const TCheckedObject& object, int sceneX, int sceneY) {
    return object.image->AlphaAt(sceneX - object.x, sceneY - object.y) > HitAlpha;
}

// Compares the whole image boxes, see-through margins included. Boxes that merely touch do not
// overlap: with a at x 0, 10 wide, and b at x 10, the test 10 < 10 fails.
bool Overlaps(const TCheckedObject& a, const TCheckedObject& b) {
    return a.x < b.x + b.image->visibleWidth && b.x < a.x + a.image->visibleWidth &&
           a.y < b.y + b.image->visibleHeight && b.y < a.y + a.image->visibleHeight;
}

// Drawn over `index`: a greater depth, or the same depth later in the file.
bool DrawnOver(const std::vector<TCheckedObject>& objects, size_t other, size_t index) {
    return objects[other].z > objects[index].z || (objects[other].z == objects[index].z && other > index);
}

// An image with no pixel above the threshold keeps all figures at zero, which CoveredPart() then
// reports as wholly covered.
TObjectFigures MeasureObject(const std::vector<TCheckedObject>& objects, size_t index) {
    const TCheckedObject& object = objects[index];
    // Only objects that are drawn later and whose boxes meet this one can cover it, so the costly
    // pixel loop below asks just these. Their kind does not matter.
    std::vector<const TCheckedObject*> front;
    for (size_t j = 0; j < objects.size(); ++j)
        if (j != index && DrawnOver(objects, j, index) && Overlaps(object, objects[j])) front.push_back(&objects[j]);
    TObjectFigures figures;
    // Starts with an inside-out box, so the first opaque pixel sets all four edges; right stays -1
    // when there is none.
    int left = object.image->visibleWidth, top = object.image->visibleHeight, right = -1, bottom = -1;
    for (int y = 0; y < object.image->visibleHeight; ++y)
        for (int x = 0; x < object.image->visibleWidth; ++x) {
            if (object.image->AlphaAt(x, y) <= HitAlpha) continue;
            ++figures.pixels;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
            const int sx = object.x + x, sy = object.y + y;
            // Adds 0 or 1, so a pixel under three objects still counts once and covered cannot
            // exceed pixels.
            figures.covered += std::any_of(front.begin(), front.end(),
                                           [&](const TCheckedObject* other) { return Opaque(*other, sx, sy); });
        }
    // Both edges are inside the box, hence the + 1: columns 4 to 21 make a width of 18.
    if (right >= 0) {
        figures.width = right - left + 1;
        figures.height = bottom - top + 1;
    }
    return figures;
}

// Rounds down, so 0.349 prints as 34 and never looks like a limit of 35. The tiny addend makes up
// for binary fractions: 0.29 * 100 comes out just under 29 and would otherwise print as 28.
int Percent(double part) { return static_cast<int>(std::floor(part * 100 + 1e-9)); }

std::string Where(const std::string& scene, const TCheckedObject& object) {
    return scene + (object.line > 0 ? ":" + std::to_string(object.line) : std::string()) + ": object " + object.id;
}

}  // namespace

// The ticket gets its own figures and stays out of the searchable count, the covered and small
// counts and the least visible part. Should there be several tickets, the last one's figures
// remain here.
TSceneFigures MeasureScene(const std::vector<TCheckedObject>& objects, const TSceneRules& rules) {
    TSceneFigures scene;
    scene.objects = static_cast<int>(objects.size());
    // Sized for every object, scenery too, so that SceneFaults can use the same index in both
    // lists.
    scene.perObject.resize(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const TCheckedObject& object = objects[i];
        if (object.kind != KindSearch && object.kind != KindTicket) continue;
        const TObjectFigures figures = MeasureObject(objects, i);
        scene.perObject[i] = figures;
        if (object.kind == KindTicket) {
            scene.ticketCovered = figures.CoveredPart();
            scene.ticketVisible = figures.VisiblePart();
            continue;
        }
        ++scene.searchable;
        // Both limits are inclusive, and one object may add to both counts. An object without
        // opaque pixels does so, being wholly covered and 0 px long.
        scene.covered += figures.CoveredPart() >= rules.coveredPart;
        scene.small += figures.LongerSide() <= rules.smallSide;
        // The strict comparison keeps the first of equals. If every searchable object is fully
        // visible, leastVisible stays empty.
        if (figures.VisiblePart() < scene.minimumVisible) {
            scene.minimumVisible = figures.VisiblePart();
            scene.leastVisible = object.id;
        }
    }
    return scene;
}

// Faults of the whole scene come first, then those of each object in file order. The tests do not
// exclude one another, so one object can add several lines.
std::vector<std::string> SceneFaults(const std::string& scene, const std::vector<TCheckedObject>& objects,
                                     const TSceneRules& rules) {
    const TSceneFigures figures = MeasureScene(objects, rules);
    std::vector<std::string> faults;
    // With nothing searchable the share is 0, which breaks both share rules unless their limits
    // are 0 too. With the default 0.25, 15 of 60 objects pass and 14 do not.
    const auto share = [&](int count) { return figures.searchable > 0 ? double(count) / figures.searchable : 0.0; };
    if (figures.objects < rules.minimumObjects)
        faults.push_back(scene + ": too few objects to search among: " + std::to_string(figures.objects) +
                         " (at least " + std::to_string(rules.minimumObjects) + ")");
    if (share(figures.covered) < rules.coveredShare)
        faults.push_back(scene + ": too few searchable objects partly covered (" + std::to_string(Percent(rules.coveredPart)) +
                         " % of their pixels or more): " + std::to_string(Percent(share(figures.covered))) + " % (" +
                         std::to_string(figures.covered) + " of " + std::to_string(figures.searchable) + ", at least " +
                         std::to_string(Percent(rules.coveredShare)) + " %)");
    if (share(figures.small) < rules.smallShare)
        faults.push_back(scene + ": too few small searchable objects (" + std::to_string(rules.smallSide) +
                         " px or less): " + std::to_string(Percent(share(figures.small))) + " % (" +
                         std::to_string(figures.small) + " of " + std::to_string(figures.searchable) + ", at least " +
                         std::to_string(Percent(rules.smallShare)) + " %)");
    int tickets = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        const TCheckedObject& object = objects[i];
        if (object.kind != KindSearch && object.kind != KindTicket) continue;
        const TObjectFigures& f = figures.perObject[i];
        // Kept apart from the visible part because a small object can pass one rule and break the
        // other: of 200 pixels with 110 covered, 45 % show, but only 90 are left to press.
        const int visiblePixels = f.pixels - f.covered;
        if (f.VisiblePart() < rules.minimumVisible)
            faults.push_back(Where(scene, object) + ": hidden too well: " + std::to_string(Percent(f.VisiblePart())) +
                             " % of its pixels visible (at least " + std::to_string(Percent(rules.minimumVisible)) + " %)");
        // Judged by longer and shorter side, so turning an object does not matter: by default 18 x
        // 9 and 9 x 18 both pass, while 40 x 8 fails.
        if (f.LongerSide() < rules.minimumLength || f.ShorterSide() < rules.minimumWidth)
            faults.push_back(Where(scene, object) + ": too small to find: " + std::to_string(f.width) + " x " +
                             std::to_string(f.height) + " px (at least " + std::to_string(rules.minimumLength) +
                             " px long and " + std::to_string(rules.minimumWidth) + " px wide)");
        // Takes the full image box, unlike the size rule above, so even a see-through margin must
        // stay inside. Touching the edge is allowed: x 600 with a width of 50 ends at 650 and
        // passes.
        if (object.x < 0 || object.y < 0 || object.x + object.image->visibleWidth > rules.width ||
            object.y + object.image->visibleHeight > rules.height)
            faults.push_back(Where(scene, object) + ": partly outside the picture: " + std::to_string(object.x) + ", " +
                             std::to_string(object.y) + " to " + std::to_string(object.x + object.image->visibleWidth) +
                             ", " + std::to_string(object.y + object.image->visibleHeight) + " (inside " +
                             std::to_string(rules.width) + " x " + std::to_string(rules.height) + ")");
        if (visiblePixels < rules.minimumVisiblePixels)
            faults.push_back(Where(scene, object) + ": too little left to press: " + std::to_string(visiblePixels) +
                             " visible pixels (at least " + std::to_string(rules.minimumVisiblePixels) + ")");
        // Together with the visibility rule above this gives the ticket a range: by default at
        // least 15 % covered, but no more than 65 %.
        if (object.kind == KindTicket) {
            ++tickets;
            if (f.CoveredPart() < rules.ticketCovered)
                faults.push_back(Where(scene, object) + ": the ticket lies in the open: " +
                                 std::to_string(Percent(f.CoveredPart())) + " % of it covered (at least " +
                                 std::to_string(Percent(rules.ticketCovered)) + " %)");
        }
    }
    if (tickets != 1) faults.push_back(scene + ": " + std::to_string(tickets) + " tickets (exactly one)");
    return faults;
}

// Gathers all faults into one message, a line each with no line break at the end, so that a
// scene's faults can be mended in one go.
void CheckScene(const std::string& scene, const std::vector<TCheckedObject>& objects, const TSceneRules& rules) {
    const std::vector<std::string> faults = SceneFaults(scene, objects, rules);
    if (faults.empty()) return;
    std::string message;
    for (const std::string& fault : faults) message += (message.empty() ? "" : "\n") + fault;
    throw TContentError(message);
}

}  // namespace tortivane::content
