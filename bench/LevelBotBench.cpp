// The level bot's plays per second on a mid-range map level: each play loads
// the game scene on its own headless engine, plays it out on the manual clock
// with drawing off, and ends at the win screen or the out-of-shots offer. The
// 600-level report (20 plays a level) shares its plays out over every core, so
// its wall time is about 12,000 plays over this rate times the cores.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "tools/LevelBot.h"

namespace {

void BM_LevelBotPlay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    const LevelBot bot;
    std::uint64_t seed = 1;
    int won = 0;
    double frames = 0;
    for (auto _ : state) {
        const BotPlay play = bot.Play(level, seed++);
        won += play.won;
        frames += static_cast<double>(play.frames);
        benchmark::DoNotOptimize(play.score);
    }
    state.counters["plays_per_s"] = benchmark::Counter(1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["frames_per_play"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
    state.counters["won"] = benchmark::Counter(won, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LevelBotPlay)->Arg(10)->Arg(300)->Unit(benchmark::kMillisecond)->MinTime(5.0);

}  // namespace
