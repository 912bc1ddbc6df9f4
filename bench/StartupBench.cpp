// From the start of the game to the title's first drawn frame, and to the end
// of the start-up routine (InitGame.bStartFlag, which lets Play act), headless
// on a fresh store in a data folder of its own, as a first run meets it.
//
// In the process: the engine made, the game installed, frames stepped on the
// game's own clock until the title has drawn once, or until the flag is set.
// The start-up's timed waits are game time there, so they cost their frames'
// work and no waiting. The target for the first frame is 300 ms.
//
// As a process: the game executable started with --headless --frames 2 (its
// second frame is the title's first) on a fresh data folder, timed until it
// has exited; this adds the loading of the program and its shut-down.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "core/LoginScene.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "presentation/BaseUIAnimation.h"

extern char** environ;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kMaxFrames = 600;

// A fresh data folder, removed with the object.
struct FreshDataDir {
    FreshDataDir() {
        std::random_device rd;
        path = std::filesystem::temp_directory_path() / ("bubble-bench-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path);
    }
    ~FreshDataDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

struct Game {
    std::unique_ptr<engine::Engine> engine;
    int frames = 0;
};

void resetProcessState() {
    ResetAllSingletonsForTests();
    InitGame::bStartFlag = false;
    BaseUIAnimation::ResetStatics();
}

// Starts the game as main does headless and steps it until `done` holds.
template <class Done>
Game startUntil(const std::filesystem::path& dataDir, Done done) {
    Game g;
    engine::EngineConfig config;
    config.headless = true;
    config.dataDir = dataDir;
    g.engine = std::make_unique<engine::Engine>(config);
    InstallGame(*g.engine);
    engine::RenderSystem::installHeadless(*g.engine);
    while (!done() && g.frames < kMaxFrames) {
        g.engine->step(kFrame);
        ++g.frames;
    }
    return g;
}

template <class Done>
void runStart(benchmark::State& state, Done done) {
    engine::Log::setEchoLevel(engine::LogKind::Error);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetProcessState();
        auto dir = std::make_unique<FreshDataDir>();
        state.ResumeTiming();
        Game g = startUntil(dir->path, done);
        frames = g.frames;
        state.PauseTiming();
        if (!done()) state.SkipWithError("the start did not get there");
        g.engine.reset();
        dir.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
}

// The title has started (its first frame runs its start step), and that frame was drawn.
void BM_StartToTitleFirstFrame(benchmark::State& state) {
    runStart(state, [] { return static_cast<bool>(LoginScene::action); });
}
BENCHMARK(BM_StartToTitleFirstFrame)->Unit(benchmark::kMillisecond);

void BM_StartToStartFlag(benchmark::State& state) {
    runStart(state, [] { return InitGame::bStartFlag; });
}
BENCHMARK(BM_StartToStartFlag)->Unit(benchmark::kMillisecond);

void BM_ProcessStartToTitleFirstFrameAndExit(benchmark::State& state) {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec).parent_path() / "bubble";
    if (ec || !std::filesystem::exists(exe)) {
        state.SkipWithError("no game executable beside the benchmark");
        return;
    }
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.emplace_back("SDL_VIDEODRIVER=dummy");
    env.emplace_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (auto& s : env) envp.push_back(s.data());
    envp.push_back(nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        FreshDataDir dir;
        std::vector<std::string> args = {exe.string(), "--headless", "--frames", "2", "--data-dir", dir.path.string()};
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        state.ResumeTiming();
        pid_t pid = 0;
        int status = 0;
        const int spawned = posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), envp.data());
        if (spawned == 0) waitpid(pid, &status, 0);
        state.PauseTiming();
        posix_spawn_file_actions_destroy(&quiet);
        if (spawned != 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) state.SkipWithError("the game did not run cleanly");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_ProcessStartToTitleFirstFrameAndExit)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
