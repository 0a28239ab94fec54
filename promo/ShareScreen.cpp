/*
 * Turns the promo configuration into pictures and buttons and draws them with a countdown that
 * unlocks the exit button. LoadPromo reads and parses the file; Apply loads the pictures and sets
 * Valid only when they have all decoded, and until then both drawing methods do nothing. TimerTick
 * counts tenths of a second down, and DrawCountdown enables the exit button once they reach 0.
 * UpdateHover has to run before DrawButtons in a frame, because the drawing reads the Hovered
 * flags it sets.
 */
#include "promo/ShareScreen.h"

#include "shell/util/FileBytes.h"
#include "shell/util/PathResolver.h"
#include "shell/platform/AsciiCase.h"
#include "shell/platform/Canvas.h"
#include "shell/platform/Fonts.h"

namespace tortivane {

namespace {

constexpr const char* ConfigFile = "wdata\\config.ini";
constexpr const char* CountdownFontName = "sharetext";
constexpr size_t MaxConfigBytes = 1 << 20;  // a real file has a few dozen short lines

// Null means the picture could not be loaded, and Apply then gives up the whole screen.
std::unique_ptr<TAsphyreImage> LoadPicture(const std::string& logicalName) {
    TImageData data;
    if (!LoadPictureFile(ResolveGamePath(logicalName), PromoPictureFormat(logicalName), data)) return nullptr;
    return std::make_unique<TAsphyreImage>(logicalName, std::move(data));
}

// Width of "A" in the font's own size.
int UnscaledWidthOfA(TAsphyreFont& font) {
    // The width is wanted at scale 1, but the font comes from a shared list, so its scale is put
    // back afterwards.
    const float saved = font.scale;
    font.scale = 1;
    const int width = font.TextWidth("A");
    font.scale = saved;
    return width;
}

}  // namespace

TPictureFormat PromoPictureFormat(const std::string& fileName) {
    if (EndsWithIgnoringAsciiCase(fileName, ".tga")) return TPictureFormat::Targa;
    if (EndsWithIgnoringAsciiCase(fileName, ".jpg") || EndsWithIgnoringAsciiCase(fileName, ".jpeg")) return TPictureFormat::Jpeg;
    if (EndsWithIgnoringAsciiCase(fileName, ".png")) return TPictureFormat::Png;
    return TPictureFormat::Bitmap;
}

bool TButton_2::Contains(int x, int y) const {
    return x >= NormalRect.x && x <= NormalRect.x + NormalRect.width && y >= NormalRect.y &&
           y <= NormalRect.y + NormalRect.height;
}

void TShareScreen::LoadPromo(const TAsphyreFonts& fonts) {
    std::vector<uint8_t> bytes;
    const std::string path = ResolveGamePath(ConfigFile);
    if (ReadWholeFile(path, bytes, MaxConfigBytes) != TFileRead::Read) {
        Clear();
        return;
    }
    // The view borrows the memory of bytes, which has to live until parsing ends; the result keeps
    // its own strings.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    Apply(ParsePromoConfig(text, GameFileExists), fonts);
}

void TShareScreen::Apply(const TPromoConfig& config, const TAsphyreFonts& fonts) {
    // Starting empty keeps a second call from adding to the old buttons, and an early return below
    // leaves Valid false and Countdown 0.
    Clear();
    if (!config.valid) return;
    BackgroundFile = config.backgroundFile;
    Background = LoadPicture(BackgroundFile);
    if (!Background) return;

    for (const TPromoButtonConfig& source : config.buttons) {
        TButton_2 button;
        button.isExit_ = source.isExit;
        button.Name = source.isExit ? "exit" : source.targetFile;
        button.NormalFile = source.normalFile;
        button.HoveredFile = source.hoveredFile;
        button.WaitingFile = source.waitingFile;
        button.HoveredRect = source.hoveredRect;
        button.NormalRect = source.normalRect;
        button.WaitingRect = source.waitingRect;
        button.Enabled = !source.isExit;
        button.NormalPicture = LoadPicture(button.NormalFile);
        button.HoveredPicture = LoadPicture(button.HoveredFile);
        if (source.isExit) button.WaitingPicture = LoadPicture(button.WaitingFile);
        // A picture that does not decode is as bad as a missing one: the whole screen goes.
        if (!button.NormalPicture || !button.HoveredPicture || (source.isExit && !button.WaitingPicture)) {
            Clear();
            return;
        }
        // Moved because the button owns its pictures through unique_ptr and cannot be copied.
        Buttons.push_back(std::move(button));
    }
    ButtonCount = int(Buttons.size());
    // Seconds become timer ticks: 15 gives 150.
    Countdown = config.countdownSeconds * 10;
    CountdownX = config.countdownX;
    CountdownY = config.countdownY;
    CountdownColor = config.countdownColor;
    ExplicitSize = config.explicitFontSize;
    FontSize = config.fontSize;

    TAsphyreFont* font = fonts.Find(CountdownFontName);
    const int widthOfA = font ? UnscaledWidthOfA(*font) : 0;
    if (widthOfA > 0) {
        // Without an explicit size the text takes 60% of the exit button's height: height 50 gives
        // 30, and an "A" 12 wide makes the scale 2.5. With no font or no width, FontScale stays 1.
        // Buttons must not be empty here, or ExitButton returns null.
        const double size = ExplicitSize ? double(FontSize) : ExitButton()->NormalRect.height * 0.6;
        FontScale = float(size / widthOfA);
    }
    Valid = true;
}

void TShareScreen::SwitchOff() { Clear(); }

void TShareScreen::Clear() {
    Valid = false;
    ButtonCount = 0;
    BackgroundFile.clear();
    Background.reset();
    Buttons.clear();
    Countdown = 0;
    CountdownX = CountdownY = 0;
    CountdownColor = 0xFF000000;
    ExplicitSize = false;
    FontSize = 0;
    FontScale = 1;
}

void TShareScreen::TimerTick() {
    if (Countdown > 0) --Countdown;
}

void TShareScreen::UpdateHover(int cursorX, int cursorY) {
    for (TButton_2& button : Buttons) button.Hovered = button.Contains(cursorX, cursorY);
}

void TShareScreen::DrawButtons(TAsphyreCanvas& canvas) const {
    if (!Valid) return;
    canvas.Draw(Background.get(), 0, 0, 0);
    for (const TButton_2& button : Buttons) {
        if (!button.Visible) continue;
        TAsphyreImage* picture = button.NormalPicture.get();
        TPromoRect at = button.NormalRect;
        // A locked exit button shows its waiting picture even under the cursor, so this test comes
        // before the hover one.
        if (button.IsExit() && !button.Enabled) {
            picture = button.WaitingPicture.get();
            at = button.WaitingRect;
        } else if (button.Hovered) {
            picture = button.HoveredPicture.get();
            at = button.HoveredRect;
        }
        const TQuad quad =
            QuadFromRect(float(at.x), float(at.y), float(button.NormalRect.width), float(button.NormalRect.height));
        canvas.TexMap(picture, 0, quad, SameColor4(0xFFFFFFFF));
    }
}

// Counting down shows the seconds left; at 0 the exit button comes alive instead.
void TShareScreen::DrawCountdown(TAsphyreCanvas& canvas, const TAsphyreFonts& fonts) {
    if (!Valid) return;
    if (Countdown <= 0) {
        // The buttons are drawn before the countdown, so the exit button first looks usable in the
        // next frame.
        if (TButton_2* exit = ExitButton()) exit->Enabled = true;
        return;
    }
    TAsphyreFont* font = fonts.Find(CountdownFontName);
    if (!font) return;
    const float saved = font->scale;
    // Set before measuring, because the text's width and height depend on it.
    font->scale = FontScale;
    const std::string text = std::to_string(SecondsShown());
    // CountdownX and CountdownY are the text's centre: X 400 with a text 30 wide starts at 385.
    const float x = float(CountdownX) - float(font->TextWidth(text)) / 2;
    const float y = float(CountdownY) - float(font->TextHeight(text)) / 2;
    font->TextOut(canvas, text, x, y, CountdownColor);
    font->scale = saved;
}

// The pointer goes into Buttons, so it is no longer valid after Clear or Apply.
TButton_2* TShareScreen::ExitButton() { return Buttons.empty() ? nullptr : &Buttons.back(); }

}  // namespace tortivane
