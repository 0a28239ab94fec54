// Config.cfg of the running game: in the game folder, with the display settings as the
// device has them now.
#include <cstring>
#include <iostream>

#include "shell/Config.h"
#include "shell/Form1.h"
#include "shell/PathResolver.h"

namespace tortivane {
namespace {

const char* const ConfigFileName = "Config.cfg";

}  // namespace

TConfigRead ReadConfig(TForm1& form) {
    const std::string path = ResolveGamePath(ConfigFileName);
    std::string damaged;
    const TConfigRead result = ReadConfig(path, form.Settings, form.Highscores, form.Players, &damaged);
    if (result == TConfigRead::Damaged) {
        // Kept before the first save writes what could be read over it.
        form.DamagedConfig = std::move(damaged);
        form.DamagedConfigPending = true;
        std::cerr << ConfigFileName << " is damaged: what could be read is kept; the file is kept as "
                  << ConfigFileName << ".bak before the next save\n";
    } else if (result == TConfigRead::Unreadable) {
        std::cerr << ConfigFileName << " is not a readable file (a folder, pipe or device?): starting afresh\n";
    }
    return result;
}

bool WriteConfig(TForm1& form) {
    TGlobalSettings settings = form.Settings;
    // A window forced by the command line is no choice of the player's.
    if (form.Device.Initialized() && !form.options.forceWindowed) settings.fullScreen = !form.Device.windowed;
    settings.antialias = form.Device.Canvas().antialias;
    const std::string path = ResolveGamePath(ConfigFileName);

    int error = 0;
    std::string keptAs;
    if (form.DamagedConfigPending) {
        if (!KeepBackup(path, form.DamagedConfig, keptAs, &error)) {
            // Writing over the damaged file now could lose what the reader could not use.
            form.ReportSaveFailure(error, "the damaged " + std::string(ConfigFileName) + " could not be kept: " +
                                              std::strerror(error));
            return false;
        }
        form.DamagedConfigPending = false;
        form.DamagedConfig.clear();
        std::cerr << "the damaged " << ConfigFileName << " is kept as " << keptAs << '\n';
    }
    if (!WriteConfig(path, settings, form.Highscores, form.Players, &error)) {
        form.ReportSaveFailure(error, std::string(ConfigFileName) + " cannot be written: " + std::strerror(error));
        return false;
    }
    form.SaveFailureShown = false;
    return true;
}

}  // namespace tortivane
