// A contact sheet of one effect: six moments from its start, side by side, so a content
// maker can look at a template without playing to the place that starts it.
#pragma once

#include "particles/XParticleRecord.h"

namespace tortivane {

class TAsphyreCanvas;
class TAsphyreFont;
class TAsphyreImage;

struct TParticlePreview {
    TAsphyreImage* texture = nullptr;     // the particle image
    TAsphyreImage* background = nullptr;  // drawn behind the cells when there is one
    TAsphyreFont* font = nullptr;         // labels the moments when there is one
    float seconds = 2.0f;                 // the last moment shown
};

constexpr int PreviewColumns = 3, PreviewRows = 2;

// Each cell runs the effect afresh from its centre at 100 frames a second up to its
// moment; a trail template (relative direction) circles so that its trail shows.
void DrawParticlePreview(TAsphyreCanvas& canvas, const TXParticleParams& params, const TParticlePreview& preview);

}  // namespace tortivane
