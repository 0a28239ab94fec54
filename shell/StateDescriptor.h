// One screen state in one place. Each state of the game (a menu, a play mode, an
// overlay) is described by one TStateDescriptor, written beside its steps by the folder
// that owns the state; the composition root gathers them into the main window's
// TStateTable. The shell only ever dispatches through the table, so it knows no screen.
//
// Every field may be left empty, which means the common behaviour: an enter step that
// only makes the state current, an update step that draws the frame by the recipe,
// updates the GUI and presents it, no leave step, the common recipe (Purge, Draw, Move,
// Gui, PUpdate, Particles, Cursor, Fades), mouse presses that reach only the GUI, and a
// close query that keeps the window open.
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TForm1;

// The building blocks of a frame. Own runs the step's own drawing function.
enum class TRenderBlock : uint8_t {
    Purge,            // free the sprites that died
    Draw,             // draw every sprite in depth order
    Move,             // move every sprite by the frame delta
    MoveCursor,       // move only the cursor sprite
    Gui,              // draw the GUI
    PUpdate,          // advance the particle systems
    Particles,        // draw the particle systems
    Cursor,           // draw the cursor sprite
    CursorIfVisible,  // draw it only while it is visible
    Overlay,          // the dark overlay at the overlay alpha
    Fades,            // the fade-in step, then the fade-out step, while their flags are set
    Own,
};

struct TRenderStep {
    constexpr TRenderStep(TRenderBlock b) : block(b) {}
    constexpr TRenderStep(void (*draw)(TForm1& form)) : block(TRenderBlock::Own), own(draw) {}
    TRenderBlock block;
    void (*own)(TForm1& form) = nullptr;
};

// A state's frame, in drawing order; an empty recipe is the common one.
using TRenderRecipe = std::span<const TRenderStep>;

struct TStateDescriptor {
    uint8_t state = 0;
    void (*enter)(TForm1& form) = nullptr;
    void (*update)(TForm1& form) = nullptr;
    void (*leave)(TForm1& form) = nullptr;
    TRenderRecipe render{};
    // The game's own handling of a window press or release, before the GUI sees it.
    void (*mouseDown)(TForm1& form, TMouseButton button, int x, int y) = nullptr;
    void (*mouseUp)(TForm1& form, TMouseButton button, int x, int y) = nullptr;
    // Asked when the window is to close; it closes only when canClose is set.
    void (*closeQuery)(TForm1& form, bool& canClose) = nullptr;
    // What is still missing from this state, for the state dump (empty when nothing).
    const char* seam = nullptr;
};

// The descriptors by state value (taken modulo 128, as the dispatchers do).
class TStateTable {
public:
    // A later descriptor of the same state replaces the earlier one.
    void Add(const TStateDescriptor& descriptor) { table_[descriptor.state % 128] = descriptor; }
    void Add(std::span<const TStateDescriptor* const> descriptors) {
        for (const TStateDescriptor* descriptor : descriptors) Add(*descriptor);
    }
    // An all-empty descriptor for a state that has none.
    const TStateDescriptor& Of(uint8_t state) const { return table_[state % 128]; }

private:
    std::array<TStateDescriptor, 128> table_{};
};

}  // namespace tortivane
