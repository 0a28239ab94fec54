/*
 * Lets a test driver see and steer the cook school: its state goes out as one JSON object, a board
 * can be laid out from letters, and a named target is turned into a point to press. The points are
 * read from the live pieces and sprites, so they follow whatever is on show. Requests that cannot
 * be met return false with a message in `error`, except for a target that is not the school's,
 * which just leaves `handled` false.
 */
#include "cookschool/CookSchoolDump.h"

#include <cstdio>
#include <cstdlib>

#include "cookschool/CookSchool.h"
#include "cookschool/CookSchoolCakes.h"
#include "cookschool/CookSchoolSprites.h"
#include "play/PanelButtons.h"
#include "shell/Form1.h"
#include "shell/driver/Json.h"

namespace tortivane {

namespace {

void DumpCell(TJsonWriter& json, const char* key, TCell cell) {
    if (!cell.Valid()) {
        json.Null(key);
        return;
    }
    json.BeginObject(key).Value("column", cell.column).Value("row", cell.row).EndObject();
}

// 'a' is 0, 'z' 25, 'A' 26 and 'F' 31; -1 marks a character outside both ranges. The subtraction
// relies on the letters being contiguous, as in ASCII.
int TypeOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'z') return letter - 'a';
    if (letter >= 'A' && letter <= 'F') return 26 + letter - 'A';
    return -1;
}

bool SetBoard(TForm1& form, const std::vector<std::string>& args, std::string& error) {
    TCookSchool* school = CookSchoolOf(form);
    if (school == nullptr || school->board.pieces.size() != size_t(PieceCount) || school->InCakePhase()) {
        error = "the cook school's board is not on show";
        return false;
    }
    // All rows are checked before a piece is touched, so a bad letter in the last row leaves the
    // board as it was.
    for (const std::string& row : args) {
        if (row.size() != size_t(BoardSize)) {
            error = "each row has eight letters";
            return false;
        }
        for (const char letter : row)
            if (TypeOfLetter(letter) < 0) {
                error = "letters are a..z and A..F";
                return false;
            }
    }
    for (TPiece& piece : school->board.pieces) {
        // The text is read row first, while the type grids are [column][row]. Going by the piece's
        // own cell works whatever order swaps have left the vector in.
        piece.type = TypeOfLetter(args[size_t(piece.row)][size_t(piece.column)]);
        piece.visible = true;
        // Set to rest directly, without falling, so no line test runs here: a line spelled out by
        // the letters stays until a later swap or landing tests the board.
        piece.state = psResting;
        piece.x = piece.targetX = CellLeft(piece.column);
        piece.y = piece.targetY = CellTop(piece.row);
        piece.shake = 0;
    }
    return true;
}

// A point on the K-th advice icon where the press reaches it.
bool AdvicePoint(TForm1& form, const std::string& argument, int& x, int& y, std::string& error) {
    const TBAdvice* advice = form.AdviceButton.Get();
    // Scripts count icons from 1. atoi gives 0 for text that is no number, which becomes slot -1
    // and is turned away below.
    const int slot = std::atoi(argument.c_str()) - 1;
    if (advice != nullptr && slot >= 0 && slot < TBAdvice::Maximum && advice->icons[size_t(slot)].present) {
        const int left = int(advice->IconLeft(slot)), top = int(advice->Y());
        // Tries points from the middle of the image towards its lower right corner and takes the
        // first that the button itself gives to this icon, passing over those it gives to another.
        for (int dy = advice->ImageVisibleHeight() / 2; dy < advice->ImageVisibleHeight(); ++dy)
            for (int dx = advice->ImageVisibleWidth() / 2; dx < advice->ImageVisibleWidth(); ++dx)
                if (advice->IconAt(float(left + dx), float(top + dy)) == slot) {
                    x = left + dx;
                    y = top + dy;
                    return true;
                }
    }
    error = "no advice icon " + argument + " can be pressed now";
    return false;
}

}  // namespace

const TTestHook CookBoardHook{"cook-board", "ROW0 .. ROW7", 8, 8, SetBoard};

void DumpCookSchool(TForm1& form, TJsonWriter& json) {
    TCookSchool* school = CookSchoolOf(form);
    if (school == nullptr) {
        json.Null("cook");
        return;
    }
    const TCookSchoolBoard& board = school->board;
    json.BeginObject("cook");
    json.Value("level", school->level).Value("phase", board.phase).Value("saved_board", school->savedBoard);
    if (const TCookSchool_Board* sprite = school->boardSprite.Get())
        json.BeginObject("board").Value("top", double(sprite->Y())).Value("state", sprite->motion).EndObject();
    else
        json.Null("board");
    // cells[column][row]; a cell no piece stands in reads type -1.
    json.BeginArray("cells");
    for (int c = 0; c < BoardSize; ++c) {
        json.BeginArray();
        for (int r = 0; r < BoardSize; ++r) {
            // PieceAt also finds hidden pieces, so `visible` is written to tell them apart.
            const int index = board.PieceAt({c, r});
            json.BeginObject();
            if (index < 0) {
                json.Value("type", -1).Value("state", -1);
            } else {
                const TPiece& piece = board.pieces[size_t(index)];
                json.Value("type", piece.type).Value("state", piece.state).Value("visible", piece.visible);
            }
            json.EndObject();
        }
        json.EndArray();
    }
    json.EndArray();
    // Outside the selected phase an invalid cell is passed, which DumpCell writes as null.
    DumpCell(json, "selection", board.phase == cpSelected ? board.selected : TCell{});
    json.Value("hint_shown", board.hintShown);
    json.BeginArray("slots");
    for (size_t i = 0; i < board.slots.size(); ++i) {
        // `progress` jumps with a removal and `shown` catches up over the next frames; `full`
        // follows `shown`, so it can lag behind a finished progress.
        const TIngredientSlot& slot = board.slots[i];
        json.BeginObject()
            .Value("type", slot.type)
            .Value("required", slot.required)
            .Value("progress", slot.progress)
            .Value("shown", slot.shown)
            .Value("full", !slot.incomplete)
            .Value("left", SlotLeft(int(i), int(board.slots.size())))
            .Value("top", slot.top)
            .EndObject();
    }
    json.EndArray();
    json.Value("arrived", school->arrived).Value("cake_made", form.CookSchoolCakeMade);
    json.BeginArray("cakes");
    for (const auto& handle : school->cakes) {
        const TCookSchool_Cake* cake = handle.Get();
        // An empty handle is left out, so this array can be shorter than school->cakes.
        if (cake == nullptr) continue;
        json.BeginObject()
            .Value("number", cake->cake)
            .Value("image", cake->ImageName())
            .Value("x", double(cake->X()))
            .Value("y", double(cake->Y()))
            .Value("hovered", cake->hovered)
            .EndObject();
    }
    json.EndArray();
    json.BeginArray("cake_flags");
    for (const int32_t flag : form.CurrentPlayer().cakeFlags) json.Value(nullptr, flag == 1);
    json.EndArray();
    json.EndObject();
}

bool CookSchoolSpriteTarget(TForm1& form, const std::string& target, int& x, int& y, std::string& error,
                            bool& handled) {
    TCookSchool* school = CookSchoolOf(form);
    // "cell:" and "tablet:" count as the school's even when it is not on show, and then fail with
    // a message. "advice:" is claimed only with a school present; otherwise the caller gets
    // `handled` false and no error.
    handled = target.rfind("cell:", 0) == 0 || target.rfind("tablet:", 0) == 0 ||
              (school != nullptr && target.rfind("advice:", 0) == 0);
    if (!handled) return false;
    if (school == nullptr) {
        error = "the cook school is not on show";
        return false;
    }
    if (target.rfind("advice:", 0) == 0) return AdvicePoint(form, target.substr(7), x, y, error);
    if (target.rfind("cell:", 0) == 0) {
        int column = -1, row = -1;
        char rest = 0;
        // The trailing %c catches leftovers: "3,4" gives two conversions and passes, while "3,4x"
        // gives three and "3" one, and both are refused.
        if (std::sscanf(target.c_str() + 5, "%d,%d%c", &column, &row, &rest) != 2 || column < 0 ||
            column >= BoardSize || row < 0 || row >= BoardSize) {
            error = "cell:C,R needs a column and a row from 0 to 7";
            return false;
        }
        const int index = school->board.PieceAt({column, row});
        if (index < 0 || school->board.pieces[size_t(index)].state != psResting ||
            !school->board.pieces[size_t(index)].visible) {
            error = "no resting piece in cell " + target.substr(5);
            return false;
        }
        const TPiece& piece = school->board.pieces[size_t(index)];
        // For cell:2,3 the piece rests at 97 + 2 * 58 = 213 and 30 + 3 * 58 = 204, so the press
        // goes to (240, 231), the same middle that RemoveLines reports.
        x = int(piece.x) + 27;
        y = int(piece.y) + 27;
        return true;
    }
    int number = -1;
    char rest = 0;
    if (std::sscanf(target.c_str() + 7, "%d%c", &number, &rest) != 1) {
        error = "tablet:N needs a cake number";
        return false;
    }
    for (const auto& handle : school->cakes) {
        const TCookSchool_Cake* cake = handle.Get();
        if (cake == nullptr || cake->cake != number) continue;
        // Close to the middle of TabletAt's rectangle, which spans 10 to 37 across and 12 to 35
        // down.
        x = int(cake->tabletLeft) + 23;
        y = int(cake->tabletTop) + 23;
        return true;
    }
    error = "no cake " + target.substr(7) + " on the shelf";
    return false;
}

}  // namespace tortivane
