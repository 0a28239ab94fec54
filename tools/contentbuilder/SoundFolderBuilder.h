// Makes the game folder's Sounds/: the effects and ambient sounds of content/sounds/ and the
// music tracks of content/music/, synthesised, rendered and encoded as Ogg Vorbis.
#pragma once

#include <filesystem>
#include <string>

namespace tortivane::content {

inline const char* const DefaultSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// The file the game opens for a sound slot: 1.ogg..20.ogg, 25.ogg, then "s_ (0).ogg".."s_ (39).ogg".
std::string SoundSlotFile(int slot);
inline constexpr int SoundSlotCount = 61;
inline constexpr int MusicTrackCount = 4;

// Throws TContentError on a fault in the sources or when a file cannot be written.
void BuildSoundFolder(const std::filesystem::path& contentDir, const std::filesystem::path& soundsDir,
                      const std::string& soundFont = DefaultSoundFont);

}  // namespace tortivane::content
