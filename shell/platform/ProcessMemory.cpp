/*
 * Reads the process's memory figures from /proc and the C heap's counters, and can restart the
 * kernel's peak count.
 */
#include "shell/platform/ProcessMemory.h"

#include <cstdlib>
#include <fstream>
#ifdef __GLIBC__
#include <malloc.h>
#endif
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
#if defined(__GLIBC__) && (__GLIBC__ > 2 || __GLIBC_MINOR__ >= 33)
    const struct mallinfo2 heap = mallinfo2();
    // Large blocks are mapped outside the heap's arenas and counted apart in hblkhd, so both
    // figures are added.
    memory.heapKb = uint64_t(heap.uordblks + heap.hblkhd) / 1024;
#endif
    return memory;
}

bool ResetPeakMemory() {
#ifdef __linux__
    // "5" resets the peak resident size (Linux 4.0 and later).
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    // The stream buffers the write; flushing sends it to the kernel now, so a refusal shows in the
    // returned state.
    clear.flush();
    return bool(clear);
#else
    return false;
#endif
}

}  // namespace tortivane
