// Config.cfg of the running game: in the game folder, with the display settings as the
// device has them now.
#include "shell/Config.h"
#include "shell/Form1.h"
#include "shell/PathResolver.h"

namespace tortivane {
namespace {

const char* const ConfigFileName = "Config.cfg";

}  // namespace

TConfigRead ReadConfig(TForm1& form) {
    return ReadConfig(ResolveGamePath(ConfigFileName), form.Settings, form.Highscores, form.Players);
}

bool WriteConfig(TForm1& form) {
    TGlobalSettings settings = form.Settings;
    // A window forced by the command line is no choice of the player's.
    if (form.Device.Initialized() && !form.options.forceWindowed) settings.fullScreen = !form.Device.windowed;
    settings.antialias = form.Device.Canvas().antialias;
    return WriteConfig(ResolveGamePath(ConfigFileName), settings, form.Highscores, form.Players);
}

}  // namespace tortivane
