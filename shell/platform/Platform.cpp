/*
 * Wraps the process-level services of SDL and the system: start-up, end signals, time, the error
 * box, display modes and the program's folder. Signal handling passes through one shared variable,
 * which the handler sets and TakeEndSignal reads and clears. PlatformInit sets its hints before
 * SDL_Init, because SDL reads them while starting.
 */
#include "shell/platform/Platform.h"

#include <SDL.h>
#include <signal.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "shell/util/Cp1251.h"

namespace tortivane {
namespace {

// Message boxes break lines on line feeds only.
std::string WithLineFeeds(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        // A carriage return before a line feed is dropped, and a lone one becomes a line feed:
        // "a\r\nb\rc" turns into "a\nb\nc".
        if (text[i] != '\r') {
            result += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            result += '\n';
        }
    }
    return result;
}

// A handler may portably write only an object of this kind. There is one slot, so a second signal
// replaces one not yet taken.
volatile std::sig_atomic_t endSignal = 0;

void NoteEndSignal(int signal) { endSignal = signal; }

}  // namespace

void InstallEndSignalHandlers() {
    struct sigaction action {};
    action.sa_handler = NoteEndSignal;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) sigaction(signal, &action, nullptr);
}

int TakeEndSignal() {
    const int signal = endSignal;
    // Clearing only after a signal was seen keeps one that arrives just after a read of 0 for the
    // next call.
    if (signal != 0) endSignal = 0;
    return signal;
}

bool PlatformInit(bool headless) {
    if (headless) {
        // An environment variable takes precedence over a hint of normal priority, so a driver
        // already set there has to be overwritten too.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    // Closing the window is a request the game answers (it may ask for confirmation);
    // SDL must not turn it into a second, separate quit event.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // The end signals are the game's own (InstallEndSignalHandlers): a session that ends
    // saves and leaves, whatever screen is up.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    return SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) == 0;
}

void PlatformQuit() { SDL_Quit(); }

uint64_t RealTicksMs() { return SDL_GetTicks64(); }

void WaitMs(uint32_t ms) { SDL_Delay(ms); }

void ShowErrorBox(const std::string& caption, const std::string& text, bool headless) {
    const std::string utf8Caption = Cp1251ToUtf8(caption);
    const std::string utf8Text = WithLineFeeds(Cp1251ToUtf8(text));
    if (!headless &&
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, utf8Caption.c_str(), utf8Text.c_str(), nullptr) == 0) {
        return;
    }
    std::fprintf(stderr, "%s: %s\n", utf8Caption.c_str(), utf8Text.c_str());
}

std::vector<TDisplayMode> EnumerateDisplayModes() {
    std::vector<TDisplayMode> modes;
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return modes;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver == nullptr || std::strcmp(driver, "dummy") == 0) return modes;
    SDL_DisplayMode desktop;
    if (SDL_GetDesktopDisplayMode(0, &desktop) != 0) return modes;
    const int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        // Only the size is kept, so a size offered at several refresh rates appears several times.
        if (SDL_GetDisplayMode(0, i, &mode) == 0 && mode.format == desktop.format) modes.push_back({mode.w, mode.h});
    }
    return modes;
}

std::string ProgramFolder() {
    char path[4096];
    // readlink adds no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    if (length > 0) {
        const std::string file(path, size_t(length));
        const size_t slash = file.rfind('/');
        if (slash != std::string::npos) return file.substr(0, slash + 1);
    }
    // SDL's path also ends in a separator; the buffer belongs to the caller and is released with
    // SDL_free.
    if (char* base = SDL_GetBasePath(); base != nullptr) {
        const std::string folder = base;
        SDL_free(base);
        return folder;
    }
    return "./";
}

}  // namespace tortivane
