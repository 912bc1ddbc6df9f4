#pragma once
// How smooth a run was: the time each frame took to make, gathered over the
// run and summed up at its end (the --stats option), so that anyone can check
// on their own machine whether play keeps to 60 frames a second.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct FrameStatsSummary {
    std::size_t frames = 0;
    double medianMs = 0;
    double p99Ms = 0;
    double maxMs = 0;
    double overBudgetShare = 0;  // of the frames, those that took longer than a 60 Hz frame
    std::uint64_t peakRssKb = 0;
};

class FrameStats {
public:
    static constexpr double kBudgetMs = 1000.0 / 60.0;

    void add(double milliseconds) { times_.push_back(milliseconds); }
    std::size_t frames() const { return times_.size(); }
    // Nearest-rank percentiles; all zero without a frame.
    FrameStatsSummary summary() const;
    // One line for the log: "Stats: 600 frames, median 1.20 ms, ...".
    static std::string describe(const FrameStatsSummary& s);

private:
    std::vector<double> times_;
};

// The most memory this process has held resident so far, in kB (0 where unknown).
std::uint64_t peakResidentKb();

}  // namespace engine
