// The level clock on the panel, and the time penalty of three quick wrong clicks.
#pragma once

#include <cstdint>
#include <string>

namespace tortivane {

class TForm1;

inline constexpr uint32_t ClockColourNormal = 0xFFADF8FF;
inline constexpr uint32_t ClockColourWarning = 0xFF0000FF;

// Three quick wrong clicks: "penalty", and the clock is to lose 30 seconds.
void StartPenalty(TForm1& form);
// Every frame while the penalty runs: one second off at each step (50 a second); at 2:00
// and at 0:00 the clock's hints of the current mode, as the one-second tick shows them.
void PenaltyStep(TForm1& form, double delta);

// "12:05", "9:30", "0:07".
std::string ClockText(int minutes, int seconds);
// The clock's colour for this frame: the warning colour at 0:00, blinking every 0.2 s
// from 0:09 to 0:01.
void UpdateClockColour(TForm1& form, double delta);
// The time on the panel, or the edition's pause word while the clock is stopped.
void DrawClock(TForm1& form);

}  // namespace tortivane
