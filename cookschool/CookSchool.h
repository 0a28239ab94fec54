// One visit of the cook school: the board of the current level's recipe with its sprites,
// the advice's hint, and the cake phase that turns the filled slots into the level's cake.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "cookschool/CookSchoolBoard.h"
#include "cookschool/CookSchoolRecipes.h"
#include "particles/XParticles.h"
#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;
class TCookSchool_Board;
class TCookSchool_Selection;
class TCookSchool_Cake;

class TCookSchool {
public:
    TCookSchool(TForm1& form, int level);
    ~TCookSchool();
    TCookSchool(const TCookSchool&) = delete;
    TCookSchool& operator=(const TCookSchool&) = delete;

    // The kitchen, the board sliding in (or standing, for a saved board), the cakes made
    // so far, the slots rising.
    void SetUp();
    // The board has slid in: the 64 pieces, saved or new.
    void CreatePieces();
    // The cook school's part of each update while it is the screen.
    void Update(double delta);
    // A press in the mode (the map button and the advice are handled by the caller).
    void Press(float x, float y);
    // The advice: a suggested move, or hint 22 on a dead board; false (the icon kept) while
    // a hint shows, in the cake phases and before the board's pieces are there.
    bool Advice();
    // Closing hint 22: 64 new pieces.
    void RenewBoard();
    // The slots are all full: the cake phase begins (once).
    void BeginCakePhase();
    // A flying ingredient has arrived at (x, y).
    void IngredientArrived(double x, double y);
    // The hint's fountains stop, also when the school is left with the hint on show.
    void StopHint();
    // The saved board into the player record.
    void Store();
    bool InCakePhase() const { return board.phase >= cpCake; }

    // The piece or tablet a press at (x, y) would reach, for the test driver.
    int PieceIndexAt(float x, float y) const;
    TCookSchool_Cake* CakeWithTabletAt(float x, float y) const;

    TForm1& form;
    int level = 0;
    const TCookSchool_Level& recipe;
    TCookSchoolBoard board;
    bool savedBoard = false;   // the visit continues a saved board
    std::array<TXParticleHandle, 2> hint;
    double cakeTimer = 0;
    std::array<bool, 3> cakeSteps{};  // the one-shot steps of the cake phase
    int arrived = 0;
    double hint21Timer = -1;   // counts down in phase 3; hint 21 at 0
    TSpriteHandleOf<TCookSchool_Board> boardSprite;
    TSpriteHandleOf<TCookSchool_Selection> selection;
    std::vector<TSpriteHandleOf<TCookSchool_Cake>> cakes;

private:
    void CreateCake(int cake);
    void RenewWhenStuck();
};

// The cook school of the form, or null while it is not on show.
TCookSchool* CookSchoolOf(TForm1& form);
// The mode's set-up on its enter step and its end on the leave step.
void SetUpCookSchool(TForm1& form);
void EndCookSchool(TForm1& form);

}  // namespace tortivane
