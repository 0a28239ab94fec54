// Renders a scene script (content/pictures/NAME.scene) into an image record's picture.
#pragma once

#include <filesystem>

#include "shell/ImageRecord.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// The first line is "size W H"; an optional "pattern W H" line follows; then drawing
// commands in painting order. Writes a PNG of the picture into previewDir when that is
// not empty. Opaque pictures are stored without alpha.
TImageData RenderScenePicture(const std::filesystem::path& sceneFile, TArtTools& tools,
                              const std::filesystem::path& previewPng);

}  // namespace tortivane::content
