// The game driven step by step by a test: commands on its standard input, dumps read back
// from its standard output (--script -, dump -).
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "E2eSupport.h"
#include "shell/driver/JsonReader.h"

namespace tortivane::test {

// The game with its standard input and output on pipes of the test.
class TDrivenGame {
public:
    TDrivenGame(const std::string& gameDir, const TTempDir& work, const char* seed = "5") {
        int toGame[2], fromGame[2];
        if (pipe(toGame) != 0 || pipe(fromGame) != 0) return;
        const std::string program = gameDir + "/game", log = work / "game.log";
        pid_ = fork();
        if (pid_ == 0) {
            dup2(toGame[0], 0);
            dup2(fromGame[1], 1);
            const int err = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(err, 2);
            for (const int fd : {toGame[0], toGame[1], fromGame[0], fromGame[1], err}) close(fd);
            if (chdir(work.Path().c_str()) != 0) _exit(127);
            execl(program.c_str(), program.c_str(), "--headless", "--dir", gameDir.c_str(), "--seed", seed, "--script",
                  "-", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(toGame[0]);
        close(fromGame[1]);
        in_ = toGame[1];
        out_ = fromGame[0];
    }
    ~TDrivenGame() { Finish(); }

    // An end signal from outside (a logout, a shutdown); the game acts on it at its next
    // frame, so send a frame after it.
    bool Signal(int signal) const { return pid_ > 0 && kill(pid_, signal) == 0; }

    void Send(const std::string& lines) { ASSERT_EQ(write(in_, lines.data(), lines.size()), ssize_t(lines.size())); }

    // The next line the game writes; empty after 60 s without one or at its end.
    std::string ReadLine() {
        std::string line;
        char c = 0;
        pollfd wait{out_, POLLIN, 0};
        while (poll(&wait, 1, 60000) == 1 && read(out_, &c, 1) == 1 && c != '\n') line += c;
        return line;
    }

    TJsonValue ReadDump() {
        TJsonValue dump;
        EXPECT_TRUE(ParseJson(ReadLine(), dump));
        return dump;
    }

    int Finish() {
        if (pid_ <= 0) return status_;
        close(in_);
        close(out_);
        int raw = 0;
        waitpid(pid_, &raw, 0);
        pid_ = -1;
        status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        return status_;
    }

private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    int status_ = -1;
};

}  // namespace tortivane::test
