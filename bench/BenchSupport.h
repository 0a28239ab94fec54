// What the benchmarks share: the thread's own CPU time and percentiles.
#pragma once

#include <algorithm>
#include <ctime>
#include <vector>

namespace tortivane::bench {

// The time this thread has run: what one core spends on the work, whatever else the
// machine is doing meanwhile.
inline double CpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

inline double Percentile(std::vector<double> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p / 100.0 * double(values.size() - 1) + 0.5));
    return values[index];
}

}  // namespace tortivane::bench
