/*
 * Draws a grid of cells, where each cell simulates its own particle system from the start up to a
 * later moment and draws it once. Nothing carries over between cells, so cost grows with the
 * moment shown. The background goes first, then the cells, then the grid lines over them.
 */
#include "particles/XParticlePreview.h"

#include <cmath>
#include <cstdio>
#include <numbers>

#include "particles/XParticles.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"

namespace tortivane {
namespace {

// Integer division: 800 / 3 gives 266, so the three columns cover 798 pixels.
constexpr int CellWidth = 800 / PreviewColumns, CellHeight = 600 / PreviewRows;
constexpr float FrameSeconds = 0.01f;
constexpr float CircleRadius = 50, CircleSeconds = 1.5f;
constexpr TColor PlainBackground = 0xFF6B4A3A, GridColour = 0xFFFFF6E6, LabelColour = 0xFFFFFFFF;

// Starts at the top of the circle and runs clockwise: at 0.375 s, a quarter turn, the point is 50
// pixels right of the centre.
TPoint2 PathPoint(TPoint2 centre, float time, bool circling) {
    if (!circling) return centre;
    const float a = 2 * std::numbers::pi_v<float> * time / CircleSeconds;
    return {centre.x + CircleRadius * std::sin(a), centre.y - CircleRadius * std::cos(a)};
}

void DrawCell(TAsphyreCanvas& canvas, const TXParticleParams& params, const TParticlePreview& preview, int cell) {
    const int left = (cell % PreviewColumns) * CellWidth, top = (cell / PreviewColumns) * CellHeight;
    const TPoint2 centre{float(left + CellWidth / 2), float(top + CellHeight / 2)};
    // With 2 seconds and six cells, the first shows 0.33 s (33 frames) and the last 2 s (200
    // frames).
    const float moment = preview.seconds * float(cell + 1) / float(PreviewColumns * PreviewRows);
    const int frames = int(std::lround(moment / FrameSeconds));

    // A fresh generator per cell repeats the same draws, so the cells show one run at different
    // moments.
    TXParticleRandom random;
    TXParticleSystem system(random);
    system.Params = params;
    system.Image = preview.texture;
    const bool circling = params.relative;
    // Done before Start: on a system that is not emitting, MoveTo brings PrevPosition along, so
    // the first births are not smeared from the old position.
    system.MoveTo(PathPoint(centre, 0, circling), false);
    system.Start();
    for (int frame = 1; frame <= frames; ++frame) {
        // Position is written directly, leaving PrevPosition at the last frame's point; Emit needs
        // that gap to spread and turn the trail.
        system.Position = PathPoint(centre, float(frame) * FrameSeconds, circling);
        system.Update(FrameSeconds);
    }

    canvas.SetClipRect({left, top, left + CellWidth, top + CellHeight});
    system.Draw(canvas, 0, 0);
    if (preview.font != nullptr) {
        char label[64];
        std::snprintf(label, sizeof label, "%.2f s  %d particles", double(moment), system.ParticleCount());
        preview.font->TextOut(canvas, label, float(left + 8), float(top + 6), LabelColour);
    }
    canvas.SetClipRect(NoClipRect);
}

}  // namespace

void DrawParticlePreview(TAsphyreCanvas& canvas, const TXParticleParams& params, const TParticlePreview& preview) {
    if (preview.background != nullptr) {
        canvas.Draw(preview.background, 0, 0, 0);
    } else {
        canvas.FillQuad(QuadFromRect(0, 0, 800, 600), SameColor4(PlainBackground), fxNone);
    }
    for (int cell = 0; cell < PreviewColumns * PreviewRows; ++cell) DrawCell(canvas, params, preview, cell);
    for (int column = 1; column < PreviewColumns; ++column)
        canvas.Line(float(column * CellWidth), 0, float(column * CellWidth), 599, GridColour, GridColour);
    for (int row = 1; row < PreviewRows; ++row)
        canvas.Line(0, float(row * CellHeight), 799, float(row * CellHeight), GridColour, GridColour);
}

}  // namespace tortivane
