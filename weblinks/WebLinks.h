// The game's ways out to the desktop: link files beside the game, the world highscore
// table on the score server, and the files the exit screen's buttons name. All of them
// go through the main window's shell call; the game itself sends no network request.
#pragma once

#include <string>

namespace tortivane {

class TForm1;
class TVersionParams;

// Opens a file of the game folder through the shell when it exists; otherwise nothing.
// A target outside the game folder, a link file whose address is no web address, or a
// program is refused, with the reason on standard error (LinkTargets.h).
void OpenLinkFile(TForm1& form, const std::string& fileName);
// Opens an address through the shell without any existence check; only web addresses.
void OpenAddress(TForm1& form, const std::string& text);
// The address of the world highscore table of the edition's score server.
std::string WorldTableAddress(const TVersionParams& params);
void OpenWorldTable(TForm1& form);

}  // namespace tortivane
