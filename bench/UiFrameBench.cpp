// A headless frame of a busy screen: 2,000 UI nodes (panels, icons, drawn
// bubbles and short texts) laid out, walked, sorted and drawn to the
// off-screen surface at the portrait logical size.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Text.h"

namespace {

using namespace engine;

constexpr int kPanels = 40;
constexpr int kPerPanel = 49;  // with the panels and the canvas: 2,001 nodes

// The three benchmarks below share this tree. The background is created before the panels, so it
// is the canvas's child 0 and the panels follow from child 1; the tween benchmark counts on that
// order when it skips the background.
void buildScreen(Engine& e) {
    Node* root = e.createNode("Canvas");
    root->addComponent<ui::Canvas>();
    Node* bg = e.createNode("Background", root);
    bg->setSize({1080, 1920});
    bg->addComponent<ui::Image>()->setColor({0.1f, 0.15f, 0.3f, 1});
    for (int p = 0; p < kPanels; ++p) {
        Node* panel = e.createNode("Panel", root);
        panel->setSize({250, 180});
        // Four columns, 270 apart, stand at x -405, -135, 135 and 405. Ten rows, 190 apart, run
        // from y 860 down to 860 - 9 * 190 = -850. With panels of 250 x 180 this leaves gaps of 20
        // and 10, so no panel overlaps another.
        panel->setLocalPosition({-405.0f + static_cast<float>(p % 4) * 270, 860.0f - static_cast<float>(p / 4) * 190, 0});
        panel->addComponent<ui::Image>()->setColor({0.05f, 0.08f, 0.18f, 0.8f});
        auto* grid = panel->addComponent<ui::GridLayoutGroup>();
        grid->cellSize = {34, 24};
        grid->constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
        grid->constraintCount = 7;
        // The 48 items fill six grid rows of seven and a last one of six. Each of the four kinds
        // below comes up 12 times in a panel.
        for (int i = 0; i < kPerPanel - 1; ++i) {
            Node* item = e.createNode("Item", panel);
            switch (i % 4) {
                // The colour number stays within 1 to 5: item 0 gets 1, item 4 gets 5 and item 8
                // gets 4.
                case 0: item->addComponent<ui::Image>()->setSprite(Sprite::ofBubble(static_cast<BubbleColor>(1 + i % 5))); break;
                case 1: item->addComponent<ui::Image>()->setSprite(Sprite::file("Img/Bench/icon")); break;
                case 2: {
                    auto* t = item->addComponent<ui::Text>();
                    // The number differs from item to item, so the texts in a panel are not one
                    // string drawn 12 times.
                    t->setText(std::to_string(i * 7));
                    t->setFontSize(18);
                    t->setAlignment(TextAnchor::MiddleCenter);
                    break;
                }
                default: item->addComponent<ui::Image>()->setColor({1, 0.8f, 0.2f, 1}); break;
            }
        }
    }
}

void BM_UiFrame2000Nodes(benchmark::State& state) {
    Log::setEchoLevel(LogKind::Error);
    EngineConfig config;
    config.headless = true;
    Engine e(config);
    RenderSystem* render = RenderSystem::installHeadless(e);
    // Without a renderer there is nothing to measure; the benchmark is marked as skipped and
    // returns before its timed loop.
    if (!render) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    buildScreen(e);
    e.runFrames(3);  // textures, texts and layout settle
    for (auto _ : state) e.step(1.0f / 60.0f);
    state.counters["nodes"] = static_cast<double>(render->walker().nodesVisited());
    state.counters["draws"] = static_cast<double>(render->renderer().stats().sprites + render->renderer().stats().texts);
}
BENCHMARK(BM_UiFrame2000Nodes)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The same frame turned into pixels as well, as a screenshot does (software
// blending of the whole portrait screen, without the PNG encoding).
void BM_UiFrame2000NodesRasterised(benchmark::State& state) {
    Log::setEchoLevel(LogKind::Error);
    EngineConfig config;
    config.headless = true;
    Engine e(config);
    RenderSystem* render = RenderSystem::installHeadless(e);
    if (!render) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    buildScreen(e);
    e.runFrames(3);
    for (auto _ : state) {
        e.step(1.0f / 60.0f);
        // The captured picture is not used otherwise, so this keeps the compiler from dropping the
        // work that makes it.
        benchmark::DoNotOptimize(render->renderer().capture());
    }
}
BENCHMARK(BM_UiFrame2000NodesRasterised)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// The busy screen with 500 tweens running on its widgets (breathing, fading,
// sliding), as the game has them on a full map or shop screen.
void BM_UiFrame2000NodesWith500Tweens(benchmark::State& state) {
    Log::setEchoLevel(LogKind::Error);
    EngineConfig config;
    config.headless = true;
    Engine e(config);
    auto& tweens = TweenSystem::of(e);
    RenderSystem* render = RenderSystem::installHeadless(e);
    if (!render) {
        state.SkipWithError("no off-screen renderer");
        return;
    }
    buildScreen(e);
    int made = 0;
    // The first root is taken to be the canvas, so buildScreen's canvas must be the first root
    // node in this engine.
    Node* canvas = e.roots().front();
    for (std::size_t p = 1; p < canvas->childCount() && made < 500; ++p) {
        Node* panel = canvas->child(p);
        // Every fourth panel also moves 20 units up and back, which carries all its items along.
        if (made < 500 && p % 4 == 0) {
            tweens.localMoveY(panel, panel->localPosition().y + 20, 0.8f).setLoops(-1, LoopType::Yoyo);
            ++made;
        }
        for (std::size_t i = 0; i < panel->childCount() && made < 500; ++i) {
            Node* item = panel->child(i);
            // Even items breathe and odd ones fade. When every odd item yields a Graphic, a panel
            // takes 48 tweens: the first ten panels give 480 plus two panel moves (p = 4 and 8),
            // and 18 items of the eleventh complete the 500. An item without a Graphic is passed
            // over and not counted.
            if (i % 2 == 0) tweens.scale(item, 1.1f, 0.6f).setEase(Ease::InOutSine).setLoops(-1, LoopType::Yoyo);
            else if (auto* g = item->getComponent<Graphic>()) tweens.fade(g, 0.3f, 0.9f).setLoops(-1, LoopType::Yoyo);
            else continue;
            ++made;
        }
    }
    e.runFrames(3);
    for (auto _ : state) e.step(1.0f / 60.0f);
    state.counters["tweens"] = static_cast<double>(tweens.activeCount());
    state.counters["nodes"] = static_cast<double>(render->walker().nodesVisited());
}
BENCHMARK(BM_UiFrame2000NodesWith500Tweens)->Unit(benchmark::kMillisecond);

}  // namespace
