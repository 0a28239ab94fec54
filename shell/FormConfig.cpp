// Config.cfg of the running game, with the display settings as the device has them now.
// It lives beside the game while the game folder can be written, unless the game is
// installed; otherwise in the edition's own folder in the player's data folder, which
// takes over a file found beside the game on its first start there, and the files the
// player's folder held before each edition had a folder of its own.
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>

#include "shell/save/Config.h"
#include "shell/util/FileBytes.h"
#include "shell/Form1.h"
#include "shell/util/PathResolver.h"
#include "shell/save/EditionFolderTakeover.h"
#include "shell/save/SaveFolder.h"

namespace tortivane {
namespace {

const char* const ConfigFileName = "Config.cfg";

std::string UserConfigPath() {
    const std::string folder = UserDataFolder();
    return folder.empty() ? std::string() : folder + "/" + ConfigFileName;
}

bool Exists(const std::string& path) {
    std::vector<uint8_t> ignored;
    return ReadWholeFile(path, ignored, 0) != TFileRead::Missing;
}

std::string BaseName(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// An installed game's folder belongs to the system, whoever may write it: its players are
// kept in their own folders, and removing the game leaves nothing of theirs behind.
bool SavesBesideGame(const TForm1& form) { return !form.options.installed && GameFolderWritable(); }

// Where the next save goes: beside the game while it saves there, otherwise the player's
// own folder.
std::string SavePath(const TForm1& form) {
    if (SavesBesideGame(form)) return ResolveGamePath(ConfigFileName);
    return UserConfigPath();
}

// A file the game cannot read at all is moved aside whole before anything is saved in its
// place; when it cannot be moved, nothing is saved over it.
void MoveUnreadableConfig(TForm1& form, const std::string& path) {
    std::cerr << path << " is not a readable file (too large, not this player's, a folder?): starting afresh\n";
    if (path != SavePath(form)) return;  // saves go elsewhere: nothing will write over it
    std::string movedAs;
    int error = 0;
    if (MoveAside(path, movedAs, &error)) {
        std::cerr << "the unreadable " << ConfigFileName << " is kept as " << movedAs << '\n';
        form.SaveNotice.unreadableKeptAs = BaseName(movedAs);
    } else {
        std::cerr << "the unreadable " << path << " could not be moved aside: " << std::strerror(error)
                  << "; nothing will be saved over it\n";
        form.SaveBlocked = path + " cannot be read and could not be moved aside: " + std::strerror(error);
        form.SaveNotice.unreadableKeptAs.clear();
    }
    form.SaveNotice.unreadable = true;
    form.SaveNotice.pending = true;
}

struct TSaveFailure {
    int error = 0;
    std::string detail;
};

// Keeps a damaged file's bytes beside `path` when that is still owed, then writes the file.
bool SaveAt(TForm1& form, const std::string& path, const TGlobalSettings& settings, TSaveFailure& failure) {
    if (!form.SaveBlocked.empty()) {
        failure.error = EEXIST;
        failure.detail = form.SaveBlocked;
        return false;
    }
    if (form.DamagedConfigPending) {
        std::string keptAs;
        if (!KeepBackup(path, form.DamagedConfig, keptAs, &failure.error)) {
            // Writing over the damaged file now could lose what the reader could not use.
            failure.detail = "the damaged " + path + " could not be kept: " + std::strerror(failure.error);
            return false;
        }
        form.DamagedConfigPending = false;
        form.DamagedConfig.clear();
        form.DamagedConfigKeptAs = keptAs;
        std::cerr << "the damaged " << ConfigFileName << " is kept as " << keptAs << '\n';
    }
    if (WriteConfig(path, settings, form.Highscores, form.Players, &failure.error)) return true;
    failure.detail = path + " cannot be written: " + std::strerror(failure.error);
    return false;
}

}  // namespace

TConfigRead ReadConfig(TForm1& form) {
    const std::string besideGame = ResolveGamePath(ConfigFileName);
    std::string path = besideGame;
    if (!SavesBesideGame(form)) {
        const std::string moved =
            TakeOverSingleEditionFiles(PlayerDataFolder(), UserDataFolder(), form.VersionParams.Language);
        if (!moved.empty()) std::cerr << moved << '\n';
        const std::string own = UserConfigPath();
        if (!own.empty() && (Exists(own) || !Exists(besideGame))) {
            path = own;
        } else if (!own.empty()) {
            std::cerr << "the game folder cannot be written: the players of its " << ConfigFileName << " are kept in "
                      << own << " from now on\n";
        }
    }
    std::vector<int> damagedRecords;
    const TConfigRead result =
        ReadConfig(path, form.Settings, form.Highscores, form.Players, &form.ConfigAsRead, &damagedRecords);
    if (result == TConfigRead::Damaged) {
        form.DamagedConfig = form.ConfigAsRead;
        form.DamagedConfigPending = true;
        std::cerr << path << " is damaged: what could be read is kept\n";
        std::vector<std::string> names;
        for (const int index : damagedRecords) names.push_back(form.Players[size_t(index)].name);
        // Kept at once, so the player can be told where; a save still tries again if this fails.
        KeepDamagedConfig(form, names);
    } else if (result == TConfigRead::Unreadable) {
        MoveUnreadableConfig(form, path);
    }
    return result;
}

void KeepDamagedConfig(TForm1& form, const std::vector<std::string>& damagedPlayers) {
    if (form.DamagedConfigPending) {
        const std::string path = SavePath(form);
        std::string keptAs;
        int error = 0;
        if (!path.empty() && KeepBackup(path, form.DamagedConfig, keptAs, &error)) {
            form.DamagedConfigPending = false;
            form.DamagedConfig.clear();
            form.DamagedConfigKeptAs = keptAs;
            std::cerr << "the damaged " << ConfigFileName << " is kept as " << keptAs << '\n';
        } else {
            std::cerr << "the damaged " << ConfigFileName << " could not be kept yet (" << std::strerror(error)
                      << "): the next save tries again first\n";
        }
    }
    for (const std::string& name : damagedPlayers) {
        std::cerr << "part of the saved game of " << name << " could not be read\n";
        std::vector<std::string>& told = form.SaveNotice.players;
        if (std::find(told.begin(), told.end(), name) == told.end()) told.push_back(name);
    }
    if (damagedPlayers.empty()) return;
    const std::string& kept = form.DamagedConfigKeptAs;
    form.SaveNotice.keptAs = kept.empty() ? std::string(ConfigFileName) + ".bak" : BaseName(kept);
    form.SaveNotice.pending = true;
}

void KeepDamagedProgress(TForm1& form, const std::string& playerName) {
    // The file as it was read holds what the restore found wrong: kept, as a damaged read is.
    if (form.DamagedConfigKeptAs.empty() && !form.DamagedConfigPending && !form.ConfigAsRead.empty()) {
        form.DamagedConfig = form.ConfigAsRead;
        form.DamagedConfigPending = true;
    }
    KeepDamagedConfig(form, {playerName});
}

bool WriteConfig(TForm1& form) {
    TGlobalSettings settings = form.Settings;
    // A window forced by the command line is no choice of the player's.
    if (form.Device.Initialized() && !form.options.forceWindowed) settings.fullScreen = !form.Device.windowed;
    settings.antialias = form.Device.Canvas().antialias;

    // Saved where the next start will look: beside the game while its folder can be
    // written, otherwise in the player's own folder.
    TSaveFailure failure{EACCES, "the game folder cannot be written and no home folder is known"};
    bool saved = false;
    const bool besideGame = SavesBesideGame(form);
    const std::string ownFolder = besideGame ? std::string() : UserDataFolder();
    if (besideGame) {
        saved = SaveAt(form, ResolveGamePath(ConfigFileName), settings, failure);
    } else if (!ownFolder.empty()) {
        if (MakeFolders(ownFolder, &failure.error)) {
            saved = SaveAt(form, ownFolder + "/" + ConfigFileName, settings, failure);
        } else {
            failure.detail = ownFolder + " cannot be made: " + std::strerror(failure.error);
        }
    }
    if (!saved) {
        form.ReportSaveFailure(failure.error, failure.detail, !ownFolder.empty());
        return false;
    }
    form.SaveFailureShown = false;
    return true;
}

}  // namespace tortivane
