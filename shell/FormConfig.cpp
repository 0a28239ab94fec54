// Config.cfg of the running game, with the display settings as the device has them now.
// It lives beside the game while the game folder can be written, unless the game is
// installed; otherwise in the edition's own folder in the player's data folder, which
// takes over a file found beside the game on its first start there, and the files the
// player's folder held before each edition had a folder of its own.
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

struct TSaveFailure {
    int error = 0;
    std::string detail;
};

// Keeps a damaged file's bytes beside `path` when that is still owed, then writes the file.
bool SaveAt(TForm1& form, const std::string& path, const TGlobalSettings& settings, TSaveFailure& failure) {
    if (form.DamagedConfigPending) {
        std::string keptAs;
        if (!KeepBackup(path, form.DamagedConfig, keptAs, &failure.error)) {
            // Writing over the damaged file now could lose what the reader could not use.
            failure.detail = "the damaged " + path + " could not be kept: " + std::strerror(failure.error);
            return false;
        }
        form.DamagedConfigPending = false;
        form.DamagedConfig.clear();
        std::cerr << "the damaged " << ConfigFileName << " is kept as " << keptAs << '\n';
    }
    if (WriteConfig(path, settings, form.Highscores, form.Players, &failure.error)) return true;
    failure.detail = path + " cannot be written: " + std::strerror(failure.error);
    return false;
}

// An installed game's folder belongs to the system, whoever may write it: its players are
// kept in their own folders, and removing the game leaves nothing of theirs behind.
bool SavesBesideGame(const TForm1& form) { return !form.options.installed && GameFolderWritable(); }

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
    std::string damaged;
    const TConfigRead result = ReadConfig(path, form.Settings, form.Highscores, form.Players, &damaged);
    if (result == TConfigRead::Damaged) {
        // Kept before the first save writes what could be read over it.
        form.DamagedConfig = std::move(damaged);
        form.DamagedConfigPending = true;
        std::cerr << path << " is damaged: what could be read is kept; the file is kept as " << ConfigFileName
                  << ".bak before the next save\n";
    } else if (result == TConfigRead::Unreadable) {
        std::cerr << path << " is not a readable file (a folder, pipe or device?): starting afresh\n";
    }
    return result;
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
