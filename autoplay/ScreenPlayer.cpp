// The autoplay on the front-end screens and the overlays: a name for the new player, Play
// on the main menu (which continues a campaign begun), a key through the story and every
// hint pop-up once the narrator has risen, the recipe book leafed and closed, the in-game
// menu's way out to the main menu when the autoplay chose to leave, and the score's Next.
#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayLog.h"
#include "cookschool/Cooker.h"
#include "gui/GuiControl.h"
#include "shell/Form1.h"
#include "shell/input/VirtualKeys.h"

namespace tortivane {

namespace {

bool NarratorListening(const TForm1& form) {
    const TCooker* narrator = form.Narrator.Get();
    return narrator != nullptr && narrator->motion == cmTalking;
}

bool EnterName(TAutoplayContext& context) {
    TGesture gesture = TextGesture(context.playerName);
    const TGesture enter = KeyGesture(VK_RETURN);
    gesture.insert(gesture.end(), enter.begin(), enter.end());
    gesture.back().delayMs = 400;
    context.pacing.Push(context.form, gesture, 900);
    context.pacing.Wait(context.Now(), 1500);
    return true;
}

bool AnswerHint(TAutoplayContext& context) {
    if (!NarratorListening(context.form)) return false;
    // Any key answers; a person mostly takes the space bar.
    context.PressKey(context.Chance(0.8) ? uint8_t(VK_SPACE) : uint8_t(VK_RETURN), 700);
    context.pacing.Wait(context.Now(), 1200);
    return true;
}

bool RecipeBook(TAutoplayContext& context) {
    const bool leaf = context.Chance(0.5);
    if (leaf && context.PressControl("b_recipe_next", 900)) return true;
    return context.PressControl("b_recipe_ok", 1200);
}

bool GameMenu(TAutoplayContext& context) {
    const bool done = context.leaving ? context.PressControl("b_gamemenu_exittomm", 900)
                                      : context.PressControl("b_gamemenu_resume", 900);
    context.pacing.Wait(context.Now(), 1000);
    return done;
}

}  // namespace

bool PlayScreen(TAutoplayContext& context) {
    TForm1& form = context.form;
    if (form.Fade.Running() && form.ScreenState != ssLevelHint) return false;
    switch (form.ScreenState) {
    case ssEnterName:
        return EnterName(context);
    case ssMainMenu:
        if (context.leaving) context.log.Note("continue");
        context.leaving = false;
        context.pacing.Wait(context.Now(), 1500);
        return context.PressControl("b_mainmenu_startgame", 1200);
    case ssStory:
        context.PressKey(VK_SPACE, 2500);
        context.pacing.Wait(context.Now(), 1500);
        return true;
    case ssLevelHint:
        return AnswerHint(context);
    case ssRecipe:
        return RecipeBook(context);
    case ssGameMenu:
        return GameMenu(context);
    case ssPause:
        context.PressKey('P', 900);
        context.pacing.Wait(context.Now(), 1000);
        return true;
    case ssStageComplete:
        if (!context.PressControl("b_stagecomplete_ok", 1200)) context.PressKey(VK_RETURN, 1200);
        context.pacing.Wait(context.Now(), 1000);
        return true;
    case ssGameEnd:
        context.gameEnded = true;
        return false;
    case ssHighscores:
        // The table that ends a campaign is looked at; when another campaign follows, it
        // starts from the main menu.
        if (context.gameEnded) return false;
        context.pacing.Wait(context.Now(), 1000);
        return context.PressControl("b_highscore_back", 1500);
    case ssYourScore:
        if (!context.Passed(context.modeSince, 3000)) return false;
        if (!context.PressControl("b_yourscore_next", 1500)) context.PressKey(VK_RETURN, 1500);
        context.pacing.Wait(context.Now(), 1500);
        return true;
    case ssGameOver:
        context.PressKey(VK_RETURN, 1500);
        context.pacing.Wait(context.Now(), 1500);
        return true;
    default:
        return false;
    }
}

}  // namespace tortivane
