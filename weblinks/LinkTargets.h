// What the game may hand to the desktop. Web links open only web addresses; the exit
// screen's buttons and the link files beside the game open only files inside the game
// folder: a link file (".url") for its web address, or a document. Programs are never
// started from a link (the companion program has its own, fixed path).
#pragma once

#include <string>
#include <string_view>

namespace tortivane {

// A relative path (either slash) without "..", a drive or a leading slash: it cannot
// lead out of the game folder.
bool StaysInGameFolder(std::string_view logical);

// Empty when the file of the game folder named by `logical` may be opened; otherwise why
// not. The file must exist (callers skip a missing one silently, as the Part says).
std::string LinkFileRefusal(const std::string& logical);

// Empty when `address` may be opened; otherwise why not.
std::string AddressRefusal(std::string_view address);

}  // namespace tortivane
