#include "screens/InGameOverlays.h"

#include "shell/CommonSteps.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

using enum TRenderBlock;

constexpr const char* OverlaySeam = "the overlay's steps and buttons come with the in-game overlays";

constexpr TRenderStep RecipeBookRecipe[] = {Purge, Draw, Move, PUpdate, Particles, Overlay, Gui, CursorIfVisible};

// The picture darkens once the panel's first second has passed.
void DrawStageCompleteOverlay(TForm1& form) {
    if (form.StageTimer >= 10) form.RenderStep(Overlay);
}

constexpr TRenderStep StageCompleteRecipe[] = {
    Purge, Draw, Move, PUpdate, Particles, DrawStageCompleteOverlay, Gui, CursorIfVisible,
};

constexpr TRenderStep YourScoreRecipe[] = {Purge, Draw, Move, PUpdate, Particles, Gui, Cursor, Fades};

}  // namespace

constexpr TStateDescriptor RecipeState{
    .state = ssRecipe,
    .update = FrameAfterPolling,
    .render = RecipeBookRecipe,
    .mouseUp = ReleaseMouseLatch,
    .seam = OverlaySeam,
};

constexpr TStateDescriptor StageCompleteState{
    .state = ssStageComplete,
    .render = StageCompleteRecipe,
    .seam = OverlaySeam,
};

constexpr TStateDescriptor YourScoreState{.state = ssYourScore, .render = YourScoreRecipe, .seam = OverlaySeam};

}  // namespace tortivane
