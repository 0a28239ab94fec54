// The main menu (ssMainMenu) and the exit confirmation (ssExitGameConfirm).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

extern const TStateDescriptor MainMenuState;
extern const TStateDescriptor ExitConfirmState;

// The close query of the menu screens: the window's close button asks whether to leave.
void AskToLeaveGame(TForm1& form, bool& canClose);

// Handlers (the binding table adds guards and sounds).
void StartNewGame(TForm1& form);
void MainMenuToHighscores(TForm1& form);
void MainMenuToOptions(TForm1& form);
void MainMenuToCredits(TForm1& form);
void MainMenuToExitConfirm(TForm1& form);
void MainMenuToChangePlayer(TForm1& form);
void OpenWebsite(TForm1& form);
void ExitYes(TForm1& form);
void ExitNo(TForm1& form);

// Where a new game goes once the main menu's fade-out has ended and the menu is left:
// the story for a player who has not seen it; otherwise the player's saved progress,
// checked, and the town map.
void BeginCampaign(TForm1& form);

}  // namespace tortivane
