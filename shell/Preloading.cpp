#include "shell/Preloading.h"

#include "play/GameClasses.h"
#include "screens/ScreenCommon.h"
#include "shell/Form1.h"
#include "shell/PathResolver.h"

namespace tortivane {

namespace {

// The resources of data1.fgg served the splash and the loading screen; they go now.
void DropStartupResources(TForm1& form) {
    for (int i = 0; i < 4; ++i) form.Images.Remove(0);
    form.Fonts.Remove(0);
}

void LoadFontsOf(TForm1& form, TASDb& archive) {
    // The loader has already read data.fgg's and gdata.fgg's tables; data1.fgg was read
    // at device initialisation and is read again here.
    if (!archive.IsOpen()) {
        const std::string logical = archive.FileName();
        archive.SetFileName(ResolveGamePath(logical));
        archive.Open();
    }
    form.Fonts.LoadFromArchive(archive);
}

void FinishPreloading(TForm1& form) {
    DropStartupResources(form);
    LoadFontsOf(form, form.Archive);
    LoadFontsOf(form, form.Archive2);
    LoadFontsOf(form, form.Archive3);
    form.BaseImageCount = form.Images.Count();

    form.ParticleManager = std::make_unique<TXParticleManager>(form.Device.Canvas(), form.Images.Item(9));
    // Effects draw on their own generator: from 0, or from the seed of a seeded run.
    form.ParticleManager->Random().Seed(form.options.seeded ? form.options.seed : 0);
    form.ParticleManager->LoadAll(form.Archive);
    form.ParticleManager->LoadAll(form.Archive2);

    form.CursorSprite = new TCursor(*form.SpriteEngine, form.MouseX, form.MouseY);
    form.ShareScreen.LoadPromo(form.Fonts);
    BuildLevelCatalogue(form.LocationsInfo);
    form.AmbientTimer = 6;
    form.PreloadingFinished = true;

    if (form.Settings.playerCount > 0) {
        form.ChangeState(ssMainMenu);
    } else {
        form.ChangeState(ssEnterName);
        HideScreenForm(form, "scr_mainmenu");
    }
}

}  // namespace

void PreloadingEnter(TForm1& form) {
    form.ScreenState = ssPreloading;
    form.LoaderStage = "preloading1";
    form.StartPackageLoad("data.fgg");
}

void PreloadingUpdate(TForm1& form) {
    form.RenderAndPresent();
    form.GuiBase.Update();
    if (!form.ImageLoader.Busy()) {
        if (form.LoaderStage == "preloading1") {
            form.LoaderStage = "preloading2";
            form.StartPackageLoad("gdata.fgg");
        } else if (form.LoaderStage == "preloading2") {
            FinishPreloading(form);
        }
    }
}

void PreloadingLeave(TForm1& form) { form.ScreenState = ssNone; }

}  // namespace tortivane
