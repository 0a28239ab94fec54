/*
 * Runs the story from fade-in to the map. Entering builds the picture, panel and narrator, and the
 * update then waits until NarratorGone is set, fades out and hands over to the campaign. Keys and
 * clicks never end the story themselves: they only tell the narrator to finish talking.
 */
#include "screens/Story.h"

#include "cookschool/Cooker.h"
#include "play/Campaign.h"
#include "play/GameClasses.h"
#include "play/Panel.h"
#include "play/PanelButtons.h"
#include "screens/ScreenCommon.h"
#include "shell/save/Config.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

using enum TRenderBlock;
constexpr TRenderStep StoryRecipe[] = {Move, Draw, Gui, PUpdate, Particles, CursorIfVisible, Fades};

constexpr int StoryGesture = 9;  // the narrator shows the story window

void StoryEnter(TForm1& form) {
    form.ScreenState = ssStory;
    if (form.CursorSprite) form.CursorSprite->visible = true;
    new TBack(*form.SpriteEngine, TMapInfo{"story_back", 0, 0, 0, 0});
    ShowPanel(form, pmStory);
    form.StartFade(false, true, 100, 180, 0);
    form.MapButton = new TBMap(form);
    ShowScreenForm(form, "scr_map");
    SetPlayButtons(form, 0, false);
    CreateNarrator(form, 0, 300, 800, -20).SetGesture(StoryGesture);
    form.NarratorGone = false;
    // The flag is set and saved on entry, so a story broken off halfway already counts as seen.
    form.CurrentPlayer().oneTimeFlags[StorySeenFlag] = 1;
    WriteConfig(form);
}

// The story's end: a first game starts level 0; a player whose campaign has begun goes on
// with it (checked, as the main menu's continue does).
void StoryDone(TForm1& form) {
    if (form.CurrentPlayer().campaignStarted == 0) StartCampaign(form);
    else RestoreProgress(form);
    form.LeaveState(ssStory);
    form.RequestMode("map");
}

void StoryUpdate(TForm1& form) {
    form.StateFrame(TKeyPoll::BeforeFrame);
    if (form.Fade.fadeOut) {
        if (form.Fade.timer >= 0) return;
        // Cleared before the hand-over, so the story's end runs once for each fade-out.
        form.Fade.fadeOut = false;
        StoryDone(form);
        return;
    }
    // Returning here keeps keys from reaching the narrator until the picture has faded in.
    if (form.Fade.fadeIn) {
        if (form.Fade.timer < 0) form.Fade.fadeIn = false;
        return;
    }
    for (int key = 0; key < 256; ++key) {
        if (form.KeyReleased[size_t(key)] == 0) continue;
        form.Sound.PlaySound("cancel");
        if (TCooker* narrator = form.Narrator.Get()) narrator->FinishTalking();
    }
    // From the next frame the fade-out branch above returns early, so the fade is not started
    // again.
    if (form.NarratorGone) form.StartFade(true, false, 100, 0, 180);
}

void StoryLeave(TForm1& form) {
    form.SpriteEngine->KillAllExcept("cursor");
    HideScreenForm(form, "scr_map");
    // Gives back the play buttons that StoryEnter switched off.
    SetPlayButtons(form, 0, true);
    form.SpriteEngine->Dead();
}

// A press counts only once the fade is over and the narrator has risen.
void StoryMouseDown(TForm1& form, TMouseButton, int, int) {
    if (form.Fade.Running() || NarratorRising(form)) return;
    if (TCooker* narrator = form.Narrator.Get()) narrator->FinishTalking();
}

}  // namespace

constexpr TStateDescriptor StoryState{
    .state = ssStory,
    .enter = StoryEnter,
    .update = StoryUpdate,
    .leave = StoryLeave,
    .render = StoryRecipe,
    .mouseDown = StoryMouseDown,
};

}  // namespace tortivane
