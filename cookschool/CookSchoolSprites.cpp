/*
 * Puts the cook school's board on screen and drives it frame by frame. Each piece and slot sprite
 * holds only an index into the shared TCookSchoolBoard: its Move advances that entry, then copies
 * position and picture from it, and its Draw reads the entry again. The board sprite starts the
 * play, since the pieces are created when it lands. A sprite whose entry is dead removes itself,
 * and the slots must be filled before their sprites are built.
 */
#include "cookschool/CookSchoolSprites.h"

#include <algorithm>
#include <cmath>

#include "cookschool/CookSchool.h"
#include "shell/Form1.h"
#include "shell/platform/Letterbox.h"

namespace tortivane {

namespace {

constexpr double BoardSpeed = 800.0;
constexpr float BoardLeft = 85, BoardTop = 20, BoardStartTop = -490;
constexpr int BoardDepth = 100, PieceDepth = 120, SelectionDepth = 110, SlotDepth = 140;
constexpr double CircleRadius = 4.0;
constexpr double Pi = 3.14159265358979323846;

}  // namespace

// Slots are 89 pixels apart and centred in a width of 650. Five slots leave (650 - 445) / 2 =
// 102.5, which rounds half to even to 102, so they start at 102, 191, 280, 369 and 458; six start
// at 58.
int SlotLeft(int index, int count) {
    return index * 89 + int(std::nearbyint((650.0 - count * 89.0) / 2.0));
}

// ---------------------------------------------------------------------------------------

TCookSchool_Board::TCookSchool_Board(TCookSchool& school, bool saved)
    : TSprite(*school.form.SpriteEngine), school_(school) {
    SetName("board");
    SetImageName("egame5_board");
    SetX(BoardLeft);
    // A saved board starts in its final place but still with motion 1, so its first Move lands it
    // at once and creates the pieces.
    SetY(saved ? BoardTop : BoardStartTop);
    SetZ(BoardDepth);
}

void TCookSchool_Board::Move(float delta) {
    if (motion == 1) {
        // The step is tested before it is taken, so a long frame can't carry the board past its
        // place. Motion becomes 0 here, which keeps CreatePieces to one call per slide; the 510
        // pixels from -490 take about 0.64 s.
        if (Y() + BoardSpeed * delta >= BoardTop) {
            SetY(BoardTop);
            motion = 0;
            school_.CreatePieces();
        } else {
            SetY(float(Y() + BoardSpeed * delta));
        }
    } else if (motion == 2) {
        SetY(float(Y() - BoardSpeed * delta));
        // Going out, the board is dropped only when its lower edge has passed the top of the
        // screen.
        if (Y() + ImageVisibleHeight() < 0) Dead();
    }
}

// ---------------------------------------------------------------------------------------

TCookSchool_Mark::TCookSchool_Mark(TCookSchool& school, int pieceIndex)
    : TSprite(*school.form.SpriteEngine), index(pieceIndex), school_(school) {
    SetName("egame5_mark");
    SetZ(PieceDepth);
}

// The image is looked up by name only when the type changes; shownType_ starts at -1 so that type
// 0 also counts as a change the first time.
void TCookSchool_Mark::ShowType(int type) {
    if (type == shownType_) return;
    shownType_ = type;
    SetImageName(IngredientImageName(type));
    image_ = Image();
}

void TCookSchool_Mark::Move(float delta) {
    TForm1& form = school_.form;
    if (size_t(index) >= school_.board.pieces.size()) return;
    // Pieces advance only while the cook school is the current screen. In any other state the
    // sprite just mirrors the piece where it stands.
    if (form.ScreenState == ssCookSchool) {
        // The picture must match the type before MovePiece, which takes its size along with the
        // mouse position. The type is shown again below in case the move changed it.
        ShowType(school_.board.pieces[size_t(index)].type);
        const int w = image_ ? image_->VisibleWidth() : 0, h = image_ ? image_->VisibleHeight() : 0;
        school_.board.MovePiece(index, delta, form.MouseX, form.MouseY, w, h);
    }
    const TPiece& piece = school_.board.pieces[size_t(index)];
    if (piece.dead) {
        Dead();
        return;
    }
    ShowType(piece.type);
    SetX(float(piece.x));
    SetY(float(piece.y));
}

void TCookSchool_Mark::Draw() {
    if (size_t(index) >= school_.board.pieces.size()) return;
    const TPiece& piece = school_.board.pieces[size_t(index)];
    if (piece.dead || !piece.visible) return;
    TAsphyreImage* image = image_;
    if (image == nullptr) return;
    TAsphyreCanvas& canvas = Engine().Canvas();
    if (piece.state == psResting && piece.hovered) {
        const double a = piece.angle * Pi / 180.0;
        // A hovered piece circles its resting place at a radius of 4 pixels: angle 0 draws it 4 to
        // the right, angle 90 draws it 4 lower. The piece's own x and y stay as they are.
        canvas.Draw(image, 0, float(piece.x + CircleRadius * std::cos(a)), float(piece.y + CircleRadius * std::sin(a)));
    } else if (piece.state == psShaking) {
        TRandom& random = school_.form.Random;
        const int a = random.Next(4), b = random.Next(4);
        // The shake is a fresh random offset at each draw and is never added to the piece's
        // position, so it can't drift.
        canvas.Draw(image, 0, float(piece.x + a - 2), float(piece.y + b - 2));
    } else if (piece.state == psShrinking) {
        const float w = float(image->VisibleWidth()), h = float(image->VisibleHeight());
        // A scale below 0 would mirror the picture, so it is held at 0. The position passed is the
        // picture's middle, not its corner.
        const float scale = float(std::max(piece.scale, 0.0));
        canvas.DrawRotate(image, 0, float(piece.x + w / 2), float(piece.y + h / 2), 0, scale, scale, 0xFFFFFFFF);
    } else if (piece.state == psFalling && piece.y < BoardInnerTop) {
        // New pieces come in from under the board's top frame, not out of the wall above it.
        const TIntRect clip = canvas.ClipRect();
        // Without a clip set, the whole logical screen stands in, so the top edge can be lowered
        // to BoardInnerTop in either case. The earlier clip is put back after the draw, or later
        // sprites would be cut too.
        const TIntRect open = clip == NoClipRect ? TIntRect{0, 0, LogicalWidth, LogicalHeight} : clip;
        canvas.SetClipRect({open.left, std::max(open.top, BoardInnerTop), open.right, open.bottom});
        canvas.Draw(image, 0, float(piece.x), float(piece.y));
        canvas.SetClipRect(clip);
    } else {
        canvas.Draw(image, 0, float(piece.x), float(piece.y));
    }
}

// ---------------------------------------------------------------------------------------

TCookSchool_Selection::TCookSchool_Selection(TCookSchool& school) : TSprite(*school.form.SpriteEngine), school_(school) {
    SetName("selection");
    SetImageName("egame5_selection");
    SetZ(SelectionDepth);
}

void TCookSchool_Selection::Move(float) {
    if (school_.board.phase >= cpCake) Dead();
}

void TCookSchool_Selection::Draw() {
    TAsphyreImage* image = Image();
    if (image == nullptr) return;
    const TCookSchoolBoard& board = school_.board;
    for (const TCell cell : {board.selected, board.secondSelected}) {
        if (!cell.Valid()) continue;
        // The first cell is marked only in the cpSelected phase, while the second is marked
        // whenever it is valid.
        if (cell == board.selected && board.phase != cpSelected) continue;
        Engine().Canvas().Draw(image, 0, float(96 + CellPitch * cell.column), float(29 + CellPitch * cell.row));
    }
}

// ---------------------------------------------------------------------------------------

TCookSchool_Slot::TCookSchool_Slot(TCookSchool& school, int slotIndex)
    : TSprite(*school.form.SpriteEngine), index(slotIndex), school_(school) {
    SetName("slot");
    SetImageName("slot1");
    SetZ(SlotDepth);
    // The number of slots fixes where the row starts, so board.slots must be complete before the
    // first slot sprite is made.
    SetX(float(SlotLeft(slotIndex, int(school.board.slots.size()))));
    SetY(600);
    if (size_t(slotIndex) < school.board.slots.size())
        icon_ = Engine().Images().Find(IngredientImageName(school.board.slots[size_t(slotIndex)].type));
    bar_ = Engine().Images().Find("bar");
}

void TCookSchool_Slot::Move(float delta) {
    if (size_t(index) >= school_.board.slots.size()) return;
    // A true result from MoveSlot plays the completion sound and opens the cake phase. The slot is
    // read only after this, so the sprite shows the state that results.
    if (school_.board.MoveSlot(index, delta)) {
        school_.form.Sound.PlaySound("cscomplete");
        school_.BeginCakePhase();
    }
    const TIngredientSlot& slot = school_.board.slots[size_t(index)];
    if (slot.dead) {
        Dead();
        return;
    }
    SetImageName(slot.incomplete ? "slot1" : "slot2");
    SetY(float(slot.top));
}

void TCookSchool_Slot::Draw() {
    if (size_t(index) >= school_.board.slots.size()) return;
    const TIngredientSlot& slot = school_.board.slots[size_t(index)];
    TAsphyreCanvas& canvas = Engine().Canvas();
    canvas.Draw(Image(), 0, X(), Y());
    if (slot.iconShown) canvas.Draw(icon_, 0, X() + IconLeft, float(Y() + slot.iconTop));
    // A slot needing 0 has no bar, which also avoids dividing by zero. With 4 shown of 8 the fill
    // is 0.5, and the origin at 0, 0 keeps the left end fixed while the bar grows to the right.
    if (TAsphyreImage* bar = bar_; bar && slot.required > 0) {
        const float fill = float(std::clamp(slot.shown / slot.required, 0.0, 1.0));
        if (fill > 0)
            canvas.DrawRotate(bar, 0, X() + BarLeft, Y() + BarTop, 0, fill, 1, 0xFFFFFFFF, fxBlend, 0, 0);
    }
    if (TAsphyreFont* font = school_.form.Fonts.Item(LabelFont)) {
        // The label follows the shown amount, like the bar, not the stored progress. Halves round
        // to even, so 2.5 of 8 reads "2/8". Half the text's width is taken off to centre it on X +
        // 45.
        const std::string label = std::to_string(int(std::nearbyint(slot.shown))) + "/" + std::to_string(slot.required);
        font->TextOut(canvas, label, float(X() + 45 - font->TextWidth(label) / 2.0), Y() + 9, LabelColour);
    }
}

}  // namespace tortivane
