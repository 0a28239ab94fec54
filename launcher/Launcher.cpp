// The launcher: starts the game program that lies beside it, whatever the working
// directory, and ends. Without the game beside it, it ends silently.
#include <spawn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <string>

extern char** environ;

namespace {

std::string OwnFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    const std::string path(buffer, size_t(n));
    return path.substr(0, path.rfind('/') + 1);
}

bool IsExecutableFile(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

int main() {
    const std::string folder = OwnFolder();
    if (folder.empty()) return 0;
    std::string game = folder + "game";
    if (!IsExecutableFile(game)) return 0;

    // The game finds its data relative to its working directory, so it starts in its own
    // folder rather than wherever the launcher was started from.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    char* const argv[] = {game.data(), nullptr};
    pid_t pid = 0;
    posix_spawn(&pid, game.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    return 0;
}
