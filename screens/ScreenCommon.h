// What every front-end screen shares: showing and hiding its forms, the guard of its
// handlers, finding its controls by name and drawing its frame. The screen file is outside
// input: a control it lacks is skipped, never dereferenced.
#pragma once

#include <cstdint>
#include <string>

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;
class TGuiButton;
class TGuiControl;
class TGuiEdit;
class TGuiGauge;
class TGuiLabel;
class TGuiListBox;

// Visible and in front of its siblings.
void ShowScreenForm(TForm1& form, const std::string& name);
// Invisible and behind its siblings.
void HideScreenForm(TForm1& form, const std::string& name);
// The control and all its ancestors are visible.
bool ControlOnShow(TForm1& form, const std::string& name);

// Guarded handlers do nothing while a fade runs.
bool FadeRunning(const TForm1& form);
bool KeyWasReleased(const TForm1& form, uint8_t virtualKey);

// nullptr when the screen file has no control of that name and class.
TGuiButton* FindButton(TForm1& form, const std::string& name);
TGuiLabel* FindLabel(TForm1& form, const std::string& name);
TGuiEdit* FindEdit(TForm1& form, const std::string& name);
TGuiGauge* FindGauge(TForm1& form, const std::string& name);
TGuiListBox* FindListBox(TForm1& form, const std::string& name);

void SetLabelText(TForm1& form, const std::string& name, const std::string& text);
void SetControlEnabled(TForm1& form, const std::string& name, bool enabled);
void SetControlVisible(TForm1& form, const std::string& name, bool visible);

// The glyph looks of buttons that work as check boxes and tabs.
enum class TGlyphLook { Ticked, Clear, TabOnShow, TabNotOnShow };
void SetGlyphLook(TGuiButton& button, TGlyphLook look);
void SetGlyphLook(TForm1& form, const std::string& name, TGlyphLook look);

// A menu screen's frame: the keyboard polled where the state asks for it, the frame
// rendered by the state's recipe (the menu background first), the GUI updated, presented.
enum class TPoll { No, Yes };
void MenuFrame(TForm1& form, TPoll poll);

// A fade has ended once its timer has dropped below 0.
bool FadeEnded(const TForm1& form);

// The menu screens draw the menu background under everything else.
void DrawMenuBackground(TForm1& form);
// The menu screens' recipe: the background, then the common recipe.
inline constexpr TRenderStep MenuRecipe[] = {
    DrawMenuBackground,    TRenderBlock::Purge,     TRenderBlock::Draw,   TRenderBlock::Move, TRenderBlock::Gui,
    TRenderBlock::PUpdate, TRenderBlock::Particles, TRenderBlock::Cursor, TRenderBlock::Fades,
};

}  // namespace tortivane
