#include "screens/StoryButtons.h"

#include "gui/GuiButton.h"
#include "screens/ScreenBindings.h"
#include "screens/ScreenCommon.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

constexpr int LastStoryPage = 4;

}  // namespace

void StoryNext(TForm1& form) {
    if (form.StoryPage <= LastStoryPage) ++form.StoryPage;
    if (form.StoryPage == LastStoryPage) {
        SetControlVisible(form, "b_story_skip", false);
        if (TGuiButton* next = FindButton(form, "b_story_next")) next->Caption = "Start";
    } else if (form.StoryPage > LastStoryPage) {
        RunScreenBinding(form, "b_story_skip");
    }
}

// Straight into the scene, without a scene package being loaded first.
void StorySkip(TForm1& form) {
    form.LeaveState(ssStory);
    form.EnterState(ssLevel);
    if (form.CursorSprite) form.CursorSprite->visible = false;
}

// The box shows ticked while the stored value is false; it gets its first look here.
void StoryCheck(TForm1& form) {
    form.Settings.storyBox = !form.Settings.storyBox;
    SetGlyphLook(form, "b_story_check", form.Settings.storyBox ? TGlyphLook::Clear : TGlyphLook::Ticked);
}

}  // namespace tortivane
