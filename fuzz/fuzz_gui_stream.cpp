// The GUI stream reader on arbitrary bytes: it must never crash, and whatever it built
// must stay a usable tree (searched, hit, ticked and dumped).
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
    root.LoadFromStream(bytes);
    root.FindControl("b_mainmenu_startgame");
    root.MouseMove(0, {400, 300});
    root.MouseDown(mbLeft, 8, {400, 300});
    root.Click();
    root.MouseUp(mbLeft, 0, {400, 300});
    root.KeyPress('a');
    root.TickTree();
    std::string text;
    DumpGuiStream(bytes, text);
    return 0;
}
