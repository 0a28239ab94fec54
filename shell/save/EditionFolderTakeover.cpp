/*
 * Moves a Config.cfg and the files kept with it from one folder to another when the names stored
 * in it match the wanted language. The config is read into local structures that serve just to
 * judge its language, and the files are then renamed as they are, without being rewritten.
 * Config.cfg in the target folder marks the takeover as done, so it has to be the last file moved.
 */
#include "shell/save/EditionFolderTakeover.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "shell/save/Config.h"
#include "shell/save/SaveFolder.h"

namespace tortivane {
namespace {

const char* const ConfigFileName = "Config.cfg";

bool Beyond7Bit(const std::string& text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return true;
    return false;
}

// lstat looks at the link itself, so even a dangling link counts as standing and is not replaced
// by a rename.
bool Stands(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0;
}

bool IsRegularFile(const std::string& path) {
    struct stat info {};
    return lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The files kept with Config.cfg (its backups, a new file left by an interrupted save),
// Config.cfg itself not among them.
std::vector<std::string> FilesKeptWithConfig(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    if (dir == nullptr) return names;
    for (const dirent* entry; (entry = readdir(dir)) != nullptr;) {
        const std::string name = entry->d_name;
        // The dot matters: "Config.cfg.bak" is taken, while "Config.cfg" and "Config.cfgx" are
        // not.
        if (name.size() > std::strlen(ConfigFileName) && name.starts_with(std::string(ConfigFileName) + ".") &&
            IsRegularFile(folder + "/" + name))
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

}  // namespace

int LanguageOfConfig(const TGlobalSettings& settings, const THighscoreTable& highscores,
                     const TPlayerRecords& players) {
    if (Beyond7Bit(settings.currentPlayerName)) return 1;
    for (const TLocalHiscore& entry : highscores)
        if (Beyond7Bit(entry.name)) return 1;
    // The count comes from the settings, so it is also held to the array's size; names in records
    // past it have no say.
    for (int i = 0; i < settings.playerCount && i < int(players.size()); ++i)
        if (Beyond7Bit(players[size_t(i)].name)) return 1;
    return 0;
}

std::string TakeOverSingleEditionFiles(const std::string& from, const std::string& to, int language) {
    const std::string shared = from + "/" + ConfigFileName;
    const std::string own = to + "/" + ConfigFileName;
    if (from.empty() || to.empty() || from == to || !IsRegularFile(shared) || Stands(own)) return {};

    TGlobalSettings settings;
    THighscoreTable highscores;
    TPlayerRecords players;
    const TConfigRead read = ReadConfig(shared, settings, highscores, players);
    if (read != TConfigRead::Complete && read != TConfigRead::Damaged) return {};
    if (LanguageOfConfig(settings, highscores, players) != language) return {};

    int error = 0;
    // The target folder has to exist before the first rename, and a failure here leaves the old
    // folder untouched.
    if (!MakeFolders(to, &error)) return shared + " stays where it is: " + to + " cannot be made: " + std::strerror(error);
    // The file itself moves last: a move cut short is finished by the next start.
    for (const std::string& name : FilesKeptWithConfig(from))
        if (!Stands(to + "/" + name)) std::rename((from + "/" + name).c_str(), (to + "/" + name).c_str());
    // rename cannot cross file systems; in that case the config stays where it was and the log
    // line says why.
    if (std::rename(shared.c_str(), own.c_str()) != 0)
        return shared + " stays where it is: it cannot be moved to " + to + ": " + std::strerror(errno);
    return "the players of " + shared + " belong to this edition: they are kept in " + to + " from now on";
}

}  // namespace tortivane
