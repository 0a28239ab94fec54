// The game's desktop icon in the hicolor theme's layout: PNGs at the usual sizes and a
// scalable SVG, all drawn from one picture source.
#pragma once

#include <filesystem>

#include "tools/contentbuilder/GameFolderBuilder.h"

namespace tortivane::content {

inline constexpr int IconSizes[] = {48, 64, 128, 256};

// Writes OUT/hicolor/NxN/apps/tortivane.png for each size and
// OUT/hicolor/scalable/apps/tortivane.svg from content/icon/tortivane.scene. The source
// is a picture script whose second line, "badge X Y W H RADIUS", is the rounded square
// everything is painted inside. The SVG must come out of shapes alone: a picture that
// would put a bitmap in it stops the build. With a preview folder, icons.png there shows
// every size on a light and a dark panel and the smallest two magnified.
void BuildIcons(const TBuildOptions& options, const std::filesystem::path& outDir);

}  // namespace tortivane::content
