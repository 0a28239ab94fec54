// The player screens: the first name (ssEnterName), change (ssChangePlayer), create
// (ssCreatePlayer) and delete (ssDeletePlayer).
#pragma once

namespace tortivane {

class TForm1;

void EnterNameEnter(TForm1& form);
void EnterNameUpdate(TForm1& form);
void EnterNameLeave(TForm1& form);

void ChangePlayerEnter(TForm1& form);
void ChangePlayerUpdate(TForm1& form);
void ChangePlayerLeave(TForm1& form);

void CreatePlayerEnter(TForm1& form);
void CreatePlayerUpdate(TForm1& form);
void CreatePlayerLeave(TForm1& form);

void DeletePlayerEnter(TForm1& form);
void DeletePlayerUpdate(TForm1& form);
void DeletePlayerLeave(TForm1& form);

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
