/*
 * Turns the scene into pixels once a frame. The walker first flattens the node tree into a sorted
 * list of steps, then those steps are played into the renderer between beginFrame and endFrame.
 * The scene hooks only pass on to the renderer, which frees what the old scene used and then
 * redraws the new one whole.
 */
#include "engine/render/RenderSystem.h"

#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "engine/ui/ImmediateGui.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RenderSystem::RenderSystem(std::shared_ptr<Renderer> renderer) : renderer_(std::move(renderer)) {}

RenderSystem& RenderSystem::install(Engine& engine, std::shared_ptr<Renderer> renderer) {
    // An engine keeps its first render system: a renderer passed in a second call is dropped
    // unused.
    if (auto* existing = of(engine)) return *existing;
    return engine.addSystem<RenderSystem>(std::move(renderer));
}

RenderSystem* RenderSystem::installHeadless(Engine& engine) {
    if (auto* existing = of(engine)) return existing;
    auto renderer = createOffscreenRenderer(engine.resources(), engine.platform().screenWidth,
                                            engine.platform().screenHeight);
    if (!renderer) return nullptr;
    return &install(engine, std::move(renderer));
}

void RenderSystem::render(Engine& engine) { drawFrame(engine); }

void RenderSystem::beforeSceneUnload(Engine&) { renderer_->releaseSceneResources(); }

void RenderSystem::afterSceneLoad(Engine&) { renderer_->invalidate(); }

void RenderSystem::drawFrame(Engine& engine) {
    // Layout runs before the walk because the walker copies node positions and sizes into screen
    // transforms.
    if (auto* ui = engine.system<ui::UiSystem>()) ui->updateLayout();
    const Vec2 screen = renderer_->logicalSize();
    Camera* camera = Camera::main();
    Affine2 view;
    if (camera) view = camera->worldToScreen(screen);
    walker_.collect(engine, screen, camera ? &view : nullptr);

    Renderer& r = *renderer_;
    r.beginFrame(camera ? camera->backgroundColor : background);
    int clip = -1;
    for (const DrawStep& step : walker_.order()) {
        if (!step.isBatch) {
            // World renderers draw unclipped, so a clip left by the batch before is lifted first.
            if (clip != -1) {
                r.setClip(nullptr);
                clip = -1;
            }
            const WorldEntry& e = walker_.world()[step.index];
            e.graphic->draw(r, view * e.toWorld, 1.0f);
            continue;
        }
        const CanvasBatch& b = walker_.batches()[step.index];
        for (std::uint32_t i = b.begin; i < b.end; ++i) {
            const WidgetEntry& w = walker_.widgets()[i];
            // Neighbouring widgets with the same clip index share one setClip call.
            if (w.clip != clip) {
                clip = w.clip;
                r.setClip(clip >= 0 ? &walker_.clips()[static_cast<std::size_t>(clip)] : nullptr);
            }
            w.graphic->draw(r, w.toScreen, w.alpha);
        }
    }
    // The immediate GUI comes last, over everything, and must not inherit the last mask.
    if (clip != -1) r.setClip(nullptr);
    if (const auto* gui = engine.system<ui::ImmediateGui>()) gui->draw(r);
    r.endFrame();
    ++frames_;
}

bool RenderSystem::saveScreenshot(const std::filesystem::path& file) {
    if (!renderer_->savePng(file)) {
        Log::error("Render: could not write the screenshot \"", file.string(), "\"");
        return false;
    }
    return true;
}

}  // namespace engine
