// The GUI stream reader on arbitrary bytes: it must never crash, and whatever it built
// must stay a usable tree (searched, hit, ticked). The stream is read once, through the
// dump, which reads it with the game's own loader.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "gui/GuiDump.h"
#include "gui/GuiTaskbar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tortivane;
    const std::span<const uint8_t> bytes(data, size);
    TGuiTaskbar root;
    std::string text;
    DumpGuiStream(bytes, text, root);
    root.FindControl("b_mainmenu_startgame");
    root.MouseMove(0, {400, 300});
    root.MouseDown(mbLeft, 8, {400, 300});
    root.Click();
    root.MouseUp(mbLeft, 0, {400, 300});
    root.KeyPress('a');
    root.TickTree();
    return 0;
}
