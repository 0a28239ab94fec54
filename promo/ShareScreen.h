// TShareScreen: the exit promo screen. A background picture, link buttons that open files
// through the shell and an exit button that becomes usable when the countdown has run out;
// everything comes from wdata\config.ini.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "promo/PromoConfig.h"
#include "shell/platform/Images.h"
#include "shell/platform/PictureFile.h"
#include "shell/platform/Types.h"

namespace tortivane {

class TAsphyreCanvas;
class TAsphyreFonts;

// The decoder a picture file is read with, by its extension (any letter case):
// ".tga" Targa, ".jpg" and ".jpeg" JPEG, ".png" PNG, anything else a Windows bitmap.
TPictureFormat PromoPictureFormat(const std::string& fileName);

// A button of the promo screen. All three pictures are drawn at the size of the normal
// rectangle, which is also the click rectangle; of the other two only x and y count.
class TButton_2 {
public:
    bool IsExit() const { return isExit_; }
    bool Contains(int x, int y) const;

    std::string Name;  // "exit" for the exit button, otherwise the target file
    std::string NormalFile, HoveredFile, WaitingFile;
    TPromoRect HoveredRect, NormalRect, WaitingRect;
    bool Hovered = false;
    bool Enabled = false;  // link buttons from the start, the exit button at countdown 0
    bool Visible = true;
    std::unique_ptr<TAsphyreImage> NormalPicture, HoveredPicture, WaitingPicture;

private:
    friend class TShareScreen;
    bool isExit_ = false;
};

class TShareScreen {
public:
    // Reads wdata\config.ini of the game folder and, when it is valid, loads every picture
    // it names. A missing file, a fault in it or a picture that does not decode leaves the
    // screen invalid, with the countdown at 0.
    void LoadPromo(const TAsphyreFonts& fonts);
    // The same from a configuration already read; names resolve through the game folder.
    void Apply(const TPromoConfig& config, const TAsphyreFonts& fonts);
    // Leaves the screen invalid with nothing to wait for (the console's way out).
    void SwitchOff();

    // Timer1: a tenth of a second less, down to 0.
    void TimerTick();

    // The frame's two steps: hover and pictures, then the countdown.
    void UpdateHover(int cursorX, int cursorY);
    void DrawButtons(TAsphyreCanvas& canvas) const;
    void DrawCountdown(TAsphyreCanvas& canvas, const TAsphyreFonts& fonts);
    // The whole seconds left, rounded up; 0 once the countdown has run out.
    int SecondsShown() const { return Countdown <= 0 ? 0 : (Countdown + 9) / 10; }

    TButton_2* ExitButton();

    bool Valid = false;
    int ButtonCount = 0;
    std::string BackgroundFile;
    std::unique_ptr<TAsphyreImage> Background;
    std::vector<TButton_2> Buttons;  // file order; the exit button last
    int32_t Countdown = 0;           // tenths of a second
    int CountdownX = 0, CountdownY = 0;
    TColor CountdownColor = 0xFF000000;
    bool ExplicitSize = false;
    int FontSize = 0;
    float FontScale = 1;  // of the "sharetext" font while it draws the countdown

private:
    void Clear();
};

}  // namespace tortivane
