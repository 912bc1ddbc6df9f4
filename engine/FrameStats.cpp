/*
 * Sums up the recorded frame times by sorting a copy and reading percentiles off it, then formats
 * the result as one line. Peak memory comes from the kernel's figures for this process and is
 * filled in even when no frame was recorded.
 */
#include "engine/FrameStats.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

namespace engine {

namespace {
// The value at this share of the sorted times, by nearest rank.
double rank(const std::vector<double>& sorted, double share) {
    // The times must not be empty. With 10 of them, a share of 0.5 gives rank 5, index 4, and 0.99
    // gives ceil(9.9) = 10, index 9, the largest.
    const auto n = sorted.size();
    const auto at = static_cast<std::size_t>(std::ceil(share * static_cast<double>(n)));
    return sorted[std::clamp<std::size_t>(at, 1, n) - 1];
}
}  // namespace

FrameStatsSummary FrameStats::summary() const {
    FrameStatsSummary s;
    s.peakRssKb = peakResidentKb();
    s.frames = times_.size();
    if (times_.empty()) return s;
    std::vector<double> sorted = times_;
    std::sort(sorted.begin(), sorted.end());
    s.medianMs = rank(sorted, 0.5);
    s.p99Ms = rank(sorted, 0.99);
    s.maxMs = sorted.back();
    // Counts the times strictly above the budget; a frame that took exactly the budget is within
    // it.
    const auto over = static_cast<std::size_t>(
        sorted.end() - std::upper_bound(sorted.begin(), sorted.end(), kBudgetMs));
    s.overBudgetShare = static_cast<double>(over) / static_cast<double>(sorted.size());
    return s;
}

std::string FrameStats::describe(const FrameStatsSummary& s) {
    char line[256];
    std::snprintf(line, sizeof line,
                  "Stats: %zu frames, frame time median %.2f ms, 99th percentile %.2f ms, max %.2f ms, "
                  "%.1f %% over 16.7 ms; peak RSS %.1f MB",
                  s.frames, s.medianMs, s.p99Ms, s.maxMs, s.overBudgetShare * 100.0,
                  static_cast<double>(s.peakRssKb) / 1024.0);
    return line;
}

std::uint64_t peakResidentKb() {
    // VmHWM is what the kernel counts as the high-water mark of resident memory.
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0) continue;
        // Skips the six characters of the label; the extraction then passes over the padding and
        // stops before the unit.
        std::istringstream in(line.substr(6));
        std::uint64_t kb = 0;
        if (in >> kb) return kb;
    }
    // The fallback when the status file gives no figure; Linux reports ru_maxrss in kilobytes too.
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) == 0 && usage.ru_maxrss > 0) return static_cast<std::uint64_t>(usage.ru_maxrss);
    return 0;
}

}  // namespace engine
