// The local highscore table (ssHighscores) and its clear confirmation (ssClearHighscores).
#pragma once

#include <string>

#include "shell/save/PlayerRecords.h"
#include "shell/StateDescriptor.h"

namespace tortivane {

class TForm1;

// hours:minutes:seconds, each below 10 with a leading "0"; 100 hours and more keep all
// their digits.
std::string FormatHighscoreTime(const TLocalHiscore& entry);

extern const TStateDescriptor HighscoresState;
extern const TStateDescriptor ClearHighscoresState;

// Handlers (the binding table adds sounds).
void HighscoreBack(TForm1& form);
void HighscoreClear(TForm1& form);
void HighscoreView(TForm1& form);
void ClearYes(TForm1& form);
void ClearNo(TForm1& form);

}  // namespace tortivane
