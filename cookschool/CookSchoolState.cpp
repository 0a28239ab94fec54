/*
 * Runs the cook school as one state of the game: entering shows its form, buttons and school, each
 * frame updates them, and leaving takes them down and saves the configuration. The school object
 * belongs to the form and can be absent, so it is looked up and tested at each use. Leaving goes
 * through a fade-out, and PendingAction then decides where the game goes.
 */
#include "cookschool/CookSchoolState.h"

#include "cookschool/CookSchool.h"
#include "play/GameClasses.h"
#include "play/PanelButtons.h"
#include "play/PlayModeSteps.h"
#include "shell/CommonSteps.h"
#include "shell/save/Config.h"
#include "shell/Form1.h"
#include "shell/RenderRecipes.h"

namespace tortivane {

namespace {

constexpr int CookSchoolPlayMode = 4;
constexpr double AdviceHintAt = 200;  // 20 s without a swap

void CookSchoolEnter(TForm1& form) {
    form.ScreenState = ssCookSchool;
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_cookschool", true);
    form.MapButton = new TBMap(form);
    auto* advice = new TBAdvice(form, form.CurrentPlayer().adviceCount);
    // Both callbacks look the school up when called instead of keeping a pointer, so they answer
    // false once it has been destroyed.
    advice->cookSchoolHover = [&form] {
        const TCookSchool* school = CookSchoolOf(form);
        return school != nullptr && !school->InCakePhase();
    };
    advice->cookSchoolAdvice = [&form] {
        TCookSchool* school = CookSchoolOf(form);
        return school != nullptr && school->Advice();
    };
    form.AdviceButton = advice;
    SetUpCookSchool(form);
    form.Sound.PlayMusic(0);
    form.Sound.fadeTarget = 100;
    form.AdviceHintTimer = 0;
    form.StartFade(false, true, 100, 180, 0);
}

// Hint 18 once per player: 20 s of the board without a swap while advice is left.
void AdviceHint(TForm1& form, const TCookSchool& school) {
    TPlayerRecord& player = form.CurrentPlayer();
    const TBAdvice* advice = form.AdviceButton.Get();
    if (HintSeen(player, 18) || advice == nullptr || advice->count <= 0 || school.InCakePhase()) return;
    // The timer counts tenths of a second: 10 * Delta reaches 200 after 20 s. It stands still,
    // without going back to 0, while the conditions above fail.
    form.AdviceHintTimer += 10 * form.Delta;
    if (form.AdviceHintTimer <= AdviceHintAt) return;
    form.AdviceHintTimer = 0;
    // Marked as seen before it is shown, so the test above stops it from coming up again.
    MarkHintSeen(player, 18);
    form.ShowHint(18);
}

void CookSchoolUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    if (FadeInEnded(form)) {
        TPlayerRecord& player = form.CurrentPlayer();
        if (!HintSeen(player, 16)) {
            MarkHintSeen(player, 16);
            form.ShowHint(16);
        }
    }
    // The frame ends here whatever the action, so the school is not updated after the state has
    // been left. Action 0 goes to the map and 2 restarts the level from it; other values leave the
    // state as it is.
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
    TCookSchool* school = CookSchoolOf(form);
    if (school && form.ScreenState == ssCookSchool) school->Update(form.Delta);
    // The state is tested a second time because the school's own update may have changed it, and a
    // running fade holds the hint back.
    if (school && form.ScreenState == ssCookSchool && !form.Fade.Running()) AdviceHint(form, *school);
    PlayModeKeys(form, ssCookSchool);
}

void CookSchoolLeave(TForm1& form) {
    form.ScreenState = ssNone;
    // The advice's fountains go with the school, not over the next modes.
    EndCookSchool(form);
    const TCookSchool* school = CookSchoolOf(form);
    // The phase has to be read before the reset below destroys the school; the result is used
    // after it.
    const bool cakeMade = school != nullptr && school->board.phase == cpCakeMade;
    form.ClearModeObjects();
    form.CookSchool.reset();
    form.MouseLatch = false;
    ShowPlayForm(form, "scr_cookschool", false);
    ClearPlayButtonDim(form, "b_cookschool_pause", "b_cookschool_menu");
    SetPlayButtons(form, CookSchoolPlayMode, true);
    if (cakeMade) {
        // A finished cake leaves no board to resume, so the saved flag is cleared. This comes
        // before WriteConfig, so the written configuration includes it.
        TPlayerRecord& player = form.CurrentPlayer();
        player.boardSaved = 0;
        player.ticketFound = 0;
    }
    WriteConfig(form);
    form.Sound.PlayMusic(2);
}

void CookSchoolMouseDown(TForm1& form, TMouseButton, int x, int y) {
    // One press counts once: the latch is taken here and given back on mouse up.
    if (!form.TakeMouseLatch()) return;
    PressMapButton(form);
    if (TBAdvice* advice = form.AdviceButton.Get()) {
        advice->HoverTest();
        advice->Click();
    }
    // The map and advice buttons get the press first, even during a fade. The board gets it only
    // if the state is still the cook school and no fade runs.
    if (form.ScreenState != ssCookSchool || form.Fade.Running()) return;
    if (TCookSchool* school = CookSchoolOf(form)) school->Press(float(x), float(y));
}

}  // namespace

// A constexpr object is normally private to its source file; the extern declaration in the
// included header is what lets other files link to it.
constexpr TStateDescriptor CookSchoolState{
    .state = ssCookSchool,
    .enter = CookSchoolEnter,
    .update = CookSchoolUpdate,
    .leave = CookSchoolLeave,
    .render = PlayModeRecipe,
    .mouseDown = CookSchoolMouseDown,
    .mouseUp = ReleaseMouseLatch,
    .closeQuery = PlayModeCloseQuery,
};

}  // namespace tortivane
