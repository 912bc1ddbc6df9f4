// The smoothness figures a run reports at its end (--stats).
#include "engine/FrameStats.h"

#include <gtest/gtest.h>

#include <vector>

using engine::FrameStats;

namespace {

TEST(FrameStats, NothingRecordedGivesZerosButTheMemory) {
    const auto s = FrameStats().summary();
    EXPECT_EQ(s.frames, 0u);
    EXPECT_EQ(s.medianMs, 0);
    EXPECT_EQ(s.p99Ms, 0);
    EXPECT_EQ(s.maxMs, 0);
    EXPECT_EQ(s.overBudgetShare, 0);
    EXPECT_GT(s.peakRssKb, 0u) << "this process's peak resident memory";
}

// Nearest rank, whatever order the frames came in; only frames longer than
// a 60 Hz frame count as over (one of exactly 16.7 ms does not).
TEST(FrameStats, PercentilesByNearestRankAndTheShareOverAFrame) {
    struct Row {
        std::vector<double> ms;
        double median, p99, max, over;
    };
    std::vector<double> hundred;
    for (int i = 100; i >= 1; --i) hundred.push_back(i * 0.25);  // 0.25 .. 25 ms, backwards
    const Row rows[] = {
        {{4.0}, 4.0, 4.0, 4.0, 0.0},
        {{2.0, 1.0, 3.0}, 2.0, 3.0, 3.0, 0.0},
        {{1.0, 2.0, 3.0, 4.0}, 2.0, 4.0, 4.0, 0.0},
        {{5.0, 40.0, FrameStats::kBudgetMs, 16.0}, 16.0, 40.0, 40.0, 0.25},
        {hundred, 12.5, 24.75, 25.0, 0.34},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.ms.size());
        FrameStats stats;
        for (double ms : row.ms) stats.add(ms);
        const auto s = stats.summary();
        EXPECT_EQ(s.frames, row.ms.size());
        EXPECT_DOUBLE_EQ(s.medianMs, row.median);
        EXPECT_DOUBLE_EQ(s.p99Ms, row.p99);
        EXPECT_DOUBLE_EQ(s.maxMs, row.max);
        EXPECT_DOUBLE_EQ(s.overBudgetShare, row.over);
    }
}

TEST(FrameStats, TheLineNamesEveryFigure) {
    engine::FrameStatsSummary s;
    s.frames = 600;
    s.medianMs = 1.234;
    s.p99Ms = 9.5;
    s.maxMs = 31.0;
    s.overBudgetShare = 0.005;
    s.peakRssKb = 51200;
    EXPECT_EQ(FrameStats::describe(s),
              "Stats: 600 frames, frame time median 1.23 ms, 99th percentile 9.50 ms, max 31.00 ms, "
              "0.5 % over 16.7 ms; peak RSS 50.0 MB");
}

}  // namespace
