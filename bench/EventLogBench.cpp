// The remote event log's longest record, the won level's (score, stars and the
// 26 booster counters), built and handed to a sink.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "core/platform/aliyunlog.h"
#include "engine/Engine.h"

namespace {

struct CountingSink final : aliyunlogSink {
    std::size_t bytes = 0;
    void Receive(std::string_view, std::string_view body) override { bytes += body.size(); }
};

void BM_EventLogLevelRecord(benchmark::State& state) {
    engine::Log::setEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / ("bubble-bench-" + std::to_string(std::random_device{}()));
    {
        engine::EngineConfig config;
        config.headless = true;
        config.dataDir = dir;  // the store on disk, as the game has it
        engine::Engine e(config);
        LevelManager& level = LevelManager::Instance();
        level.iNowSelectLevelIndex = 245;
        level.iFailureAll = 12;
        level.iBubbleCountOver = 7;
        level.iNowScore = 123456;
        level.star1 = 20000;
        level.star2 = 60000;
        level.star3 = 100000;
        level.iNowStar = 3;
        CountingSink sink;
        aliyunlog::AttachSink(&sink);
        aliyunlog::LevelLog("enter");
        for (auto _ : state) aliyunlog::LevelLog("win");
        benchmark::DoNotOptimize(sink.bytes);
        aliyunlog::AttachSink(nullptr);
        ResetAllSingletonsForTests();
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_EventLogLevelRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
