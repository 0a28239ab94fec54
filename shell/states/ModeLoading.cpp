/*
 * Waits on the loading screen until the image loader is idle, then turns the name in LoaderStage
 * into a play state and enters it.
 */
#include "shell/states/ModeLoading.h"

#include "shell/CommonSteps.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

// FinishLoading: the mode is entered on the first tick that finds the loader done.
void LoadingUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    if (form.ImageLoader.Busy()) return;
    const int mode = TForm1::ModeState(form.LoaderStage);
    form.LeaveState(ssLoading);
    // A name ModeState does not know gives -1, and no state is entered.
    if (mode >= 0) form.EnterState(uint8_t(mode));
}


using enum TRenderBlock;
constexpr TRenderStep LoadingRecipe[] = {Purge, Draw, Move, Gui, PUpdate, DrawLoadingBack, Particles, Cursor, Fades};

}  // namespace

void DrawLoadingBack(TForm1& form) { form.DrawImageCentred("loading_back"); }

constexpr TStateDescriptor LoadingState{
    .state = ssLoading,
    .update = LoadingUpdate,
    .leave = LeaveToNone,
    .render = LoadingRecipe,
};

void TForm1::RequestMode(const std::string& modeName) {
    // Set directly, as LoadingState has no enter step to do it.
    ScreenState = ssLoading;
    LoadModePackage(modeName);
}

int TForm1::ModeState(const std::string& modeName) {
    // Needs something after the word: "level3" is a level, a bare "level" gives -1.
    if (modeName.size() > 5 && modeName.rfind("level", 0) == 0) return ssLevel;
    if (modeName == "map") return ssMap;
    if (modeName == "extragame2") return ssExtraGame;
    if (modeName == "cookschool") return ssCookSchool;
    return -1;
}

}  // namespace tortivane
