// One physics step with 300 bubbles falling into a walled bucket.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"

namespace {

// Fills a walled space with 300 circle bodies and times the physics world's fixed step alone,
// called directly and not through the engine's frame. Start places are kept beside the nodes under
// the same index, so the pile can be lifted back at intervals with the clock paused.
void BM_PhysicsStep300FallingCircles(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine eng(config);
    auto& world = engine::PhysicsWorld::of(eng);
    for (auto [x, y, w, h] : {std::array<float, 4>{0, -1, 12, 1}, {-6, 5, 1, 12}, {6, 5, 1, 12}}) {
        engine::Node* wall = eng.createNode("Wall");
        wall->setLocalPosition({x, y, 0});
        wall->addComponent<engine::BoxCollider>(engine::Vec2{w, h});
    }
    std::vector<engine::Node*> balls;
    std::vector<engine::Vec3> starts;
    for (int i = 0; i < 300; ++i) {
        engine::Node* n = eng.createNode("Bubble");
        // Fifteen to a row, 20 rows: i = 31 is column 1, row 2, at x = -5 + 0.64 = -4.36 and y = 2
        // + 1.2 = 3.2. The spacing of 0.64 and 0.6 keeps circles of radius 0.3 from starting out
        // overlapped.
        const engine::Vec3 at{-5.0f + 0.64f * static_cast<float>(i % 15), 2.0f + 0.6f * static_cast<float>(i / 15), -8};
        n->setLocalPosition(at);
        n->setLayer(9);
        auto* rb = n->addComponent<engine::RigidBody>();
        rb->setGravityScale(11);
        rb->setMass(0.5f);
        rb->setLinearDrag(0.3f);
        n->addComponent<engine::CircleCollider>(0.3f);
        balls.push_back(n);
        starts.push_back(at);
    }
    const float dt = eng.fixedDeltaTime();
    int steps = 0;
    for (auto _ : state) {
        // Start again before the pile settles and falls asleep, so every step is a busy one.
        if (++steps % 60 == 0) {
            state.PauseTiming();
            for (std::size_t i = 0; i < balls.size(); ++i) {
                balls[i]->setPosition(starts[i]);
                // Without this the bubbles would carry their falling speed into the new start.
                balls[i]->getComponent<engine::RigidBody>()->setVelocity({0, 0});
            }
            state.ResumeTiming();
        }
        world.fixedStep(eng, dt);
    }
    state.counters["bodies"] = static_cast<double>(world.bodyCount());
}
BENCHMARK(BM_PhysicsStep300FallingCircles)->Unit(benchmark::kMicrosecond);

}  // namespace
