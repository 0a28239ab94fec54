// A template as readable lines, one field a line, in the words the content sources use
// (angles in degrees, colours as #RRGGBB@alpha), so a dumped record can be pasted into
// content/particles/ and built again.
#pragma once

#include <string>

#include "particles/XParticleRecord.h"

namespace tortivane {

std::string FormatParticleText(const TXParticleParams& params);

// The word of a draw effect: "blend", "add", "none", "multiply", or the number.
std::string DrawEffectWord(uint32_t effect);
// False when the word is neither a name above nor a number.
bool ParseDrawEffectWord(const std::string& word, uint32_t& effect);

}  // namespace tortivane
