// Process-wide platform services: start-up of SDL, the real clock, the modal error box,
// opening files and addresses, the display-mode list and the floating-point mask.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tortivane {

// Starts SDL's video, timer and event parts. A headless run uses SDL's dummy video and
// audio drivers, so the same code runs without a display or a sound card.
bool PlatformInit(bool headless);
void PlatformQuit();

// The end-of-session signals (SIGTERM, SIGINT, SIGHUP): the handler only notes which one
// came; the frame loop asks with TakeEndSignal and leaves the game itself. Installed
// before PlatformInit, so SDL keeps its hands off them.
void InstallEndSignalHandlers();
// The signal that came since the last call, or 0.
int TakeEndSignal();

uint64_t RealTicksMs();
void WaitMs(uint32_t ms);  // the main loop's idle wait; game logic never calls it

// Modal box with one OK button. In a headless run, or when no box can be shown, the text
// goes to standard error. Both texts are Windows-1251; a carriage return breaks the line.
void ShowErrorBox(const std::string& caption, const std::string& text, bool headless);

// Opens a document or a web address the way the desktop would (xdg-open with an argument
// vector); a ".url" link file opens its URL= address. Only http and https addresses are
// handed over, and a program file is never started (StartProgram does that). Returns
// false when the file is missing or no regular file, the address is refused, or nothing
// could be started.
bool ShellOpen(const std::string& target);
// "http://" or "https://" (any letter case) and something after it: what the desktop may
// be handed. Other schemes ("file:", "javascript:") could open anything on the machine.
bool IsWebAddress(std::string_view text);
// Starts a program with an argument vector, never through a shell; does not wait. The
// child is reaped when it ends.
bool StartProgram(const std::string& path, const std::vector<std::string>& args);
// The address of an Internet shortcut file: the value of its "URL=" line (in the
// [InternetShortcut] section, or before any section), trimmed; empty when there is none.
std::string ReadUrlFromLinkFile(const std::string& contents);

struct TDisplayMode {
    int width = 0, height = 0;
};
// Modes of the primary display in the desktop's pixel format, as the platform lists them.
// Empty without video, and on SDL's dummy driver, whose one invented mode is no display.
std::vector<TDisplayMode> EnumerateDisplayModes();

// Masks every floating-point exception for the life of the object; restores on destroy.
class TFpuMask {
public:
    TFpuMask();
    ~TFpuMask();

private:
    unsigned saved_ = 0;       // x87 control word
    unsigned savedMxcsr_ = 0;  // SSE control and status
};

// Folder of the running program file, with a trailing slash.
std::string ProgramFolder();

}  // namespace tortivane
