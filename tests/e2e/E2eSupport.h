// Running the built game folder's program headless with a script, and looking at what
// it left behind.
#pragma once

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "shell/platform/PngFile.h"

namespace tortivane::test {

struct TRun {
    int status = -1;
    std::string output;
};

// Runs GAMEDIR/game in the folder `work` (so relative script paths land there). A run
// that hangs is stopped after two minutes (status 124).
inline TRun RunGame(const TTempDir& work, const std::string& gameDir, const std::string& script,
                    const std::string& extra = {}) {
    const std::string log = work / "game.log";
    const std::string command = "cd '" + work.Path().string() + "' && timeout -k 5 120 '" + gameDir +
                                "/game' --headless --dir '" + gameDir + "' --seed 5 --script '" + script + "' " +
                                extra + " >'" + log + "' 2>&1";
    TRun run;
    const int raw = std::system(command.c_str());
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.output = ReadText(log);
    return run;
}

// The game running beside the test, for what a script cannot do: signals from outside, a
// real window under real input. Killed when the test is done with it.
class TGameProcess {
public:
    // `args` after the program; `env` entries "NAME=value" added to the test's own.
    TGameProcess(const std::string& gameDir, const TTempDir& work, const std::vector<std::string>& args,
                 const std::vector<std::string>& env = {})
        : log_(work / "game.log") {
        // Everything the child needs is made before the fork: it only switches folders,
        // opens its log and starts the program.
        std::vector<std::string> strings{gameDir + "/game"};
        strings.insert(strings.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : strings) argv.push_back(a.data());
        argv.push_back(nullptr);
        std::vector<std::string> environment(env);
        for (char** e = environ; *e != nullptr; ++e) environment.emplace_back(*e);
        std::vector<char*> envp;
        for (std::string& e : environment) envp.push_back(e.data());
        envp.push_back(nullptr);
        const std::string folder = work.Path().string();

        pid_ = fork();
        if (pid_ != 0) return;
        if (chdir(folder.c_str()) != 0) _exit(126);
        const int out = open(log_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out >= 0) {
            dup2(out, 1);
            dup2(out, 2);
        }
        execve(argv[0], argv.data(), envp.data());
        _exit(127);
    }
    ~TGameProcess() {
        if (pid_ > 0 && status_ == Running) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    TGameProcess(const TGameProcess&) = delete;
    TGameProcess& operator=(const TGameProcess&) = delete;

    bool Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }
    // The exit status once the program has ended within `ms` milliseconds; -1 while it
    // still runs, -2 when a signal killed it.
    int WaitExit(int ms) {
        for (int waited = 0; status_ == Running; waited += 5) {
            int raw = 0;
            const pid_t done = waitpid(pid_, &raw, WNOHANG);
            if (done == pid_) status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -2;
            else if (waited >= ms) return -1;
            else usleep(5000);
        }
        return status_;
    }
    std::string Output() const { return ReadText(log_); }

private:
    static constexpr int Running = -1;
    std::string log_;
    pid_t pid_ = -1;
    int status_ = Running;
};

// Polls `done` every 20 ms for up to `ms` milliseconds.
template <typename F>
bool WaitFor(F done, int ms) {
    for (int waited = 0; waited <= ms; waited += 20) {
        if (done()) return true;
        usleep(20000);
    }
    return false;
}

// Share of pixels that are not (nearly) black; -1 when the picture cannot be read.
inline double LitShare(const std::string& png) {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    if (!LoadPngPixels(png, pixels, w, h) || pixels.empty()) return -1;
    size_t lit = 0;
    for (const uint32_t p : pixels) lit += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) > 24;
    return double(lit) / double(pixels.size());
}

}  // namespace tortivane::test
