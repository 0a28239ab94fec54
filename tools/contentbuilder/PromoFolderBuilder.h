// The sample exit promo screen of the game folder (wdata/: config.ini, its pictures and
// link files) and the link files website.url and play.url, from content/promo/.
#pragma once

#include "tools/contentbuilder/GameFolderBuilder.h"
#include "tools/contentbuilder/SceneCommands.h"

namespace tortivane::content {

// Reads content/promo/promo.txt, draws its pictures from the scenes beside it, writes
// them in the format each file name's extension names, writes the link files, then
// config.ini, which the game's own reader must accept. Throws TContentError otherwise.
void BuildPromoFolder(const TBuildOptions& options, TArtTools& tools);

}  // namespace tortivane::content
