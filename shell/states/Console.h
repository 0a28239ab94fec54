// The developer console (ssConsole), an overlay over the scene: one-line commands, the
// last five lines of history, and jumps to screens that play reaches only at its end.
#pragma once

#include <string>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

extern const TStateDescriptor ConsoleState;

enum TConsoleAction : int { caNone = -1, caStageComplete = 0, caGameOver = 1, caClose = 2, caHowToPlay = 3 };

// Runs one typed line; returns the reply and may set the pending action or end the program.
std::string RunConsoleCommand(TForm1& form, const std::string& typed);

}  // namespace tortivane
