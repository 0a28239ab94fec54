// Program entry: the command line, the main window with the game's composition, and the
// loop that runs it on the real clock or, with a script, on the test driver's virtual
// clock. "--script -" reads the script from standard input as it arrives. "--autoplay"
// lets the game play itself: in a window at a viewer's pace, headless on the virtual
// clock as fast as the machine allows. Without --dir, an installed game finds its
// editions relative to itself and runs the one --edition names or the desktop's language
// picks.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "autoplay/Autoplay.h"
#include "game/GameComposition.h"
#include "game/GameFolderChoice.h"
#include "shell/save/AtomicFile.h"
#include "shell/save/SaveLock.h"
#include "shell/edition/EditionChoice.h"
#include "shell/edition/VersionParams.h"
#include "shell/save/SaveFolder.h"
#include "shell/util/Cp1251.h"
#include "shell/util/FileBytes.h"
#include "shell/Form1.h"
#include "shell/driver/StateDump.h"
#include "shell/driver/TestDriver.h"
#include "shell/platform/Platform.h"

using namespace tortivane;

namespace {

struct TCommandLine {
    std::string dir;
    std::optional<std::string> edition;
    bool help = false;
    bool version = false;
    std::string script;
    std::string watch;
    TStartOptions start;
    bool autoplay = false;
    TAutoplayOptions autoplayOptions;
};

constexpr size_t MaxScriptBytes = size_t(16) << 20;

// A second copy of the game in the same save folder: said in the edition's words, before
// anything is read or written.
// The edition of the game folder, as the main window will read it.
TVersionParams FolderEdition() {
    TVersionParams edition;
    edition.Apply(ReadGameSettingsIni("data/game_settings.ini"));
    edition.FillTexts();
    return edition;
}

void TellAlreadyRunning(const TVersionParams& edition, bool headless, const std::string& lockPath) {
    const std::string text =
        edition.Language == 1
            ? Utf8ToCp1251("Игра уже запущена и пользуется той же папкой сохранений. Закройте другую копию.")
            : "The game is already running and uses the same save folder. Close the other copy first.";
    std::cerr << "another copy of the game holds " << lockPath << ": leaving without touching its saves\n";
    ShowErrorBox(edition.Caption.empty() ? std::string("Tortivane") : edition.Caption, text, headless);
}
constexpr int UnwatchedDrawInterval = 8;

void PrintUsage(std::ostream& out, const char* program) {
    const std::string name = std::filesystem::path(program).filename().string();
    const std::string indent(name.size(), ' ');
    out << "usage: " << name << " [--edition en|ru | --dir GAMEDIR] [--headless] [--windowed | --start-windowed]\n"
        << "       " << indent << " [--seed N] [--script FILE|- | --watch FILE]\n"
        << "       " << name << " --autoplay [--speed N] [--levels N | --campaigns N] [--shots DIR] [--autoplay-log FILE]\n"
        << "       " << indent << "            [--edition en|ru | --dir GAMEDIR] [--headless] [--seed N]\n"
        << "       " << name << " --version | --help\n";
}

bool ParseCommandLine(int argc, char** argv, TCommandLine& out) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--dir" && hasValue) {
            out.dir = argv[++i];
        } else if (arg == "--edition" && hasValue) {
            out.edition = argv[++i];
        } else if (arg == "--help") {
            out.help = true;
        } else if (arg == "--version") {
            out.version = true;
        } else if (arg == "--script" && hasValue) {
            out.script = argv[++i];
        } else if (arg == "--watch" && hasValue) {
            out.watch = argv[++i];
        } else if (arg == "--seed" && hasValue) {
            char* end = nullptr;
            const unsigned long value = std::strtoul(argv[++i], &end, 10);
            if (!end || *end) return false;
            out.start.seeded = true;
            out.start.seed = uint32_t(value);
        } else if (arg == "--autoplay") {
            out.autoplay = true;
        } else if (arg == "--speed" && hasValue) {
            char* end = nullptr;
            const double speed = std::strtod(argv[++i], &end);
            if (!end || *end || !(speed >= 0.1 && speed <= 100)) return false;
            out.autoplayOptions.speed = speed;
        } else if (arg == "--levels" && hasValue) {
            char* end = nullptr;
            const long levels = std::strtol(argv[++i], &end, 10);
            if (!end || *end || levels < 1 || levels > 15) return false;
            out.autoplayOptions.levels = int(levels);
        } else if (arg == "--campaigns" && hasValue) {
            char* end = nullptr;
            const long campaigns = std::strtol(argv[++i], &end, 10);
            if (!end || *end || campaigns < 1 || campaigns > 1000) return false;
            out.autoplayOptions.campaigns = int(campaigns);
        } else if (arg == "--shots" && hasValue) {
            out.autoplayOptions.shotsDir = argv[++i];
        } else if (arg == "--autoplay-log" && hasValue) {
            out.autoplayOptions.logPath = argv[++i];
        } else if (arg == "--headless") {
            out.start.headless = true;
        } else if (arg == "--windowed") {
            out.start.forceWindowed = true;
        } else if (arg == "--start-windowed") {
            out.start.startWindowed = true;
        } else {
            return false;
        }
    }
    // A script dumps when it says so; watching is for runs on the real clock. The
    // autoplay is its own driver.
    if (out.autoplay && !out.script.empty()) return false;
    if (out.autoplayOptions.levels > 0 && out.autoplayOptions.campaigns > 1) return false;
    return out.script.empty() || out.watch.empty();
}

std::string CurrentDirectory() {
    char buffer[4096];
    return getcwd(buffer, sizeof buffer) ? buffer : ".";
}

std::string Absolute(const std::string& startDir, const std::string& path) {
    return !path.empty() && path[0] == '/' ? path : startDir + "/" + path;
}

// A real run watched from outside (a test driving a real window) keeps its state dump in
// a file: rewritten whole whenever the screen changes and twice a second.
class TWatchFile {
public:
    explicit TWatchFile(std::string path) : path_(std::move(path)) {}
    void Update(TForm1& form) {
        if (path_.empty()) return;
        const uint64_t now = RealTicksMs();
        if (form.ScreenState == lastState_ && now < lastWrite_ + 500) return;
        lastState_ = form.ScreenState;
        lastWrite_ = now;
        WriteFileAtomically(path_, DumpState(form) + "\n");
    }

private:
    std::string path_;
    int lastState_ = -1;
    uint64_t lastWrite_ = 0;
};

int RunRealTime(TForm1& form, TWatchFile& watch) {
    while (!form.Terminated()) {
        if (!PumpWindowEvents(form)) break;
        form.ProcessTimers(false);
        watch.Update(form);
        const uint64_t wait = form.Timer.enabled ? form.Timer.MsUntilDue(form.clock.NowMs()) : 5;
        if (wait > 0) WaitMs(uint32_t(std::min<uint64_t>(wait, 5)));
    }
    return 0;
}

// Headless, on the virtual clock: frame after frame as fast as the machine allows. In a
// window, on the real clock, at the pace the autoplay keeps.
int RunAutoplay(TForm1& form, TVirtualClock* virtualClock, TAutoplay& autoplay) {
    while (!form.Terminated() && autoplay.Outcome() == TAutoplayOutcome::Playing) {
        if (virtualClock != nullptr) {
            virtualClock->Advance(10);
            form.ProcessTimers(true);
        } else {
            if (!PumpWindowEvents(form)) break;
            form.ProcessTimers(false);
            WaitMs(2);
        }
        autoplay.Frame();
    }
    if (form.EndSignal != 0) return 0;
    if (autoplay.Outcome() == TAutoplayOutcome::Finished) return 0;
    if (!autoplay.Message().empty()) std::cerr << "autoplay: " << autoplay.Message() << '\n';
    else std::cerr << "autoplay: the game ended before the highscores\n";
    return 1;
}

int RunScript(TForm1& form, TVirtualClock& clock, const std::vector<TScriptCommand>& commands, bool fromInput,
              const std::string& startDir) {
    TScriptRunner runner(form, clock, startDir);
    const TScriptResult result = fromInput ? runner.RunFrom(std::cin) : runner.Run(commands);
    // Leaving on an end signal is the game working as it should, wherever the script was.
    if (form.EndSignal != 0) return int(srPassed);
    if (result != srPassed) std::cerr << runner.Message() << '\n';
    return int(result);
}

}  // namespace

int main(int argc, char** argv) {
    TCommandLine commandLine;
    if (!ParseCommandLine(argc, argv, commandLine)) {
        PrintUsage(std::cerr, argv[0]);
        return 2;
    }
    if (commandLine.help) {
        PrintUsage(std::cout, argv[0]);
        return 0;
    }
    if (commandLine.version) {
        std::cout << "Tortivane " << TORT_VERSION << '\n';
        return 0;
    }
    const std::string startDir = CurrentDirectory();
    // The install rules say where an installation keeps its editions' folders, relative to
    // the program's folder (TORT_PROGRAM_TO_EDITIONS), and give the version (TORT_VERSION).
    const std::string editions =
        (std::filesystem::path(ProgramFolder()) / TORT_PROGRAM_TO_EDITIONS).lexically_normal().string();
    const TGameFolderChoice gameFolder =
        ChooseGameFolder(commandLine.dir, commandLine.edition, editions, DesktopLanguage());
    if (!gameFolder.error.empty()) {
        std::cerr << gameFolder.error << '\n';
        return 2;
    }
    commandLine.start.installed = gameFolder.installed;
    std::vector<TScriptCommand> commands;
    const bool fromInput = commandLine.script == "-";
    if (!commandLine.script.empty() && !fromInput) {
        std::string text;
        const TFileRead read = ReadWholeText(Absolute(startDir, commandLine.script), text, MaxScriptBytes);
        if (read != TFileRead::Read) {
            std::cerr << "cannot read script " << commandLine.script << ": it " << DescribeFileRead(read) << '\n';
            return 2;
        }
        std::string error;
        if (!ParseScript(text, commands, error)) {
            std::cerr << error << '\n';
            return 2;
        }
    }
    // Screenshots of an autoplay go into a folder made for them when it is not there yet.
    if (const std::string& shots = commandLine.autoplayOptions.shotsDir; !shots.empty()) {
        std::error_code error;
        std::filesystem::create_directories(Absolute(startDir, shots), error);
        if (error) {
            std::cerr << "cannot make the screenshot folder " << shots << ": " << error.message() << '\n';
            return 2;
        }
    }
    if (!gameFolder.folder.empty() && chdir(Absolute(startDir, gameFolder.folder).c_str()) != 0) {
        std::cerr << "cannot enter the game folder " << gameFolder.folder << '\n';
        return 2;
    }

    const TFpuMask fpuMask;
    InstallEndSignalHandlers();
    if (!PlatformInit(commandLine.start.headless)) {
        std::cerr << "cannot start SDL\n";
        return 2;
    }
    // Held to the end of the run: no second copy saves into the same Config.cfg (each
    // edition has a save folder of its own).
    const TVersionParams edition = FolderEdition();
    SetEditionFolderName(EditionCode(edition.Language));
    TSaveFolderLock saveLock;
    if (saveLock.Acquire(SaveFolder(commandLine.start.installed)) == TSaveLock::Taken) {
        TellAlreadyRunning(edition, commandLine.start.headless, saveLock.Path());
        PlatformQuit();
        return 2;
    }
    TRealClock realClock;
    TVirtualClock virtualClock;
    const bool scripted = !commandLine.script.empty();
    // A headless autoplay runs on the virtual clock, as a script does.
    const bool virtualTime = scripted || (commandLine.autoplay && commandLine.start.headless);
    int status = 0;
    {
        TForm1 form(virtualTime ? static_cast<TClock&>(virtualClock) : realClock, commandLine.start, GameComposition());
        // Mode packages come from the folder "data" beside the program; a run in a folder
        // named by --dir, or in an installed edition's folder, loads from there.
        form.packageFolder = gameFolder.folder.empty() ? ProgramFolder() : "";
        // A script may take screenshots; a real window then keeps each presented frame.
        form.Device.keepPresentedFrame = scripted || !commandLine.autoplayOptions.shotsDir.empty();
        // A headless autoplay that keeps no screenshots draws one frame in eight: drawing
        // is most of a frame's time, and every state is still drawn on the way.
        if (commandLine.autoplay && virtualTime && commandLine.autoplayOptions.shotsDir.empty())
            form.Device.drawOneFrameIn = UnwatchedDrawInterval;
        if (!form.FormCreate()) {
            status = scripted ? 2 : 1;
        } else if (scripted) {
            status = RunScript(form, virtualClock, commands, fromInput, startDir);
        } else if (commandLine.autoplay) {
            TAutoplayOptions options = commandLine.autoplayOptions;
            options.paced = !commandLine.start.headless;
            options.seed = commandLine.start.seeded ? commandLine.start.seed : form.Random.State();
            if (!options.shotsDir.empty()) options.shotsDir = Absolute(startDir, options.shotsDir);
            if (!options.logPath.empty()) options.logPath = Absolute(startDir, options.logPath);
            TAutoplay autoplay(form, options);
            status = RunAutoplay(form, virtualTime ? &virtualClock : nullptr, autoplay);
        } else {
            TWatchFile watch(commandLine.watch.empty() ? "" : Absolute(startDir, commandLine.watch));
            status = RunRealTime(form, watch);
        }
    }
    PlatformQuit();
    return status;
}
