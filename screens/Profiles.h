// The player screens: the first name (ssEnterName), change (ssChangePlayer), create
// (ssCreatePlayer) and delete (ssDeletePlayer).
#pragma once

#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

extern const TStateDescriptor EnterNameState;
extern const TStateDescriptor ChangePlayerState;
extern const TStateDescriptor CreatePlayerState;
extern const TStateDescriptor DeletePlayerState;

// Handlers (the binding table adds sounds).
void EnterNameCreate(TForm1& form);
void ChangeBack(TForm1& form);
void ChangeDelete(TForm1& form);
void ChangeCreate(TForm1& form);
void CreateCreate(TForm1& form);
void DeleteYes(TForm1& form);
void DeleteNo(TForm1& form);

// The record at `index` becomes the current player: its name, saved score and level.
void MakePlayerCurrent(TForm1& form, int index);

}  // namespace tortivane
