/*
 * Maps slot numbers to file names and effect names to slot numbers, and lists the ambient sounds
 * by level. The same slot numbering links the parts: a name resolved by SoundSlotOf plays the file
 * that SoundFileName gives for that slot, so the order of the name table must match the numbered
 * files.
 */
#include "shell/audio/SoundNames.h"

#include <charconv>

namespace tortivane {
namespace {

// Slots 1..20 in order; slot 0 ("check") is also what unknown names play.
constexpr std::string_view EffectNames[] = {
    "check",    "cancel",   "timesup",    "loccompl",   "timeclick",  "advice",      "findcs",
    "penalty",  "csclick",  "setgalka",   "delgalka",   "map",        "hintcloud",   "cookerup",
    "cookerdown", "takepuzzle", "droppuzzle", "droppuzzle1", "egcomplete", "cscomplete", "fullgamecomplete",
};
// A name added or removed without moving FirstAmbientSlot would shift the effects against the
// ambient slots, so the build stops instead.
static_assert(std::size(EffectNames) == FirstAmbientSlot);

}  // namespace

std::string SoundFileName(int slot) {
    // Slot 0 is 1.ogg and slot 19 is 20.ogg; slot 20 breaks the sequence, and slot 21 starts the
    // ambient files at number 0.
    if (slot < 20) return "Sounds/" + std::to_string(slot + 1) + ".ogg";
    if (slot == 20) return "Sounds/25.ogg";
    return "Sounds/s_ (" + std::to_string(slot - FirstAmbientSlot) + ").ogg";
}

std::string MusicFileName(int track) { return "Sounds/music_" + std::to_string(track + 1) + ".ogg"; }

int SoundSlotOf(std::string_view name) {
    if (name.substr(0, 2) == "sn") {
        const std::string_view digits = name.substr(2);
        int number = -1;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
        // The whole rest of the name must be a number: "sn5" gives slot 26, while "sn", "sn5x",
        // "sn-1" and "sn40" give -1.
        const bool valid = !digits.empty() && error == std::errc() && end == digits.data() + digits.size() &&
                           number >= 0 && number < AmbientSoundCount;
        return valid ? FirstAmbientSlot + number : -1;
    }
    for (int slot = 0; slot < FirstAmbientSlot; ++slot)
        if (EffectNames[slot] == name) return slot;
    return 0;
}

std::array<TSoundsOnLevel, AmbientLevelCount> BuildLevelSounds() {
    // Level 14 lists sn16 twice among four names, so it is drawn half the time.
    return {{
        {"sn24", "sn25", "sn28", "sn30"},
        {"sn24", "sn38", "sn29", "sn1"},
        {"sn0", "sn6", "sn10", "sn11"},
        {"sn0", "sn12", "sn13", "sn19", "sn20"},
        {"sn12", "sn16", "sn19", "sn24"},
        {"sn4", "sn14", "sn18", "sn17"},
        {"sn32", "sn21", "sn20", "sn0"},
        {"sn1", "sn15", "sn29", "sn38"},
        {"sn7", "sn15", "sn16", "sn21"},
        {"sn7", "sn15", "sn16", "sn21"},
        {"sn25", "sn24", "sn23", "sn16"},
        {"sn32", "sn20", "sn12", "sn26"},
        {"sn29", "sn28", "sn27", "sn13"},
        {"sn16", "sn29", "sn25", "sn16"},
        {"sn4", "sn26", "sn24", "sn23"},
        {"sn30", "sn4", "sn39", "sn24"},
        {"sn27", "sn29", "sn13", "sn12"},
        {"sn31", "sn24", "sn25", "sn16"},
        {"sn8", "sn21", "sn11", "sn32"},
        {"sn33", "sn34", "sn35", "sn22"},
    }};
}

}  // namespace tortivane
