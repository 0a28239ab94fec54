/*
 * Plays the ending of a solved puzzle as a chain of hand-overs between form.PuzzleState and the
 * finished image's own phase. StartCompletion has to run first: it creates the image and moves the
 * state from 0 to 1, and CompletionStep then advances everything by form.Delta. The image at full
 * strength, once held, sets state 2 and starts the picture and frame fading. A completed fade lets
 * the image fly, its arrival sets state 3, and a countdown there ends in the pop-up at state 4.
 */
#include "extragames/PuzzleCompletion.h"

#include <cmath>
#include <numbers>

#include "extragames/Renovation.h"
#include "play/PanelButtons.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr int LastLevelIndex = 14;
constexpr int ExtraGamePlayMode = 2;
constexpr double FlightSpeed = 100;  // pixels per second
// The heading is taken once, towards FlightAim, while arrival is judged against FlightEnd. After a
// change to either point the path must still come within FlightClose of the end on both axes.
constexpr double FlightAim[2] = {250, 210};
constexpr double FlightEnd[2] = {258, 250};
constexpr double FlightClose = 5;
constexpr double StageFadeSpeed = 100;
constexpr double FireworkInterval = 0.1;
constexpr double WaitAfterFlight = 6.0;

// Phase 0: fade in, hold, then hand over to the picture's fade-out.
void FinishedPictureAppears(TForm1& form, TRenovation& renovation, TLC_Image& image, double d) {
    if (image.alphaValue + image.fadeSpeed * d < 255) {
        image.alphaValue += image.fadeSpeed * d;
        return;
    }
    image.alphaValue = 255;
    if (image.holdTime - d > 0) {
        image.holdTime -= d;
        return;
    }
    image.holdTime = 0;
    for (TExtraGame2_Back* back : {renovation.picture.Get(), renovation.frame.Get()})
        if (back) back->fadeMode = 1;
    if (TExtraGame2_Back* plant = renovation.plant.Get()) plant->fadeMode = 2;
    // State 2 stops the fireworks, which run in state 1. The tiles and shadows can go now because
    // the image over them is opaque.
    form.PuzzleState = 2;
    for (auto& tile : renovation.tiles)
        if (TEG2Item* sprite = tile.Get()) sprite->Dead();
    for (auto& shadow : renovation.shadows)
        if (TShadow* sprite = shadow.Get()) sprite->Dead();
    renovation.tilesGone = true;
    image.phase = 1;
}

// Phase 2: spin and shrink towards the plant; there it bursts and the plant grows.
void FinishedPictureFlies(TForm1& form, TRenovation& renovation, TLC_Image& image, double d) {
    image.angle += float(d * 100 * std::numbers::pi / 30);
    const double newX = image.centreX + d * FlightSpeed * image.directionX;
    const double newY = image.centreY + d * FlightSpeed * image.directionY;
    // Each axis stops on its own once its next step would land within 5 pixels of the end, while
    // the other goes on. From (310, 290) at 60 and 80 pixels per second, y halts near 255 after
    // about 0.44 s and x near 263 after about 0.78 s; the image arrives when both tests hold in
    // one frame.
    if (std::abs(newX - FlightEnd[0]) > FlightClose) image.centreX = newX;
    if (std::abs(newY - FlightEnd[1]) > FlightClose) image.centreY = newY;
    if (image.scale - d > 0) image.scale -= d;
    if (std::abs(newX - FlightEnd[0]) > FlightClose || std::abs(newY - FlightEnd[1]) > FlightClose) return;
    image.Dead();
    if (form.ParticleManager) form.ParticleManager->SpawnByName("find.pss", {250, 250});
    for (TExtraGame2_Back* back : {renovation.picture.Get(), renovation.frame.Get(), renovation.plant.Get()})
        if (back) back->crossFade = true;
    form.PuzzleState = 3;
    renovation.completionDelay = WaitAfterFlight;
}

// The picture and frame fade out (the last to go starts the flight); the plant comes up
// to full strength and cross-fades its stages.
void BackStep(TRenovation& renovation, TExtraGame2_Back& back, double d) {
    if (back.fadeMode == 1) {
        if (back.alphaValue - back.alphaSpeed * d > 0) {
            back.alphaValue = std::nearbyint(back.alphaValue - back.alphaSpeed * d);
        } else {
            back.alphaValue = 0;
            back.fadeMode = 0;
            // The first of the two to reach zero moves the waiting image from phase 1 to 2; the
            // other then finds phase 2 and changes nothing. The flight begins on the next frame,
            // since the image is stepped before the backs.
            if (TLC_Image* image = renovation.finished.Get(); image && image->phase == 1) image->phase = 2;
            back.Dead();
        }
    } else if (back.fadeMode == 2) {
        back.alphaValue = std::min(255.0, std::nearbyint(back.alphaValue + back.alphaSpeed * d));
    }
    back.SetAlpha(int(back.alphaValue));
    if (!back.crossFade) return;
    back.oldStageAlpha = std::max(0.0, back.oldStageAlpha - StageFadeSpeed * d);
    // The new stage decides when the cross-fade ends. A full climb from 0 to 255 takes 2.55 s,
    // well inside the 6 s wait.
    if (back.newStageAlpha + StageFadeSpeed * d >= 255) {
        back.newStageAlpha = 255;
        back.crossFade = false;
    } else {
        back.newStageAlpha += StageFadeSpeed * d;
    }
}

void Fireworks(TForm1& form, TRenovation& renovation, double d) {
    renovation.effectTimer -= d;
    if (renovation.effectTimer >= 0) return;
    // The timer is reset rather than topped up, so a long frame still gives one burst.
    renovation.effectTimer = FireworkInterval;
    const std::string name = "ex_" + std::to_string(1 + form.Random.Next(5)) + ".pss";
    const float x = float(form.Random.Next(650)), y = float(form.Random.Next(600));
    if (form.ParticleManager) form.ParticleManager->SpawnByName(name, {x, y});
}

}  // namespace

void StartCompletion(TForm1& form) {
    TRenovation* renovation = RenovationOf(form);
    // The state test makes a second call harmless: no second image is created once the completion
    // is under way.
    if (renovation == nullptr || form.PuzzleState != 0) return;
    const TExtraGame2_Back* picture = renovation->picture.Get();
    const TAsphyreImage* image = picture ? picture->Image() : nullptr;
    const double width = image ? image->PatternWidth() : 0, height = image ? image->PatternHeight() : 0;
    auto* finished = new TLC_Image(*form.SpriteEngine, "elevel_backc", PictureLeft + width / 2, PictureTop + height / 2);
    // A picture of 498 by 420 has its centre at (310, 290), so the aim is (-60, -80) away, the
    // length is 100 and the direction (-0.6, -0.8). An image already at the aim keeps its default
    // direction instead of dividing by zero.
    const double dx = FlightAim[0] - finished->centreX, dy = FlightAim[1] - finished->centreY;
    const double length = std::hypot(dx, dy);
    if (length > 0) {
        finished->directionX = dx / length;
        finished->directionY = dy / length;
    }
    renovation->finished = finished;
    form.GameTimer.SetEnabled(false, form.clock.NowMs());
    form.PuzzleState = 1;
    SetPlayButtons(form, ExtraGamePlayMode, false);
    form.Sound.PlaySound("egcomplete");
}

void CompletionStep(TForm1& form) {
    TRenovation* renovation = RenovationOf(form);
    if (renovation == nullptr) return;
    const double d = form.Delta;
    if (TLC_Image* image = renovation->finished.Get()) {
        if (image->phase == 0) FinishedPictureAppears(form, *renovation, *image, d);
        else if (image->phase == 2) FinishedPictureFlies(form, *renovation, *image, d);
    }
    for (TExtraGame2_Back* back : {renovation->picture.Get(), renovation->frame.Get(), renovation->plant.Get()})
        if (back) BackStep(*renovation, *back, d);
    if (form.PuzzleState == 1) Fireworks(form, *renovation, d);
    if (form.PuzzleState == 3) {
        if (renovation->completionDelay - d > 0) {
            renovation->completionDelay -= d;
        } else {
            renovation->completionDelay = 0;
            // State 4 has no step of its own, so the pop-up is asked for once.
            form.PuzzleState = 4;
            form.ShowHint(renovation->levelIndex >= LastLevelIndex ? 23 : 8);
        }
    }
}

}  // namespace tortivane
