// Falls on the game scene: 300 bubbles that no longer hang from the top row
// leave the grid at once and drop towards the four buckets. Measured: the
// frame's work of letting them fall, and one physics step while all 300 are
// in the air.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchGameScene.h"
#include "board/BubbleObj.h"
#include "board/rules/LevelLayers.h"
#include "board/RemoveController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

constexpr int kFalling = 300;

// Rows 1 down, nothing in row 0: every bubble is loose.
LevelLayers looseBoard() {
    return bench::fullBoard([placed = 0](int r, int c, std::uint32_t) mutable -> const char* {
        if (r == 0 || placed == kFalling) return nullptr;
        ++placed;
        return bench::kColours[(r + c) % 5];
    });
}

// The scene with a fresh loose board each time, whatever still fell from the last one gone.
struct FallScene : bench::BenchGameScene {
    bool layOut() {
        engine::Node* falling = board().FallParent.get();
        for (std::size_t i = 0; i < falling->childCount(); ++i) e->destroy(falling->child(i));
        return BenchGameScene::layOut(looseBoard()) && board().board().bubbleCount() == kFalling;
    }
};

void BM_FallBubbleLetsThreeHundredGo(benchmark::State& state) {
    FallScene scene;
    if (!scene.ok) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        if (!scene.layOut()) {
            state.SkipWithError("the loose board did not come up");
            return;
        }
        state.ResumeTiming();
        RemoveController::Instance->FallBubble(true);
    }
}
BENCHMARK(BM_FallBubbleLetsThreeHundredGo)->Unit(benchmark::kMicrosecond);

// All 300 in the air: they are put back at their cells before any reaches a bucket.
void BM_PhysicsStepThreeHundredFalling(benchmark::State& state) {
    FallScene scene;
    if (!scene.ok || !scene.layOut()) {
        state.SkipWithError("the game scene did not come up");
        return;
    }
    RemoveController::Instance->FallBubble(true);
    engine::Node* falling = scene.board().FallParent.get();
    std::vector<engine::Weak<engine::Node>> bubbles;
    std::vector<engine::Vec3> starts;
    for (std::size_t i = 0; i < falling->childCount(); ++i) {
        bubbles.emplace_back(falling->child(i));
        starts.push_back(falling->child(i)->position());
    }
    if (bubbles.size() != static_cast<std::size_t>(kFalling)) {
        state.SkipWithError("not every bubble fell");
        return;
    }
    engine::PhysicsWorld& world = engine::PhysicsWorld::of(*scene.e);
    const float dt = scene.e->fixedDeltaTime();
    int steps = 0;
    for (auto _ : state) {
        if (++steps % 8 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < bubbles.size(); ++i) {
                engine::Node* n = bubbles[i].get();
                if (!n) continue;
                n->setPosition(starts[i]);
                n->getComponent<engine::RigidBody>()->setVelocity({0, 0});
            }
            state.ResumeTiming();
        }
        world.fixedStep(*scene.e, dt);
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
    state.counters["falling"] = static_cast<double>(falling->childCount());
}

BENCHMARK(BM_PhysicsStepThreeHundredFalling)->Unit(benchmark::kMicrosecond);

}  // namespace
