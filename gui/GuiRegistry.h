// TGuiRegistry: makes a control from the class name stored in a GUI stream.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tortivane {

class TGuiControl;

class TGuiRegistry {
public:
    static constexpr int ClassCount = 10;

    // Index of the entry equal to `name` ignoring ASCII case; -1 when none.
    int32_t IndexOfClass(const std::string& name) const;
    const char* ClassName(int32_t index) const;
    // The control of that class appended to `parent` (owned by it; by the caller when
    // parent is null); nullptr for an unknown name.
    TGuiControl* CreateControl(const std::string& name, TGuiControl* parent) const;
};

// The one registry of the process.
const TGuiRegistry& GuiRegistry();

}  // namespace tortivane
