// The system clipboard's text for pasting into edit boxes.
#pragma once

#include <optional>
#include <string>

namespace tortivane {

// The clipboard's text in Windows-1251 (characters without a code become '?'); empty
// when there is none or no video is running (headless runs).
std::string ClipboardText();
// Tests put text on the clipboard through this (UTF-8); nullopt gives the system's back.
void SetClipboardTextForTest(std::optional<std::string> utf8);

}  // namespace tortivane
