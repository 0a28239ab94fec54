// Small drawing pieces the room and furniture painters share.
#pragma once

#include <cairo.h>

#include <string>

#include "tools/contentbuilder/Palette.h"

namespace tortivane::content {

struct TScene;

inline constexpr double Pi = 3.14159265358979323846;

// The colours of a sky at a time of day ("day", "dusk" or "night") and of what lies under it.
struct TSkyColours {
    TColour top, middle, bottom;
    TColour land, water, town, windowLight;
};
TSkyColours SkyColours(const std::string& kind);

void DrawMoon(cairo_t* cr, double cx, double cy, double r);
// A round light with a soft halo.
void DrawGlowDisc(cairo_t* cr, double cx, double cy, double r, const TColour& colour);
// A round puff of cloud or leaves: a few overlapping circles with a lit top.
void DrawPuff(cairo_t* cr, double cx, double cy, double r, const TColour& colour);
// A warm radial glow that fades out to nothing at radius r.
void DrawHalo(cairo_t* cr, double cx, double cy, double r, const TColour& colour);
// The outline of a bottle in the box (x, y, w, h): a narrow neck, round shoulders, a flat
// base `foot` pixels above the box's bottom. Leaves the path for the caller to fill.
void BottlePath(cairo_t* cr, double x, double y, double w, double h, double foot);

// The sky ("day", "dusk", "night") and the land ("hills", "town", "garden", "river", "sky")
// seen through a window or framed on a wall, filling the box.
void PaintView(TScene& scene, const std::string& sky, const std::string& view, double x, double y, double w, double h);

}  // namespace tortivane::content
