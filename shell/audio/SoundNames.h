// The sound files, the names effects are played by, and each level's ambient sounds.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tortivane {

inline constexpr int SoundSlotCount = 61;  // 21 effects, then the 40 ambient sounds
inline constexpr int MusicTrackCount = 4;
inline constexpr int AmbientSoundCount = 40;
inline constexpr int FirstAmbientSlot = 21;
inline constexpr int AmbientLevelCount = 20;

// "Sounds/1.ogg" .. "Sounds/20.ogg", "Sounds/25.ogg", "Sounds/s_ (0).ogg" .. "Sounds/s_ (39).ogg".
std::string SoundFileName(int slot);
// "Sounds/music_1.ogg" .. "Sounds/music_4.ogg".
std::string MusicFileName(int track);

// The slot of the sound table a name plays. Names are case-sensitive; any name the table
// does not list plays "check" (slot 0), except "sn" names, which play ambient sound N
// (slot 21 + N) or, without a number 0..39 after "sn", nothing (-1).
int SoundSlotOf(std::string_view name);

using TSoundsOnLevel = std::vector<std::string>;
// Index 0 is level 1. A name listed twice is twice as likely.
std::array<TSoundsOnLevel, AmbientLevelCount> BuildLevelSounds();

}  // namespace tortivane
