// The right-hand panel of the play modes (x 650 to 800): its picture with the clock and
// the texts of the mode on show.
#pragma once

#include "shell/video/AsphyreSprite.h"

namespace tortivane {

class TForm1;

enum TPanelMode : int { pmMap = 0, pmScene = 1, pmRenovation = 2, pmCookSchool = 3, pmStory = 4 };

class TPanel : public TSprite {
public:
    explicit TPanel(TForm1& form);
    void Draw() override;
    int mode = pmMap;

private:
    TForm1& form_;
};

// The panel's sprite with the given mode; makes it when the mode change left none.
TPanel& ShowPanel(TForm1& form, int mode);

}  // namespace tortivane
