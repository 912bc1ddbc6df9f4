// The frame loop and the player store under the loads the game puts on them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>

#include "engine/Engine.h"

namespace {

struct Spinner : engine::Component {
    float angle = 0;
    void update(float dt) override {
        // Turns 90 degrees a second, which is 1.5 degrees in a frame of 1/60 s.
        angle += dt * 90.0f;
        node().setLocalRotation(angle);
    }
};

// Adds no behaviour of its own; it gives the benchmark a component to start routines on.
struct Host : engine::Component {};

// Never finishes, so the number of active routines stays constant while frames are timed.
engine::Routine Waiter(double seconds) {
    for (;;) co_await engine::wait(seconds);
}

// One headless frame of a scene with 2,000 nodes, 200 updating behaviours
// and 1,000 routines waiting on timers.
void BM_HeadlessFrame(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::EngineConfig config;
    engine::Engine e(config);
    engine::Node* root = e.createNode("root");
    std::vector<engine::Node*> nodes{root};
    // Builds a tree with eight children to a node: nodes 1 to 8 hang from the root, 9 to 16 from
    // node 1.
    for (int i = 1; i < 2000; ++i) nodes.push_back(e.createNode("n" + std::to_string(i), nodes[(i - 1) / 8]));
    for (int i = 0; i < 200; ++i) nodes[static_cast<std::size_t>(i * 10)]->addComponent<Spinner>();
    auto* host = root->addComponent<Host>();
    // Waits range from 0.25 to 0.74 s in 50 lengths, 20 routines to each, so the timers do not all
    // fall due in the same frame.
    for (int i = 0; i < 1000; ++i) host->startRoutine(Waiter(0.25 + (i % 50) * 0.01));
    // The first frame is run untimed, which keeps its start-up work out of the measurement.
    e.step(1.0f / 60.0f);
    for (auto _ : state) e.step(1.0f / 60.0f);
    state.counters["routines"] = static_cast<double>(e.routines().activeCount());
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

std::filesystem::path benchDir() {
    auto dir = std::filesystem::temp_directory_path() / ("bubble-bench-" + std::to_string(std::random_device{}()));
    std::filesystem::create_directories(dir);
    return dir;
}

void BM_StoreCachedRead(benchmark::State& state) {
    engine::Log::setEcho(false);
    auto dir = benchDir();
    {
        // The inner scope destroys the store before its folder is removed.
        engine::PrefsStore s(dir / "prefs.db");
        for (int i = 0; i < 500; ++i) s.setInt("168DB_Key" + std::to_string(i), i);
        // Keys are built beforehand so that the loop times the lookup and not string building.
        std::vector<std::string> keys;
        for (int i = 0; i < 500; ++i) keys.push_back("168DB_Key" + std::to_string(i));
        std::size_t i = 0;
        for (auto _ : state) {
            benchmark::DoNotOptimize(s.getInt(keys[i], 0));
            i = (i + 1) % keys.size();
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCachedRead);

void BM_StoreCommittedWrite(benchmark::State& state) {
    engine::Log::setEcho(false);
    auto dir = benchDir();
    {
        engine::PrefsStore s(dir / "prefs.db");
        int i = 0;
        for (auto _ : state) {
            // The first 1,000 writes add keys and later ones overwrite them with a new value: i =
            // 1000 writes 1000 over the 0 under key 0.
            s.setInt("168DB_Key" + std::to_string(i % 1000), i);
            ++i;
        }
        state.SetItemsProcessed(state.iterations());
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_StoreCommittedWrite);

}  // namespace
