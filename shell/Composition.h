// What the main window needs from the subsystems above the shell, handed to it at
// construction by the composition root: the state descriptors, the start-up steps that
// belong to the screens and play modes, their sections of the state dump and the test
// driver's hooks. The shell calls these and never includes the subsystems themselves.
#pragma once

#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TAsphyreFonts;
class TForm1;
class TJsonWriter;

// A test-driver command that skips play (sets a clock, jumps to a mode). A run that used
// one says so in the dump's "test_hooks", so it never passes for real play.
struct TTestHook {
    const char* name;
    const char* usage;  // the arguments, for the error message
    size_t minArgs, maxArgs;
    // False with a message when the arguments are wrong.
    bool (*run)(TForm1& form, const std::vector<std::string>& args, std::string& error);
};

// An object of a subsystem above the shell that the main window owns for the run (the
// exit promo screen): the window holds it without knowing its type, and the subsystem
// that makes it gives the deleter.
template <typename T>
using TOwnedPart = std::unique_ptr<T, void (*)(T*)>;

struct TComposition {
    TStateTable states;
    // Once the screen file is loaded: the buttons' handlers, then the edition's captions.
    void (*bindScreens)(TForm1& form) = nullptr;
    void (*applyCaptions)(TForm1& form) = nullptr;
    // On preloading's own thread, with the fonts it has just decoded (the window's fonts
    // are not theirs yet): the promo screen and its pictures.
    void (*preloadInBackground)(TForm1& form, const TAsphyreFonts& fonts) = nullptr;
    // The end of preloading: the cursor, the level catalogue.
    void (*finishPreloading)(TForm1& form) = nullptr;
    // A save failed: show the player the edition's box for the system error; returns its text.
    // `ownFolder`: the save went to the player's own folder (the game folder is write-protected).
    std::string (*showSaveError)(TForm1& form, int error, bool ownFolder) = nullptr;
    // Every frame before the state's update: the modal boxes above every screen.
    void (*beforeUpdate)(TForm1& form) = nullptr;
    // The dump's sections of the parts above the shell.
    void (*dumpParts)(TForm1& form, TJsonWriter& json) = nullptr;
    std::span<const TTestHook* const> testHooks;
    // The game is about to end (a signal, the console's EXIT, the autoplay's end, a level
    // that cannot be loaded): the campaign's progress into the player's record, as leaving
    // the play mode would keep it. Config.cfg is written after it.
    void (*keepCampaign)(TForm1& form) = nullptr;
    // The hint pop-up of a kind, opened over the current play mode (TForm1::ShowHint).
    void (*showHint)(TForm1& form, int kind) = nullptr;
    // The test driver's click-sprite: the point (800 x 600 space) where a press would
    // reach the named sprite by the play mode's own hit test. False with a message when
    // nothing clickable is there.
    bool (*spriteTarget)(TForm1& form, const std::string& target, int& x, int& y, std::string& error) = nullptr;
    // The test driver's place-tile: the press on tile `index` of the renovation puzzle, the
    // right presses that turn it upright and the release that locks it in.
    bool (*tilePlacement)(TForm1& form, int index, int& pressX, int& pressY, int& turns, int& releaseX, int& releaseY,
                          std::string& error) = nullptr;
};

}  // namespace tortivane
