// The autoplay in the renovation: the first tile of the deal still waiting is taken at an
// opaque point of it, turned upright with right presses while held, and carried home;
// now and then it is let go a little off, and flies back to be taken again.
#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayLog.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr double OffChance = 0.08;
constexpr int OffPixels = 14;  // beyond the distance that still locks a tile in
// Carried over this many pointer moves at a viewer's pace, in a few headless.
constexpr int CarrySteps = 16, QuickCarrySteps = 4;

}  // namespace

bool PlayPuzzle(TAutoplayContext& context) {
    TForm1& form = context.form;
    if (form.Fade.Running() || form.PuzzleState != 0 || form.Renovation == nullptr) return false;
    const auto plan = form.Composition.tilePlacement;
    int pressX = 0, pressY = 0, turns = 0, releaseX = 0, releaseY = 0;
    std::string error;
    if (plan == nullptr || !plan(form, -1, pressX, pressY, turns, releaseX, releaseY, error)) return false;
    if (context.Chance(OffChance)) {
        releaseX += OffPixels;
        context.log.Note("tile_off");
    }
    const int steps = context.pacing.Paced() ? CarrySteps : QuickCarrySteps;
    context.pacing.Push(form, DragGesture(pressX, pressY, turns, releaseX, releaseY, steps), 500);
    context.pacing.Wait(context.Now(), 600);
    return true;
}

}  // namespace tortivane
