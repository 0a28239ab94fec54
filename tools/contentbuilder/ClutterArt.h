// The small things a room is cluttered with (PropArt's table lists them): each painted
// centred on the origin with SIZE its longer side, in the colour the scene gives it.
#pragma once

#include <cairo.h>

#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// Shelves and tables.
void PaintCanister(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
// The painters in this header share one signature, so a single function pointer type fits them
// all; a parameter added to one has to be added to the rest and to each table or call that uses
// them.
void PaintVase(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintMug(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
// The colour is read only, but tools comes by non-const reference: a painter may change it, and
// painters given the same object may then depend on the order they are called in.
void PaintCupAndSaucer(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintSyrupBottle(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintBookStack(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintBox(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintJamJar(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintCookieTin(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintPaperBag(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintRollingPin(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
// With size 40 the longer side runs from -20 to 20 in the units of cr. There is no position
// parameter, so the caller translates cr first.
void PaintPlateFlat(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintCushion(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintTowel(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintFlowerPot(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
// Gardens, streets and the river.
void PaintGrass(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintWildflowers(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintShrub(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintFoliage(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintPebbles(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
void PaintReeds(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);
// Nothing is returned: a cairo failure stays in the context, where cairo_status(cr) reports it.
void PaintLilyPad(cairo_t* cr, double size, const TColour& colour, TArtTools& tools);

}  // namespace tortivane::content
