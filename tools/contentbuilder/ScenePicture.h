// Renders a scene script (content/pictures/NAME.scene) into an image record's picture.
#pragma once

#include <filesystem>

#include <vector>

#include "shell/formats/ImageRecord.h"
#include "tools/contentbuilder/CairoTools.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// The first line is "size W H"; an optional "pattern W H" line follows; then drawing
// commands in painting order. Writes a PNG of the picture into previewDir when that is
// not empty. Opaque pictures are stored without alpha.
TImageData RenderScenePicture(const std::filesystem::path& sceneFile, TArtTools& tools,
                              const std::filesystem::path& previewPng);

// Runs drawing commands (scene-script lines) on a scene in order; a fault names the line.
void PaintSceneLines(TScene& scene, const TTextFile& file, const std::vector<const TTextLine*>& lines);

// An image record of a whole surface cut into patterns of the given size; opaque
// pictures are stored without alpha.
TImageData ImageFromSurface(const TSurface& surface, int patternWidth, int patternHeight);

// The reverse, for looking at built pictures: one pattern of an image record as a surface.
TSurface SurfaceFromImage(const TImageData& image, int pattern);

}  // namespace tortivane::content
