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
    SpriteEngine->KillAllExcept("cursor");
    UnloadPackage();
}

void TForm1::LoadModePackage(const std::string& modeName) {
    ClearModeObjects();
    LoaderStage = modeName;
    std::string archive;
    if (modeName.rfind("level", 0) == 0)
        archive = modeName.substr(5);
    else if (modeName == "map")
        archive = "map.fgg";
    else if (modeName == "extragame2")
        archive = "elevel" + std::to_string(RenovationLevel + 1) + ".fgg";
    else if (modeName == "cookschool")
        archive = "cs.fgg";
    if (!archive.empty()) StartPackageLoad(archive);
}

}  // namespace tortivane
