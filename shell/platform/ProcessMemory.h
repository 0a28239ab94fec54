// The resident memory of this process as the system counts it: for the soak and the
// benchmarks, which watch whether a long run grows.
#pragma once

#include <cstdint>

namespace tortivane {

struct TProcessMemory {
    uint64_t residentKb = 0;  // now
    uint64_t peakKb = 0;      // the most since the start, or since the last ResetPeakMemory
    // Allocated and not freed on the C heap: grows only with what the program keeps, where
    // the resident size also grows with the allocator's free pieces it has not given back.
    uint64_t heapKb = 0;
};

// Zeros where the system does not say (outside Linux, or /proc unreadable).
TProcessMemory ReadProcessMemory();
// Starts the peak afresh from what is resident now, so that each of several runs in one
// process gets its own peak; false where the system cannot.
bool ResetPeakMemory();

}  // namespace tortivane
