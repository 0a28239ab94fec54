/*
 * Fetches the system clipboard's text through SDL, unless a test text is set, and converts either
 * from UTF-8 to Windows-1251.
 */
#include "shell/platform/Clipboard.h"

#include <SDL.h>

#include "shell/util/Cp1251.h"

namespace tortivane {

namespace {

std::optional<std::string> testText;

}  // namespace

std::string ClipboardText() {
    if (testText) return Utf8ToCp1251(*testText);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0 || SDL_HasClipboardText() != SDL_TRUE) return {};
    char* text = SDL_GetClipboardText();
    if (text == nullptr) return {};
    const std::string utf8 = text;
    // SDL allocated the buffer, so it is freed once copied.
    SDL_free(text);
    return Utf8ToCp1251(utf8);
}

void SetClipboardTextForTest(std::optional<std::string> utf8) { testText = std::move(utf8); }

}  // namespace tortivane
