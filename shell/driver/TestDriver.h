// The test driver: a script of input and checks run against the game on a virtual clock.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "shell/platform/WindowEvents.h"

namespace tortivane {

class TForm1;
class TVirtualClock;

struct TScriptCommand {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;
    std::string rest;  // everything after the verb and the one space that follows it
};

// One command a line, "#" starts a comment. False with a message naming the line when a
// command is unknown or its arguments are wrong. Lines are counted from `firstLine`.
bool ParseScript(const std::string& text, std::vector<TScriptCommand>& commands, std::string& error,
                 int firstLine = 1);

// A click in the window's event order: move there, press, click (left button only),
// release, with the shift state the window would give.
void DeliverClick(TForm1& form, TMouseButton button, int x, int y);

enum TScriptResult { srPassed = 0, srFailed = 1, srError = 2 };

class TScriptRunner {
public:
    // `startDir` is the folder the command was started in; script paths are relative to it.
    TScriptRunner(TForm1& form, TVirtualClock& clock, std::string startDir);
    TScriptResult Run(const std::vector<TScriptCommand>& commands);
    // Reads and runs one line at a time as it arrives (`--script -`), so that another
    // program can drive the game step by step, reading what `dump -` writes.
    TScriptResult RunFrom(std::istream& in);
    const std::string& Message() const { return message_; }

private:
    void RunFrame();
    bool RunCommand(const TScriptCommand& command, TScriptResult& result);
    bool RunFieldCommand(const TScriptCommand& command, TScriptResult& result);
    bool RunHook(const TScriptCommand& command, TScriptResult& result);
    bool RunDrag(const TScriptCommand& command, TScriptResult& result);
    std::string PathFromStart(const std::string& path) const;

    TForm1& form_;
    TVirtualClock& clock_;
    std::string startDir_;
    std::string message_;
};

}  // namespace tortivane
