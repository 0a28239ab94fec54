/*
 * Writes the renovation's live state as one JSON object, and hands out the mouse positions that
 * place a given tile. DumpPuzzle reads the form, the player record and the renovation without
 * changing them, and every object and array it opens is closed on both ways out.
 * PuzzleTilePlacement leaves the planning to PlanTilePlacement and only unpacks the plan.
 */
#include "extragames/PuzzleDump.h"

#include "extragames/PuzzleTiles.h"
#include "extragames/Renovation.h"
#include "play/PanelButtons.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"

namespace tortivane {

void DumpPuzzle(TForm1& form, TJsonWriter& json) {
    json.BeginObject("puzzle");
    const TRenovation* renovation = RenovationOf(form);
    json.Value("active", renovation != nullptr).Value("state", form.PuzzleState);
    const TPlayerRecord& player = form.CurrentPlayer();
    json.Value("saved", player.renovationInProgress != 0);
    const TBMap* mapButton = form.MapButton.Get();
    json.Value("map_button_enabled", mapButton != nullptr && mapButton->enabled);
    // Without a renovation the object ends after the four general values, so a reader must check
    // "active" before looking for the level or the tiles.
    if (renovation == nullptr) {
        json.EndObject();
        return;
    }
    const TPuzzle& puzzle = renovation->puzzle;
    // The first next_deal entries of deal_order have been dealt already; with 3, the entry at
    // position 3 is the next to reach a slot.
    json.Value("level", renovation->levelIndex).Value("next_deal", puzzle.nextDeal);
    json.BeginArray("deal_order");
    for (const int32_t index : puzzle.dealOrder) json.Value(nullptr, int(index));
    json.EndArray();
    json.Value("tiles_gone", renovation->tilesGone);
    json.BeginArray("tiles");
    for (int i = 0; i < puzzle.Count(); ++i) {
        // While to_place is true, x and y are the tile's centre; once it is locked in they are its
        // top-left. home_x and home_y are a top-left throughout, so the two pairs compare directly
        // only for a locked tile.
        const TPuzzleTile& tile = puzzle.tiles[size_t(i)];
        json.BeginObject()
            .Value("index", i)
            .Value("x", tile.x)
            .Value("y", tile.y)
            .Value("w", tile.width)
            .Value("h", tile.height)
            .Value("home_x", tile.homeX)
            .Value("home_y", tile.homeY)
            .Value("quarter_turns", tile.quarterTurns)
            .Value("carried", tile.carried)
            .Value("to_place", tile.toPlace)
            .Value("slot", tile.slot)
            .Value("visible", tile.visible)
            .Value("depth", tile.depth)
            .Value("scale", tile.scale)
            .Value("homing", tile.homing)
            .EndObject();
    }
    json.EndArray();
    json.BeginObject("finished_picture");
    const TLC_Image* image = renovation->finished.Get();
    json.Value("alive", image != nullptr);
    if (image) {
        json.Value("phase", image->phase)
            .Value("x", image->centreX)
            .Value("y", image->centreY)
            .Value("alpha", image->alphaValue)
            .Value("scale", image->scale);
    }
    json.EndObject();
    const TExtraGame2_Back* plant = renovation->plant.Get();
    // A plant that is gone is written as zeros, which look the same as a fully faded one.
    json.BeginObject("plant")
        .Value("alpha", plant ? plant->Alpha() : 0)
        .Value("old_stage_alpha", plant ? plant->oldStageAlpha : 0.0)
        .Value("new_stage_alpha", plant ? plant->newStageAlpha : 0.0)
        .EndObject();
    json.Value("completion_delay", renovation->completionDelay);
    json.EndObject();
}

bool PuzzleTilePlacement(TForm1& form, int index, int& pressX, int& pressY, int& turns, int& releaseX, int& releaseY,
                         std::string& error) {
    TTilePlacement plan;
    // On failure the output arguments keep whatever the caller had in them, and the reason is in
    // `error`.
    if (!PlanTilePlacement(form, index, plan, error)) return false;
    pressX = plan.pressX;
    pressY = plan.pressY;
    turns = plan.turns;
    releaseX = plan.releaseX;
    releaseY = plan.releaseY;
    return true;
}

}  // namespace tortivane
