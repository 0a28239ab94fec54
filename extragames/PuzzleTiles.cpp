/*
 * Joins the puzzle's data to its sprites and to the window's input. Presses and releases go to the
 * puzzle model's functions, which change the TPuzzle held by form.Renovation; the code here then
 * copies depths to the sprites and plays the sounds. One index names the same tile in the puzzle,
 * the tile sprites and the shadows. BuildRenovation has to come first: without a renovation the
 * other public functions do nothing or report failure.
 */
#include "extragames/PuzzleTiles.h"

#include <cmath>

#include "extragames/PuzzleCompletion.h"
#include "extragames/Renovation.h"
#include "play/MapLoader.h"
#include "play/ScenePreparation.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr const char* LayoutFile = "data\\elevel.map";
constexpr int PlantAlpha = 150;

void DeleteRenovation(TRenovation* renovation) { delete renovation; }

// A tile picture's alpha at a pixel of its pattern.
int TileAlpha(const TAsphyreImage* image, int u, int v) { return image ? image->Data().AlphaAt(u, v) : 0; }

// The puzzle gives the tile's place and the sprite's picture gives the alpha; with no sprite or
// picture, each pixel counts as alpha 0. The index is not checked here, so callers must pass a
// valid one.
bool TileHit(const TRenovation& renovation, int index, double x, double y) {
    const TEG2Item* sprite = renovation.tiles[size_t(index)].Get();
    const TAsphyreImage* image = sprite ? sprite->Image() : nullptr;
    return TileHitTest(renovation.puzzle.tiles[size_t(index)], x, y,
                       [image](int u, int v) { return TileAlpha(image, u, v); });
}

// The sprites' depths follow the puzzle's.
void SyncDepth(TRenovation& renovation, size_t i) {
    const int depth = renovation.puzzle.tiles[i].depth;
    if (TEG2Item* tile = renovation.tiles[i].Get(); tile && tile->Z() != depth) tile->SetZ(depth);
    // A shadow lies one depth below its tile: a tile at 7 has its shadow at 6.
    if (TShadow* shadow = renovation.shadows[i].Get(); shadow && shadow->Z() != depth - 1) shadow->SetZ(depth - 1);
}

// The loop runs to the number of tiles and indexes the shadows too, so both lists must have the
// same length.
void SyncDepths(TRenovation& renovation) {
    for (size_t i = 0; i < renovation.tiles.size(); ++i) SyncDepth(renovation, i);
}

// One frame of tile `index`: it follows the cursor, homes, scales and sparkles.
void MoveRenovationTile(TForm1& form, int index, double delta) {
    // Looked up afresh each frame, since the sprite's mover captures only the form. Once tilesGone
    // is set the puzzle's tiles stay as they are.
    TRenovation* renovation = RenovationOf(form);
    if (renovation == nullptr || renovation->tilesGone || index < 0 || index >= int(renovation->tiles.size())) return;
    MoveTile(renovation->puzzle.tiles[size_t(index)], delta, form.MouseX, form.MouseY, form.Random,
             [&form](double x, double y) {
                 if (form.ParticleManager) form.ParticleManager->SpawnByName("shine.pss", {float(x), float(y)});
             });
    SyncDepth(*renovation, size_t(index));
}

}  // namespace

TRenovation* RenovationOf(TForm1& form) { return form.Renovation.get(); }

bool BuildRenovation(TForm1& form) {
    TMapLoader layout;
    if (!LoadLevelFile(form, layout, LayoutFile)) return false;
    // Assigned only after the layout has been read, so a failed load returns before this point.
    form.Renovation = TOwnedPart<TRenovation>(new TRenovation, DeleteRenovation);
    TRenovation& renovation = *form.Renovation;
    TSpriteEngine& engine = *form.SpriteEngine;
    const int level = form.CurrentLevelIndex;
    renovation.levelIndex = level;
    renovation.picture = new TExtraGame2_Back(engine, layout.info.background, PictureLeft, PictureTop, 0, level);
    auto* plant = new TExtraGame2_Back(engine, "map_back", 0, 0, -1, level);
    plant->plant = true;
    // Both values are set because the plant's Draw shades the town by Alpha(), not by alphaValue.
    plant->alphaValue = PlantAlpha;
    plant->SetAlpha(PlantAlpha);
    renovation.plant = plant;
    renovation.frame = new TExtraGame2_Back(engine, "border", PictureLeft - 8, PictureTop - 8, 2, level);

    std::vector<TTileSource> sources;
    for (const TObjectInfo& object : layout.objects) {
        const TAsphyreImage* image = form.Images.Find(object.image);
        // An object without a picture still gets an entry, of size 0, so that tile indices keep
        // matching layout.objects.
        sources.push_back({object.x, object.y, image ? image->PatternWidth() : 0, image ? image->PatternHeight() : 0});
    }
    TPlayerRecord& player = form.CurrentPlayer();
    // The record is tried only when its flag is set. If it does not fit these sources, the new
    // deal replaces whatever the restore left in the puzzle. Only the flag is written to the
    // record here; the tiles go there in SaveRenovation.
    if (player.renovationInProgress == 0 || !RestorePuzzle(sources, player.renovation, renovation.puzzle)) {
        renovation.puzzle = NewPuzzle(sources, form.Random);
        player.renovationInProgress = 1;
    }
    for (int i = 0; i < int(layout.objects.size()); ++i) {
        const std::string& image = layout.objects[size_t(i)].image;
        // The sprite keeps a reference to the renovation and reads the puzzle through it at each
        // draw, so the renovation must outlive its sprites' drawing.
        auto* tile = new TEG2Item(engine, renovation, i, image);
        tile->mover = [&form](int index, double delta) { MoveRenovationTile(form, index, delta); };
        renovation.tiles.emplace_back(tile);
        renovation.shadows.emplace_back(new TShadow(engine, renovation, i, image));
    }
    // The tile and shadow constructors set no depth, so it has to be copied from the puzzle before
    // the first frame.
    SyncDepths(renovation);
    return true;
}

void SaveRenovation(TForm1& form) {
    if (const TRenovation* renovation = RenovationOf(form)) form.CurrentPlayer().renovation = SavePuzzle(renovation->puzzle);
}

bool PuzzleFinished(TForm1& form) {
    const TRenovation* renovation = RenovationOf(form);
    return renovation != nullptr && renovation->puzzle.Finished();
}

void PickUpTileAt(TForm1& form, int x, int y) {
    TRenovation* renovation = RenovationOf(form);
    if (renovation == nullptr || renovation->tilesGone) return;
    // The puzzle chooses among its tiles and calls back for the pixel test; a negative result
    // means that nothing was taken, and then no sound plays.
    const int chosen = PickUpTile(renovation->puzzle, x, y,
                                  [&](int index) { return TileHit(*renovation, index, x, y); });
    if (chosen < 0) return;
    SyncDepths(*renovation);
    form.Sound.PlaySound("takepuzzle");
}

void TurnCarriedTile(TForm1& form) {
    // The sprites need no update, as they read quarterTurns at each draw.
    if (TRenovation* renovation = RenovationOf(form)) TurnTile(renovation->puzzle);
}

void DropCarriedTile(TForm1& form) {
    TRenovation* renovation = RenovationOf(form);
    if (renovation == nullptr || form.ScreenState == ssNone) return;
    int dealt = -1;
    const TDropResult result = DropTile(renovation->puzzle, dealt);
    if (result == TDropResult::NotCarried) return;
    SyncDepths(*renovation);
    if (result == TDropResult::FliesBack) {
        form.Sound.PlaySound("droppuzzle");
        return;
    }
    form.Sound.PlaySound("droppuzzle1");
    // Checked only after a tile locks in, since one that flies back is still to be placed.
    if (renovation->puzzle.Finished()) StartCompletion(form);
}

// Changes nothing in the puzzle. The plan is filled only on success and the error only on failure.
bool PlanTilePlacement(TForm1& form, int index, TTilePlacement& plan, std::string& error) {
    TRenovation* renovation = RenovationOf(form);
    if (renovation == nullptr || form.ScreenState != ssExtraGame) {
        error = "no renovation puzzle on show";
        return false;
    }
    // -1: the first tile of the deal still waiting in a slot.
    for (int position = 0; index < 0 && position < renovation->puzzle.nextDeal; ++position) {
        // Only the first nextDeal entries are looked at, and setting index ends the loop. With
        // dealOrder {2, 0, 1}, nextDeal 2 and tile 2 locked in, tile 0 is chosen. If none is
        // waiting, index stays negative and the next check fails.
        const int candidate = renovation->puzzle.dealOrder[size_t(position)];
        if (renovation->puzzle.tiles[size_t(candidate)].toPlace) index = candidate;
    }
    if (index < 0 || index >= renovation->puzzle.Count()) {
        error = "no tile " + std::to_string(index);
        return false;
    }
    const TPuzzleTile& tile = renovation->puzzle.tiles[size_t(index)];
    if (!tile.toPlace || !tile.visible || tile.carried) {
        error = "tile " + std::to_string(index) + " is not waiting to be placed";
        return false;
    }
    // The cell's middle is always the tile's own (tabs only reach round its edge); the
    // nearest pixel of it where a press finds this tile on top.
    const int cx = int(std::lround(tile.x)), cy = int(std::lround(tile.y));
    for (int radius = 0; radius < 20; ++radius) {
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                // Each radius tries only the edge of its square, as the inside was tried before:
                // radius 1 tests 8 pixels, and radius 2 skips (1, 1).
                if (std::max(std::abs(dx), std::abs(dy)) != radius) continue;
                const int x = cx + dx, y = cy + dy;
                int top = -1;
                for (int i = 0; i < renovation->puzzle.Count(); ++i) {
                    const TPuzzleTile& other = renovation->puzzle.tiles[size_t(i)];
                    if (!other.toPlace || !TileHit(*renovation, i, x, y)) continue;
                    // The greatest depth wins; at equal depths the lower index stays.
                    if (top < 0 || other.depth > renovation->puzzle.tiles[size_t(top)].depth) top = i;
                }
                if (top != index) continue;
                plan.pressX = x;
                plan.pressY = y;
                // Turns left to a full circle: 1 needs 3, 3 needs 1, and the remainder keeps an
                // upright tile at 0 instead of 4.
                plan.turns = (4 - tile.quarterTurns) % 4;
                // Dropped, the tile's centre lands where the cursor is less the press's
                // offset from the centre at the press.
                plan.releaseX = int(std::lround(tile.homeX + tile.width / 2.0 + (x - tile.x)));
                // homeY is the top edge, so half the height leads to the centre. With homeY 100,
                // height 80, the tile at 300 and the press at 305, the release is at 100 + 40 + 5
                // = 145.
                plan.releaseY = int(std::lround(tile.homeY + tile.height / 2.0 + (y - tile.y)));
                return true;
            }
        }
    }
    // No pixel of the 39 by 39 square round the centre had this tile on top; one showing only
    // farther out counts as covered too.
    error = "tile " + std::to_string(index) + " is covered";
    return false;
}

}  // namespace tortivane
