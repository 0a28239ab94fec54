// Windows virtual-key codes the game uses, and their names for the test driver's scripts.
#pragma once

#include <cstdint>
#include <string>

namespace tortivane {

enum : uint8_t {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_ESCAPE = 27, VK_SPACE = 32,
    VK_PRIOR = 33, VK_NEXT = 34, VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39,
    VK_DOWN = 40, VK_INSERT = 45, VK_DELETE = 46, VK_F1 = 112, VK_OEM_3 = 192,
};

// "Escape", "Enter", "F1", "Backquote", a letter or digit, or a decimal code; -1 when unknown.
int VirtualKeyFromName(const std::string& name);

}  // namespace tortivane
