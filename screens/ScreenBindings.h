// The binding table: which handler each button of the screen file runs, whether it is
// guarded (dropped while a fade runs) and which click sound it plays.
#pragma once

#include <span>
#include <string_view>

namespace tortivane {

class TForm1;

enum class TClickSound {
    None,
    Check,   // confirm, go forward
    Cancel,  // go back, switch a page
    CancelAfter,  // a volume step: played after the change, so it sounds at the new volume
    Own,     // the handler picks its sound itself
};

struct TScreenBinding {
    const char* control;
    bool guarded;
    TClickSound sound;
    // The row's control comes along for the rows that hand the click on by name.
    void (*action)(TForm1& form, std::string_view control);
};

std::span<const TScreenBinding> ScreenBindings();

// Sets every row's handler on its control (rows whose control the screen file lacks are
// skipped), then lets the play modes' pause and menu buttons darken with the game.
void BindScreenHandlers(TForm1& form);

// Runs a row as a click on its control would (guard, action, sound), whether or not the
// screen file holds the control: the keys that act as a screen's buttons use this. False
// when no row has that name.
bool RunScreenBinding(TForm1& form, std::string_view control);

}  // namespace tortivane
