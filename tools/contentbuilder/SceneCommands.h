// The drawing commands of a picture's scene script, one function each, found by name.
#pragma once

#include <cairo.h>

#include <map>
#include <string>

#include "tools/contentbuilder/EditionStrings.h"
#include "tools/contentbuilder/EmojiArt.h"
#include "tools/contentbuilder/Palette.h"
#include "tools/contentbuilder/TextFaces.h"
#include "tools/contentbuilder/TextTable.h"

namespace tortivane::content {

struct TArtTools {
    const TPalette& palette;
    const TEditionStrings& strings;
    TTextFaces& faces;
    TEmojiArt& emoji;
};

struct TScene {
    cairo_t* cr;
    int width;
    int height;
    TArtTools& tools;

    TColour Colour(TLineReader& line) const { return ReadColour(line, tools.palette); }
    TColour Named(const std::string& name) const { return tools.palette.Get(name); }
    std::string Text(TLineReader& line) const { return tools.strings.Resolve(line.Word(), line); }
};

using TSceneCommand = void (*)(TScene& scene, TLineReader& line);
using TCommandTable = std::map<std::string, TSceneCommand>;

// Each art module adds its commands.
void AddShapeCommands(TCommandTable& table);   // ShapeArt.cpp: fills, gradients, glows, decorations
void AddTextCommands(TCommandTable& table);    // TitleArt.cpp: titles, texts, banners
void AddTownCommands(TCommandTable& table);    // TownArt.cpp: hills, houses, trees, emoji
void AddWidgetCommands(TCommandTable& table);  // WidgetArt.cpp: cursor, panel, buttons
void AddParticleCommands(TCommandTable& table);  // ParticleArt.cpp: the shapes of the particle texture
void AddScreenCommands(TCommandTable& table);    // ScreenArt.cpp: striped frames, the help pages' diagrams
void AddRoomCommands(TCommandTable& table);      // RoomArt.cpp: walls, floors, windows, doors, skies
void AddFurnitureCommands(TCommandTable& table); // FurnitureArt.cpp: shelves, counters, tables, lamps, clutter

void AddCookerCommands(TCommandTable& table);    // CookerArt.cpp: the narrator's parts and bubble

const TCommandTable& SceneCommandTable();

}  // namespace tortivane::content
