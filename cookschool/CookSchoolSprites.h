// The board's sprites: the board itself sliding in and out, the 64 pieces, the selection
// marker and the ingredient slots. They draw what TCookSchoolBoard holds.
#pragma once

#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;
class TCookSchool;

class TCookSchool_Board : public TSprite {
public:
    TCookSchool_Board(TCookSchool& school, bool saved);
    void Move(float delta) override;
    int motion = 1;  // 0 still, 1 sliding in, 2 sliding out

private:
    TCookSchool& school_;
};

class TCookSchool_Mark : public TSprite {
public:
    TCookSchool_Mark(TCookSchool& school, int index);
    void Move(float delta) override;
    void Draw() override;
    int index;

private:
    void ShowType(int type);
    TCookSchool& school_;
    int shownType_ = -1;
    // The piece's picture, looked up once per type: the package lives as long as the visit.
    TAsphyreImage* image_ = nullptr;
};

class TCookSchool_Selection : public TSprite {
public:
    explicit TCookSchool_Selection(TCookSchool& school);
    void Move(float delta) override;
    void Draw() override;

private:
    TCookSchool& school_;
};

class TCookSchool_Slot : public TSprite {
public:
    TCookSchool_Slot(TCookSchool& school, int index);
    void Move(float delta) override;
    void Draw() override;
    int index;

    static constexpr int IconLeft = 17, BarLeft = 10, BarTop = 10;
    static constexpr int LabelFont = 14;
    static constexpr uint32_t LabelColour = 0xFF5C2FB8;

private:
    TCookSchool& school_;
    TAsphyreImage* icon_ = nullptr;  // the ingredient's picture, looked up once
    TAsphyreImage* bar_ = nullptr;
};

// Left of slot i of n: evenly spaced under the board, the offset rounded once.
int SlotLeft(int index, int count);

}  // namespace tortivane
