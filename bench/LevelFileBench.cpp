// Reading a level: a full 150-row grid (1,575 bubbles, with overlays and glows)
// parsed from its text, and the whole load of the game scene's set-up from the
// resource file on disk into the current level. Target: under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "core/LevelFile.h"
#include "core/LevelManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"

namespace {

// Times two routes to the same level text. The first parses the string in memory with
// LevelFile::Read; the second writes it under a temporary resource root, starts an engine on that
// root and has LevelManager load it, so that file access and the filling of the current level
// count too. Building the text, the folder and the engine stays outside both timed loops.
std::string cell(const std::string& key, int row, int col) {
    return "{\"key\":\"" + key + "\",\"x\":\"" + std::to_string(row) + "\",\"y\":\"" + std::to_string(col) +
           "\",\"s\":\"0\",\"i\":\"0\"}";
}

// A level file as the editor writes it: CRLF lines, every value as text.
std::string fullLevelText() {
    // The seed is fixed and the generator's raw output is used, so both benchmarks and every run
    // get the same bytes. Each cell takes three draws, so adding or reordering one changes the
    // text after it.
    std::mt19937 random(7);
    const char* colours[] = {"A", "B", "C", "D", "E"};
    std::string bubbles, subs, downs;
    for (int row = 0; row < 150; ++row) {
        // Even rows hold 11 cells and odd rows 10: 75 × 11 + 75 × 10 = 1,575.
        for (int col = 0; col < (row % 2 == 0 ? 11 : 10); ++col) {
            if (!bubbles.empty()) bubbles += ",\r\n";
            bubbles += cell(colours[random() % 5], row, col);
            if (random() % 8 == 0) subs += (subs.empty() ? "" : ",\r\n") + cell("S", row, col);
            if (random() % 16 == 0) downs += (downs.empty() ? "" : ",\r\n") + cell("MF1", row, col);
        }
    }
    return "{\r\n\"BallNumber\":40,\r\n\"Star\":{\"star1\":5000,\"star2\":12000,\"star3\":20000},\r\n"
           "\"ReadyBubble\":{\"R1\":1,\"R2\":2,\"R3\":0,\"R4\":0},\r\n"
           "\"Gang\":{\"Gang1\":0,\"Gang2\":1,\"Gang3\":0,\"Gang4\":0,\"Gang5\":0},\r\n"
           "\"LevelType\":{\"Type\":1,\"Number\":6},\r\n"
           "\"ObjChance\":[{\"Key\":\"A\",\"P\":\"20\"},{\"Key\":\"B\",\"P\":\"20\"},{\"Key\":\"C\",\"P\":\"20\"},"
           "{\"Key\":\"D\",\"P\":\"20\"},{\"Key\":\"E\",\"P\":\"20\"}],\r\n"
           "\"bubble\":[\r\n" + bubbles + "],\r\n\"sub\":[\r\n" + subs + "],\r\n\"down\":[\r\n" + downs + "]\r\n}\r\n";
}

void BM_LevelFileRead150Rows(benchmark::State& state) {
    engine::Log::setEcho(false);
    const std::string text = fullLevelText();
    std::size_t cells = 0;
    for (auto _ : state) {
        std::string error;
        auto file = LevelFile::Read(text, error);
        if (!file) state.SkipWithError(error.c_str());
        cells = file->bubble.size();
        benchmark::DoNotOptimize(file);
    }
    state.counters["bubbles"] = static_cast<double>(cells);
    state.counters["bytes"] = static_cast<double>(text.size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LevelFileRead150Rows)->Unit(benchmark::kMicrosecond);

void BM_LoadLevelData150Rows(benchmark::State& state) {
    engine::Log::setEcho(false);
    const auto root = std::filesystem::temp_directory_path() / ("bubble-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(root / "Data/level");
    // Binary mode keeps the CRLF line ends as built. The unnamed stream closes at the end of this
    // statement, so the file is complete before the load; the 150 in its name matches the index
    // set below.
    std::ofstream(root / "Data/level/Level_150_1.txt", std::ios::binary) << fullLevelText();
    {
        engine::EngineConfig config;
        config.resourceRoot = root;
        engine::Engine e(config);
        LevelManager& level = LevelManager::Instance();
        for (auto _ : state) {
            level.iNowSelectLevelIndex = 150;
            if (!level.LoadLevelData()) state.SkipWithError("the level did not load");
            benchmark::DoNotOptimize(level.LTbubble.data());
        }
        state.counters["bubbles"] = static_cast<double>(level.LTbubble.size());
        // Comes after the last use of level, a reference to one of these singletons, and while the
        // engine still exists; the block's end then destroys the engine before the folder is
        // removed.
        ResetAllSingletonsForTests();
    }
    std::filesystem::remove_all(root);
}
BENCHMARK(BM_LoadLevelData150Rows)->Unit(benchmark::kMicrosecond);

}  // namespace
