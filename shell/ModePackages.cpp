// Mode packages: each play mode's images live from the load of that mode to the next
// mode change.
#include "shell/Form1.h"

namespace tortivane {

void TForm1::StartPackageLoad(const std::string& archiveName) {
    const std::string path = packageFolder + "data\\" + archiveName;
    ImageLoader.Start(Archive2, path, Images, Timer, clock.IsVirtual());
}

void TForm1::UnloadPackage() {
    while (Images.Count() > BaseImageCount && Images.Count() > 0) Images.Remove(Images.Count() - 1);
}

void TForm1::ClearModeObjects() {
    // A load still running would append its images after the unload, where they would
    // shadow the next package's names; so it finishes first, and its failure ends the game.
    ImageLoader.Join();
    HandleLoaderOutcome();
    SpriteEngine->KillAllExcept("cursor");
    UnloadPackage();
}

namespace {

// The package of a mode name; empty for a name that is no mode.
std::string ModeArchive(const std::string& modeName, int renovationLevel) {
    if (TForm1::ModeState(modeName) == ssLevel) return modeName.substr(5);
    if (modeName == "map") return "map.fgg";
    if (modeName == "extragame2") return "elevel" + std::to_string(renovationLevel + 1) + ".fgg";
    if (modeName == "cookschool") return "cs.fgg";
    return {};
}

}  // namespace

void TForm1::LoadModePackage(const std::string& modeName) {
    ClearModeObjects();
    if (terminated_) return;
    LoaderStage = modeName;
    const std::string archive = ModeArchive(modeName, RenovationLevel);
    if (archive.empty()) {
        EndOnLoaderFailure(TLoaderFailure::FileMissing);
        return;
    }
    StartPackageLoad(archive);
}

}  // namespace tortivane
