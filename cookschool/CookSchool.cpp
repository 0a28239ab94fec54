/*
 * Runs one cook school visit as a sequence of board phases, with the board holding the game state
 * and sprites showing it. SetUpCookSchool builds the school and places the scenery, cakes and
 * slots; CreatePieces must follow before a press can find a piece. Until the cake phase, each
 * update copies the board into the player record. Then a timer clears the board and sends the
 * ingredients flying, and the last arrival creates the cake and opens the tablets to presses.
 */
#include "cookschool/CookSchool.h"

#include <algorithm>

#include "cookschool/CookSchoolCakes.h"
#include "cookschool/CookSchoolSave.h"
#include "cookschool/CookSchoolSprites.h"
#include "play/GameClasses.h"
#include "play/Panel.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr int PieceSize = 54;
constexpr float SideTop = 514;
constexpr int SideDepth = 90;
// Points on cakeTimer, in the units of Update's delta, counted from BeginCakePhase.
constexpr double PiecesShrinkAt = 1.1, BoardLeavesAt = 2.0, IngredientsFlyAt = 2.5;
constexpr double Hint21Delay = 3.0;

// The clamp keeps the list from being empty or running past MaxRecipeIngredients, whatever count
// the recipe holds.
std::vector<int> Ingredients(const TCookSchool_Level& recipe) {
    return {recipe.types.begin(), recipe.types.begin() + std::clamp(recipe.ingredientCount, 1, MaxRecipeIngredients)};
}

void Background(TForm1& form, const char* image, float top, int z) {
    auto* sprite = new TMenuSprite(*form.SpriteEngine, image);
    sprite->SetName("backgame");
    sprite->SetY(top);
    sprite->SetZ(z);
    sprite->SetAlpha(255);
}

}  // namespace

// Members are initialised in the header's order: level is clamped before it picks the recipe, and
// the recipe must exist before the board takes its ingredients. The callbacks capture this, which
// is sound because the board is a member and the school cannot be copied.
TCookSchool::TCookSchool(TForm1& owner, int levelIndex)
    : form(owner), level(std::clamp(levelIndex, 0, CookSchoolLevelCount - 1)), recipe(Recipe(level)),
      board(owner.Random, Ingredients(recipe)) {
    board.onPieceRemoved = [this](double x, double y) {
        form.ParticleManager->SpawnByName("food.pss", {float(x), float(y)});
    };
    board.onHintStopped = [this] {
        for (TXParticleHandle& fountain : hint) fountain.Stop(false);
    };
    board.onSwap = [this] { form.AdviceHintTimer = 0; };
}

// The fountains run in the form's particle manager and not in the school, so they have to be
// stopped explicitly.
TCookSchool::~TCookSchool() { StopHint(); }

void TCookSchool::SetUp() {
    Background(form, "egame5_back", 0, 0);
    Background(form, "egame5_side", SideTop, SideDepth);
    ShowPanel(form, pmCookSchool);
    const TPlayerRecord& player = form.CurrentPlayer();
    // Both the flag and usable pieces are needed to continue a board. The slots below look at the
    // flag alone, so they are still given the record when the pieces have to be new.
    savedBoard = player.boardSaved != 0 && SavedPiecesUsable(player.boardPieces);
    boardSprite = new TCookSchool_Board(*this, savedBoard);
    board.selected = board.secondSelected = TCell{};
    board.phase = cpNone;
    selection = new TCookSchool_Selection(*this);
    form.CookSchoolCakeMade = false;
    for (int cake = 0; cake < CookSchoolLevelCount; ++cake)
        if (player.cakeFlags[size_t(cake)] == 1) CreateCake(cake);
    board.slots = SlotsFor(recipe, player.boardSaved != 0 ? &player : nullptr);
    // Each slot sprite holds an index into board.slots, so the slots must be filled first.
    for (int i = 0; i < int(board.slots.size()); ++i) new TCookSchool_Slot(*this, i);
}

void TCookSchool::CreatePieces() {
    TPlayerRecord& player = form.CurrentPlayer();
    board.CreatePieces(savedBoard ? &player.boardPieces : nullptr);
    for (int i = 0; i < PieceCount; ++i) new TCookSchool_Mark(*this, i);
    // Marks the record as holding a board; Update keeps its contents current from here on.
    player.boardSaved = 1;
}

void TCookSchool::CreateCake(int cake) {
    cakes.emplace_back(new TCookSchool_Cake(*this, cake));
}

void TCookSchool::Update(double delta) {
    if (board.phase == cpCake) {
        // The timer is tested before delta is added, and each flag lets its step run once. With a
        // delta of 0.5 the pieces shrink at 1.5, the board leaves at 2.5 (2.0 is not above 2.0)
        // and the ingredients fly at 3.0.
        if (!cakeSteps[0] && cakeTimer > PiecesShrinkAt) {
            cakeSteps[0] = true;
            for (TPiece& piece : board.pieces) piece.state = psShrinking;
        }
        if (!cakeSteps[1] && cakeTimer > BoardLeavesAt) {
            cakeSteps[1] = true;
            if (TCookSchool_Board* sprite = boardSprite.Get()) sprite->motion = 2;
        }
        if (!cakeSteps[2] && cakeTimer > IngredientsFlyAt) {
            cakeSteps[2] = true;
            // The school keeps no handles to its slot sprites, so they are picked by type from all
            // the form's sprites.
            for (int i = 0; i < form.SpriteEngine->Count(); ++i) {
                auto* slot = dynamic_cast<TCookSchool_Slot*>(form.SpriteEngine->Items(i));
                if (slot == nullptr || slot->IsDead()) continue;
                TIngredientSlot& data = board.slots[size_t(slot->index)];
                new TCookSchool_FlyingIngredient(*this, data.type, slot->X() + TCookSchool_Slot::IconLeft,
                                                 float(slot->Y() + data.iconTop), slot->Z() + 1);
                // The flying copy takes the icon's place, so the slot stops showing its own.
                data.iconShown = false;
                data.motion = 2;
            }
        }
        cakeTimer += delta;
    } else if (board.phase == cpCakeMade && hint21Timer > 0) {
        // Once the timer is at or below 0 this branch is not entered again, so hint 21 comes up
        // once.
        hint21Timer -= delta;
        if (hint21Timer <= 0) form.ShowHint(21);
    }
    if (board.phase < cpCake) {
        Store();
        RenewWhenStuck();
    }
}

// A board with no move is renewed through the advice (hint 22). With no advice left the
// school says so by itself; the player would be stuck on the board for good otherwise,
// since it is kept across visits.
void TCookSchool::RenewWhenStuck() {
    // FindMove comes last, so the search runs only on a settled board with no advice left.
    if (form.Fade.Running() || form.CurrentPlayer().adviceCount > 0 || !board.Settled() || board.FindMove()) return;
    form.ShowHint(22);
}

// Does not set board.phase; the timed steps in Update wait until it is cpCake.
void TCookSchool::BeginCakePhase() {
    StopHint();
    cakeTimer = 0;
    cakeSteps = {};
    for (TPiece& piece : board.pieces) piece.state = psLeaving;
    arrived = 0;
}

void TCookSchool::IngredientArrived(double x, double y) {
    if (board.phase != cpCake) return;
    // With three slots the first two arrivals return here and the third completes the cake.
    if (++arrived < int(board.slots.size())) return;
    // A level played again already has its cake from SetUp, and a second must not be put on top.
    const bool standing = std::any_of(cakes.begin(), cakes.end(), [this](const auto& cake) {
        return cake.Get() && cake.Get()->cake == level;
    });
    if (!standing) CreateCake(level);
    form.CurrentPlayer().cakeFlags[size_t(level)] = 1;
    form.ParticleManager->SpawnByName("advice.pss", {float(x), float(y)});
    board.phase = cpCakeMade;
    form.CookSchoolCakeMade = true;
    hint21Timer = Hint21Delay;
}

// Only resting, visible pieces count, and the edges do not: a piece at x = 100 is hit between 100
// and 154. Returns -1 for a miss.
int TCookSchool::PieceIndexAt(float x, float y) const {
    for (size_t i = 0; i < board.pieces.size(); ++i) {
        const TPiece& piece = board.pieces[i];
        if (piece.dead || !piece.visible || piece.state != psResting) continue;
        if (x > piece.x && x < piece.x + PieceSize && y > piece.y && y < piece.y + PieceSize) return int(i);
    }
    return -1;
}

TCookSchool_Cake* TCookSchool::CakeWithTabletAt(float x, float y) const {
    // A handle can be empty once its sprite is gone, so each is tested before use.
    for (const auto& handle : cakes)
        if (TCookSchool_Cake* cake = handle.Get(); cake && cake->TabletAt(x, y)) return cake;
    return nullptr;
}

void TCookSchool::Press(float x, float y) {
    if (board.phase == cpNone || board.phase == cpSelected) {
        const int index = PieceIndexAt(x, y);
        if (index < 0) return;
        board.ClickPiece(index);
        form.Sound.PlaySound("csclick");
    } else if (board.phase == cpCakeMade) {
        TCookSchool_Cake* cake = CakeWithTabletAt(x, y);
        if (cake == nullptr) return;
        form.RecipeGroup = cake->cake;
        form.OpenOverlay(ssRecipe);
    }
}

bool TCookSchool::Advice() {
    // A new board is still sliding in: no piece to advise on yet, and the icon is kept
    // (spent now it would find no move and renew a board that is not there).
    if (board.hintShown || board.phase >= cpCake || board.pieces.empty()) return false;
    const auto move = board.FindMove();
    if (!move) {
        form.ShowHint(22);
        return true;
    }
    int i = 0;
    for (const TCell cell : {move->from, move->to})
        hint[size_t(i++)] = form.ParticleManager->SpawnByName(
            "cake.pss", {float(CellLeft(cell.column) + 29), float(CellTop(cell.row) + 29)});
    // Blocks further advice while these fountains run, so their handles are not overwritten before
    // they can be stopped.
    board.hintShown = true;
    return true;
}

void TCookSchool::RenewBoard() {
    // The fountains mark cells of the old board and would point at the wrong pieces after the
    // renewal.
    StopHint();
    board.Renew();
}

// Also called with no hint on show, as by the destructor, so it must work on handles that were
// never given a fountain.
void TCookSchool::StopHint() {
    for (TXParticleHandle& fountain : hint) fountain.Stop(false);
    board.hintShown = false;
}

void TCookSchool::Store() { StoreBoard(board, form.CurrentPlayer()); }

TCookSchool* CookSchoolOf(TForm1& form) { return form.CookSchool.get(); }

void SetUpCookSchool(TForm1& form) {
    // The form holds the school before SetUp runs, so CookSchoolOf already finds it during set-up.
    form.CookSchool = TOwnedPart<TCookSchool>(new TCookSchool(form, form.CurrentLevelIndex),
                                              [](TCookSchool* school) { delete school; });
    form.CookSchool->SetUp();
}

void EndCookSchool(TForm1& form) {
    if (TCookSchool* school = CookSchoolOf(form)) {
        school->StopHint();
        // In the cake phase the board is being cleared away, so it is not written to the player
        // record.
        if (!school->InCakePhase()) school->Store();
    }
}

}  // namespace tortivane
