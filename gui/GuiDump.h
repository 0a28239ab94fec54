// A GUI stream as readable text, read through the game's own loader: one block a control
// (class and name), its property entries as stored, children indented. The text is the
// screen source format of the content builder, so a compiled screen dumps back to its
// source.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace tortivane {

class TGuiControl;

// False when the stream is damaged or names an unknown class; the text then shows what
// was read and ends with a comment saying why it stopped.
bool DumpGuiStream(std::span<const uint8_t> bytes, std::string& text);
// The same, leaving the controls read under `root`, as the game's loader would.
bool DumpGuiStream(std::span<const uint8_t> bytes, std::string& text, TGuiControl& root);

// A value in the source format: as it stands, or quoted with escapes when it must be.
std::string QuoteGuiText(const std::string& utf8);

}  // namespace tortivane
