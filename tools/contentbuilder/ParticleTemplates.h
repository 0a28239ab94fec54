// Particle templates: content/particles/NAME.txt compiled into the game's ".pss" records.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "particles/XParticleRecord.h"
#include "tools/contentbuilder/Palette.h"

namespace tortivane::content {

// One field a line, each at most once; fields left out are 0:
//   pattern START [END]          END -1 (the default) or START: no animation
//   effect blend|add|none|multiply|NUMBER
//   rate PARTICLES_PER_SECOND    emit_time SECONDS
//   life A B                     speed A B    gravity A B    radial A B    tangential A B
//   direction DEGREES            spread DEGREES    (0 points down, 90 right)
//   relative yes|no              draw_newest_first yes|no
//   scale START MIDDLE END       scale_variation FRACTION
//   angle START MIDDLE END       angle_variation FRACTION    (degrees)
//   colour START MIDDLE END      colour_variation FRACTION    alpha_variation FRACTION
//   middle_time FRACTION
// Colours are palette names or #RRGGBB, with @alpha (0..1). Throws TContentError naming
// the file and line.
TXParticleParams CompileParticleTemplate(const std::filesystem::path& source, const TPalette& palette);

}  // namespace tortivane::content
