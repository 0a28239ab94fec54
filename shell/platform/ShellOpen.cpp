// Opening files and addresses through the desktop, and starting programs: always with an
// argument vector, never through a command line that a shell would read.
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <sstream>
#include <thread>

#include "shell/util/FileBytes.h"
#include "shell/platform/AsciiCase.h"
#include "shell/platform/Platform.h"

extern char** environ;

namespace tortivane {
namespace {

constexpr const char* DesktopOpener = "xdg-open";
constexpr size_t MaxLinkFileBytes = 64 * 1024;

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const size_t last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool StartsWithIgnoringAsciiCase(std::string_view text, std::string_view prefix) {
    return text.size() > prefix.size() && EqualsIgnoringAsciiCase(std::string(text.substr(0, prefix.size())),
                                                                  std::string(prefix));
}

// "scheme:" as in an address ("https://...", "mailto:..."); a drive letter is no scheme.
bool LooksLikeAddress(const std::string& target) {
    const size_t colon = target.find(':');
    if (colon == std::string::npos || colon < 2) return false;
    for (size_t i = 0; i < colon; ++i) {
        const char c = target[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!letter && !(i > 0 && other)) return false;
    }
    return true;
}

// Starts `program` with `args` and lets a thread wait for it, so no zombie stays behind.
bool Spawn(const std::string& program, const std::vector<std::string>& args, bool searchPath) {
    std::vector<std::string> strings;
    strings.reserve(args.size() + 1);
    strings.push_back(program);
    strings.insert(strings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& s : strings) argv.push_back(s.data());
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int error = searchPath ? posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ)
                                 : posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) return false;
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

bool OpenWithDesktop(const std::string& target) { return Spawn(DesktopOpener, {target}, true); }

}  // namespace

std::string ReadUrlFromLinkFile(const std::string& contents) {
    std::string text = contents;
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);
    std::istringstream lines(text);
    std::string line;
    bool inShortcutSection = true;  // lines before any section count too
    while (std::getline(lines, line)) {
        const std::string trimmed = Trim(line);
        if (trimmed.size() >= 2 && trimmed.front() == '[' && trimmed.back() == ']') {
            inShortcutSection = EqualsIgnoringAsciiCase(Trim(trimmed.substr(1, trimmed.size() - 2)), "InternetShortcut");
            continue;
        }
        const size_t equals = trimmed.find('=');
        if (!inShortcutSection || equals == std::string::npos) continue;
        if (EqualsIgnoringAsciiCase(Trim(trimmed.substr(0, equals)), "URL")) return Trim(trimmed.substr(equals + 1));
    }
    return {};
}

bool IsWebAddress(std::string_view text) {
    return StartsWithIgnoringAsciiCase(text, "http://") || StartsWithIgnoringAsciiCase(text, "https://");
}

bool ShellOpen(const std::string& target) {
    if (target.empty()) return false;
    if (LooksLikeAddress(target)) return IsWebAddress(target) && OpenWithDesktop(target);

    struct stat info {};
    if (stat(target.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
    if (EndsWithIgnoringAsciiCase(target, ".url")) {
        std::string contents;
        if (ReadWholeText(target, contents, MaxLinkFileBytes) != TFileRead::Read) return false;
        const std::string url = ReadUrlFromLinkFile(contents);
        return IsWebAddress(url) && OpenWithDesktop(url);
    }
    // A program is never started from here, whatever the desktop would make of it.
    if ((info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0) return false;
    // A leading dash would read as an option of the program that opens it.
    return OpenWithDesktop(target.front() == '-' ? "./" + target : target);
}

bool StartProgram(const std::string& path, const std::vector<std::string>& args) {
    if (path.empty()) return false;
    return Spawn(path, args, false);
}

}  // namespace tortivane
