// A frame of the game loop with 500 tweens running, as a busy screen has them
// (breathing buttons, flying rewards, fades).
#include <benchmark/benchmark.h>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

namespace {

// Each tween or sequence loops -1 times, that is without end, so the load stays the same however
// many iterations the library runs; a finite tween would drop out and make later frames cheaper.
void BM_FrameWith500Tweens(benchmark::State& state) {
    engine::Log::setEcho(false);
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine eng(config);
    auto& tweens = engine::TweenSystem::of(eng);
    // The 500 nodes split evenly by index, 100 to a case. The default case chains two 0.4 s moves,
    // up to y 3 and back to 0, and loops the sequence, not the moves inside it.
    for (int i = 0; i < 500; ++i) {
        engine::Node* n = eng.createNode("N");
        switch (i % 5) {
            case 0: tweens.localMove(n, {1, 2, 0}, 0.7f).setLoops(-1, engine::LoopType::Yoyo); break;
            case 1: tweens.scale(n, 1.2f, 0.5f).setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Yoyo); break;
            case 2: tweens.localRotate(n, 360, 1.3f, engine::RotateMode::FastBeyond360).setLoops(-1); break;
            case 3: tweens.fade(n->addComponent<engine::Graphic>(), 0, 0.9f).setLoops(-1, engine::LoopType::Yoyo); break;
            default: {
                auto& seq = tweens.sequence();
                seq.append(tweens.localMoveY(n, 3, 0.4f).setEase(engine::Ease::OutBack));
                seq.append(tweens.localMoveY(n, 0, 0.4f).setEase(engine::Ease::OutBounce));
                seq.setLoops(-1);
            }
        }
    }
    // This untimed step keeps first-frame work out of the figures.
    eng.step(1.0f / 60.0f);
    for (auto _ : state) eng.step(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
}
BENCHMARK(BM_FrameWith500Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace
