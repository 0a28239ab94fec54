#include "shell/platform/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#include <string>

namespace tortivane {

TProcessMemory ReadProcessMemory() {
    TProcessMemory memory;
#ifdef __linux__
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // "VmRSS:     118792 kB"
        const auto value = [&line] { return uint64_t(std::strtoull(line.c_str() + line.find(':') + 1, nullptr, 10)); };
        if (line.rfind("VmRSS:", 0) == 0) memory.residentKb = value();
        else if (line.rfind("VmHWM:", 0) == 0) memory.peakKb = value();
    }
#endif
    return memory;
}

bool ResetPeakMemory() {
#ifdef __linux__
    // "5" resets the peak resident size (Linux 4.0 and later).
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return bool(clear);
#else
    return false;
#endif
}

}  // namespace tortivane
