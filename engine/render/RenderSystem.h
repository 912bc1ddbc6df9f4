#pragma once
// Draws the scene once a frame: world renderers through the main camera, then
// the canvases, into the window or the headless off-screen surface.
#include <filesystem>
#include <memory>

#include "engine/Engine.h"
#include "engine/render/Renderer.h"
#include "engine/render/SceneWalker.h"

namespace engine {

class Resources;

// The off-screen RGB888 surface of the given logical size (the headless twin of
// the window's backend). Returns null, with a logged error, when SDL fails.
std::shared_ptr<Renderer> createOffscreenRenderer(const Resources& resources, int width, int height);

class RenderSystem : public EngineSystem {
public:
    explicit RenderSystem(std::shared_ptr<Renderer> renderer);

    // The engine's render system, or null when nothing draws (most tests).
    static RenderSystem* of(Engine& engine) { return engine.system<RenderSystem>(); }
    // Adds drawing through the renderer (or returns the one already there).
    static RenderSystem& install(Engine& engine, std::shared_ptr<Renderer> renderer);
    // Adds drawing to an off-screen surface of the platform's screen size.
    static RenderSystem* installHeadless(Engine& engine);

    void render(Engine& engine) override;
    // What the old scene showed is let go before the new one is built; the new
    // scene is drawn whole.
    void beforeSceneUnload(Engine& engine) override;
    void afterSceneLoad(Engine& engine) override;
    // Lays out and draws one frame now, outside the frame loop.
    void drawFrame(Engine& engine);
    bool saveScreenshot(const std::filesystem::path& file);

    Renderer& renderer() { return *renderer_; }
    Vec2 screenSize() const { return renderer_->logicalSize(); }
    const SceneWalker& walker() const { return walker_; }
    std::uint64_t framesDrawn() const { return frames_; }

    // The colour behind everything when no camera clears the screen.
    Color background{0.08f, 0.10f, 0.18f, 1};

private:
    std::shared_ptr<Renderer> renderer_;
    SceneWalker walker_;
    std::uint64_t frames_ = 0;
};

}  // namespace engine
