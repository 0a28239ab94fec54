#include "shell/states/Preloading.h"

#include "shell/CommonSteps.h"
#include "shell/Form1.h"
#include "shell/states/ModeLoading.h"
#include "shell/util/PathResolver.h"

namespace tortivane {

namespace {

// The resources of data1.fgg served the splash and the loading screen; they go now.
void DropStartupResources(TForm1& form) {
    for (int i = 0; i < 4; ++i) form.Images.Remove(0);
    form.Fonts.Remove(0);
}

void LoadFontsOf(TASDb& archive, TAsphyreFonts& fonts) {
    // The loader has already read data.fgg's and gdata.fgg's tables; data1.fgg was read
    // at device initialisation and is read again here.
    if (!archive.IsOpen()) {
        const std::string logical = archive.FileName();
        archive.SetFileName(ResolveGamePath(logical));
        archive.Open();
    }
    fonts.LoadFromArchive(archive);
}

// On a thread of its own: the three archives' fonts (tens of milliseconds) and what the
// parts above want ready with them. The main thread only draws the loading screen
// meanwhile, which touches neither the archives nor these fonts.
void PreloadInBackground(TForm1& form) {
    LoadFontsOf(form.Archive, form.PreloadedFonts);
    LoadFontsOf(form.Archive2, form.PreloadedFonts);
    LoadFontsOf(form.Archive3, form.PreloadedFonts);
    if (form.Composition.preloadInBackground) form.Composition.preloadInBackground(form, form.PreloadedFonts);
}

void StartPreloadWork(TForm1& form) {
    form.PreloadWork.Start([&form] { PreloadInBackground(form); });
    // A deterministic run waits, as it does for the loader, so every frame sees the same.
    if (form.clock.IsVirtual()) form.PreloadWork.Join();
}

void FinishPreloading(TForm1& form) {
    form.PreloadWork.Finish();  // passes on what went wrong on the thread
    DropStartupResources(form);
    form.Fonts.TakeAllFrom(form.PreloadedFonts);
    form.BaseImageCount = form.Images.Count();

    form.ParticleManager = std::make_unique<TXParticleManager>(form.Device.Canvas(), form.Images.Item(9));
    // Effects draw on their own generator: from 0, or from the seed of a seeded run.
    form.ParticleManager->Random().Seed(form.options.seeded ? form.options.seed : 0);
    form.ParticleManager->LoadAll(form.Archive);
    form.ParticleManager->LoadAll(form.Archive2);

    // The cursor and the level catalogue belong to the parts above.
    if (form.Composition.finishPreloading) form.Composition.finishPreloading(form);
    form.AmbientTimer = 6;
    form.PreloadingFinished = true;

    if (form.Settings.playerCount > 0) {
        form.ChangeState(ssMainMenu);
    } else {
        form.ChangeState(ssEnterName);
        if (TGuiControl* menu = form.GuiBase.FindControl("scr_mainmenu")) {
            menu->SetVisible(false);
            menu->SendToBack();
        }
    }
}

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
            form.LoaderStage = "preloading3";
            StartPreloadWork(form);
        } else if (form.LoaderStage == "preloading3" && form.PreloadWork.Finished()) {
            FinishPreloading(form);
        }
    }
}

constexpr TRenderStep PreloadingRecipe[] = {DrawLoadingBack};

}  // namespace

constexpr TStateDescriptor PreloadingState{
    .state = ssPreloading,
    .enter = PreloadingEnter,
    .update = PreloadingUpdate,
    .leave = LeaveToNone,
    .render = PreloadingRecipe,
};

}  // namespace tortivane
