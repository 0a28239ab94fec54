#include "cookschool/CookSchoolState.h"

#include "play/Campaign.h"
#include "play/GameClasses.h"
#include "play/Panel.h"
#include "play/PanelButtons.h"
#include "play/PlayModeSteps.h"
#include "shell/CommonSteps.h"
#include "shell/Config.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

constexpr int CookSchoolPlayMode = 4;

// The board is not here yet: the mode stands in with its picture, the panel with the
// clock and the map button, and every way out of the real mode. The ticket stays held,
// since a lesson is only over in the board's last phase.
void CookSchoolEnter(TForm1& form) {
    form.ScreenState = ssCookSchool;
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_cookschool", true);
    form.MapButton = new TBMap(form);
    ShowPanel(form, pmCookSchool);
    auto* back = new TMenuSprite(*form.SpriteEngine, "cookschool_back");
    back->SetName("backgame");
    back->SetZ(0);
    back->SetAlpha(255);
    form.Sound.PlayMusic(0);
    form.Sound.fadeTarget = 100;
    form.AdviceHintTimer = 0;
    form.StartFade(false, true, 100, 180, 0);
}

void CookSchoolUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    FadeInEnded(form);
    if (FadeOutEnded(form)) {
        if (form.PendingAction == 0) {
            form.LeaveState(ssCookSchool);
            form.RequestMode("map");
        } else if (form.PendingAction == 2) {
            form.LeaveState(ssCookSchool);
            RestartLevelOnMap(form);
        }
        return;
    }
    PlayModeKeys(form, ssCookSchool);
}

void CookSchoolLeave(TForm1& form) {
    form.ScreenState = ssNone;
    form.ClearModeObjects();
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_cookschool", false);
    ClearPlayButtonDim(form, "b_cookschool_pause", "b_cookschool_menu");
    SetPlayButtons(form, CookSchoolPlayMode, true);
    WriteConfig(form);
    form.Sound.PlayMusic(2);
}

void CookSchoolMouseDown(TForm1& form, TMouseButton, int, int) {
    if (!form.TakeMouseLatch()) return;
    PressMapButton(form);
}

}  // namespace

constexpr TStateDescriptor CookSchoolState{
    .state = ssCookSchool,
    .enter = CookSchoolEnter,
    .update = CookSchoolUpdate,
    .leave = CookSchoolLeave,
    .render = PlayModeRecipe,
    .mouseDown = CookSchoolMouseDown,
    .mouseUp = ReleaseMouseLatch,
    .closeQuery = PlayModeCloseQuery,
    .seam = "cook school stand-in: the board, its advice, hints (16, 18) and last phase come with the cook school; "
            "the map button and the clock work",
};

}  // namespace tortivane
