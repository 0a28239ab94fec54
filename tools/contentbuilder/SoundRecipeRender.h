// Turns a sound recipe's layers into samples.
#pragma once

#include "tools/contentbuilder/SoundRecipe.h"
#include "tools/contentbuilder/SoundSynth.h"

namespace tortivane::content {

// The layers mixed, reverberated, trimmed and normalised; starts and ends at zero.
// Throws TContentError for a bell partial table that does not exist.
TSignal RenderSoundLayers(const TSoundRecipe& recipe, int sampleRate);

// The finishing steps shared with sounds made from a score: low-pass, reverb, trim, level.
void FinishSound(TSignal& signal, const TSoundRecipe& recipe);

}  // namespace tortivane::content
