// The device's render event: frame delta, music, then the frame drawn by the recipe of
// the current state.
#include <algorithm>
#include <cmath>

#include "promo/ExitPromo.h"
#include "screens/ScreenCommon.h"
#include "shell/Form1.h"

namespace tortivane {

namespace {

bool IsMenuScreen(uint8_t state) {
    switch (state) {
    case ssEnterName: case ssMainMenu: case ssCredits: case ssOptions: case ssHighscores:
    case ssClearHighscores: case ssExitGameConfirm: case ssCreatePlayer: case ssChangePlayer:
    case ssDeletePlayer:
        return true;
    default:
        return false;
    }
}

int RoundToInt(double v) { return int(std::nearbyint(v)); }

std::string HelpPageImage(int page) { return "helpscreen" + std::to_string(page + 1); }

}  // namespace

void TForm1::DeviceRender() {
    const uint64_t now = clock.NowMs();
    if (LastTick == 0) {
        LastTick = now;
    } else {
        Delta = float(double(now - LastTick) / 1000.0);
        if (Delta > 0.1f) Delta = 0.1f;
        LastTick = now;
    }
    Sound.ContinueMusic();

    TSpriteEngine& sprites = *SpriteEngine;
    const auto purge = [&] { sprites.Dead(); };
    const auto draw = [&] { sprites.Draw(); };
    const auto move = [&] { sprites.Move(Delta); };
    const auto moveCursor = [&] { if (CursorSprite) CursorSprite->Move(Delta); };
    const auto gui = [&] { GuiBase.DrawAll(Device.Canvas()); };
    const auto pupdate = [&] { if (ParticleManager) ParticleManager->Update(Delta); };
    const auto particles = [&] { if (ParticleManager) ParticleManager->Draw(); };
    const auto cursor = [&] { if (CursorSprite) CursorSprite->Draw(); };
    const auto cursorIfVisible = [&] { if (CursorSprite && CursorSprite->visible) CursorSprite->Draw(); };
    const auto overlay = [&] { DrawDarkOverlay(RoundToInt(OverlayAlpha)); };
    const auto fades = [&] {
        if (Fade.fadeIn) FadeInStep();
        if (Fade.fadeOut) FadeOutStep();
    };

    if (IsMenuScreen(ScreenState)) DrawImageAt("back_menu", 0, 0);

    switch (ScreenState) {
    case ssNone:
        break;
    case ssEnterName: case ssMainMenu: case ssHighscores: case ssMap:
        purge(); draw(); move(); gui(); pupdate(); particles(); cursor(); fades();
        break;
    case ssLoading:
        purge(); draw(); move(); gui(); pupdate(); DrawImageCentred("loading_back"); particles(); cursor(); fades();
        break;
    case ssSplash:
        purge();
        if (SplashDelay < 0) { draw(); move(); }
        if (Fade.fadeIn) {
            if (SplashDelay < 0) FadeInStep();
            else --SplashDelay;
        }
        if (Fade.fadeOut) FadeOutStep();
        break;
    case ssCredits:
        purge(); draw(); move(); gui(); DrawImageAt("credits", 205, 130); pupdate(); particles(); cursor();
        break;
    case ssOptions:
        purge(); draw(); move(); gui(); pupdate(); particles();
        if (ControlOnShow(*this, "scr_options_help")) DrawImageAt(HelpPageImage(HelpPage), 277, 233);
        cursor(); fades();
        break;
    case ssLevel: case ssExtraGame: case ssCookSchool:
        purge(); draw(); gui(); move(); pupdate(); cursor(); particles(); fades();
        break;
    case ssGameOver:
        purge(); draw(); move(); gui(); pupdate(); particles();
        break;
    case ssStageComplete:
        purge(); draw(); move(); pupdate(); particles();
        if (StageTimer >= 10) overlay();
        gui(); cursorIfVisible();
        break;
    case ssPause: {
        purge(); draw(); moveCursor(); pupdate(); overlay(); gui();
        if (TAsphyreFont* font = Fonts.Item(3)) {
            const std::string& text = VersionParams.PauseText;
            font->TextOut(Device.Canvas(), text, float(400 - font->TextWidth(text) / 2), 280, 0xFF1721FC);
        }
        cursor();
        break;
    }
    case ssYourScore:
        purge(); draw(); move(); pupdate(); particles(); gui(); cursor(); fades();
        break;
    case ssGameEnd:
        purge(); draw(); move(); pupdate(); particles(); cursor(); fades();
        break;
    case ssExitPromo:
        move(); pupdate(); ExitPromoDraw(*this); cursor();
        break;
    case ssHowToPlay:
        draw(); moveCursor(); gui(); DrawImageAt(HowToPlayPage == 0 ? "htpscreen1" : "htpscreen2", 67, 92);
        pupdate(); particles(); cursorIfVisible();
        break;
    case ssStory:
        move(); draw(); gui(); pupdate(); particles(); cursorIfVisible(); fades();
        break;
    case ssConsole:
        draw(); pupdate(); particles(); gui();
        break;
    case ssGameMenu:
        if (IsPlayMode(GameMenuReturnState)) {
            purge(); draw(); moveCursor(); overlay(); gui();
            if (ControlOnShow(*this, "scr_gamemenu_help")) DrawImageAt(HelpPageImage(HelpPage), 198, 191);
            cursor();
        }
        fades();
        break;
    case ssLevelHint:
        purge(); draw(); move(); pupdate(); overlay(); particles(); gui(); cursorIfVisible();
        break;
    case ssPreloading:
        DrawImageCentred("loading_back");
        break;
    case ssRecipe:
        purge(); draw(); move(); pupdate(); particles(); overlay(); gui(); cursorIfVisible();
        break;
    default:
        purge(); draw(); move(); gui(); pupdate(); particles(); cursor(); fades();
        break;
    }

    if (ScreenState != ssPreloading) Sound.MusicFadeStep(Delta, Settings.musicVolume);
}

void TForm1::RenderAndPresent() {
    Device.Render(0xFF000000);
    Device.Present();
}

void TForm1::DrawImageAt(const std::string& name, float x, float y) {
    Device.Canvas().Draw(Images.Find(name), 0, x, y);
}

void TForm1::DrawImageCentred(const std::string& name) {
    TAsphyreImage* image = Images.Find(name);
    if (!image) return;
    Device.Canvas().Draw(image, 0, float(400 - image->PatternWidth() / 2), float(300 - image->PatternHeight() / 2));
}

// --- fades and the dark overlay ----------------------------------------------------------

void TForm1::StartFade(bool fadeOut, bool fadeIn, double total, double fadeInSpeed, double fadeOutSpeed) {
    Fade.fadeOut = fadeOut;
    Fade.fadeIn = fadeIn;
    Fade.timer = total;
    Fade.total = total;
    Fade.fadeInSpeed = fadeInSpeed;
    Fade.fadeOutSpeed = fadeOutSpeed;
}

void TForm1::DrawDarkOverlay(int alpha) {
    TAsphyreImage* black = Images.Find("blackscreen");
    if (!black) return;
    const uint8_t a = uint8_t(std::clamp(alpha, 0, 255));
    for (int i = 0; i <= 12; ++i)
        for (int j = 0; j <= 9; ++j) Device.Canvas().DrawAlpha(black, 0, float(64 * i), float(64 * j), a, fxBlend);
}

void TForm1::FadeInStep() {
    DrawDarkOverlay(RoundToInt(Fade.timer / Fade.total * 255.0));
    Fade.timer -= Fade.fadeInSpeed * Delta;
}

void TForm1::FadeOutStep() {
    DrawDarkOverlay(RoundToInt((Fade.total - Fade.timer) / Fade.total * 255.0));
    Fade.timer -= Fade.fadeOutSpeed * Delta;
}

}  // namespace tortivane
