// What makes a hidden-object scene take looking and stay fair, measured on the scene as
// the game stacks it (the objects by depth, file order among equal depths; a pixel counts
// where the hit test would take it, alpha above 20). The builder runs it on every scene it
// writes; the content tests run it again on the built game folders.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shell/formats/ImageRecord.h"

namespace tortivane::content {

// The figures every scene must reach.
struct TSceneRules {
    int minimumObjects = 60;           // placed objects of every kind, the ticket too
    double coveredShare = 0.25;        // of the searchable objects, at least this many ...
    double coveredPart = 0.15;         // ... with at least this part of their pixels under others
    double smallShare = 0.25;          // of the searchable objects, at least this many ...
    int smallSide = 28;                // ... at most this long in their longer side
    double minimumVisible = 0.35;      // of every searchable object's and the ticket's pixels
    double ticketCovered = 0.15;       // the ticket is tucked away at least this much
    // Nothing to find is smaller than this: the longer side, the shorter side, the pixels
    // left to press.
    int minimumLength = 18, minimumWidth = 9, minimumVisiblePixels = 100;
    int width = 650, height = 600;  // the picture left of the panel, where everything to find lies
};

struct TCheckedObject {
    std::string id;  // the object's ID in the scene source (the image name in a built scene)
    int line = 0;    // its line in the scene source; 0 when not known
    int32_t kind = 0;
    int x = 0, y = 0, z = 0;
    const TImageData* image = nullptr;  // one pattern, texture 0 holds it whole
};

struct TObjectFigures {
    int pixels = 0;   // opaque pixels of its own
    int covered = 0;  // of those, under objects drawn over it
    int width = 0, height = 0;  // of the box around its opaque pixels
    double CoveredPart() const { return pixels > 0 ? double(covered) / pixels : 1.0; }
    double VisiblePart() const { return 1.0 - CoveredPart(); }
    int LongerSide() const { return width > height ? width : height; }
    int ShorterSide() const { return width < height ? width : height; }
};

struct TSceneFigures {
    int objects = 0;     // placed objects of every kind
    int searchable = 0;
    int covered = 0;     // searchable objects covered at least the rules' part
    int small = 0;       // searchable objects at most the rules' side
    double minimumVisible = 1.0;  // the least visible part of a searchable object
    std::string leastVisible;     // its ID
    double ticketCovered = 0, ticketVisible = 1.0;
    std::vector<TObjectFigures> perObject;  // in the order given; empty figures for scenery
};

TSceneFigures MeasureScene(const std::vector<TCheckedObject>& objects, const TSceneRules& rules = {});

// Every rule the scene breaks, one line each naming the scene, the object (ID and line)
// where there is one, the rule and the measured figure; empty when the scene passes.
std::vector<std::string> SceneFaults(const std::string& scene, const std::vector<TCheckedObject>& objects,
                                     const TSceneRules& rules = {});

// Throws TContentError listing every fault.
void CheckScene(const std::string& scene, const std::vector<TCheckedObject>& objects, const TSceneRules& rules = {});

}  // namespace tortivane::content
