#include "board/BoardTouch.h"

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

// Asks the render system for the screen size and, without one, falls back to the platform's width
// and height.
engine::Vec2 BoardTouch::ScreenSize(engine::Engine& e) {
    if (auto* render = engine::RenderSystem::of(e)) return render->screenSize();
    return {static_cast<float>(e.platform().screenWidth), static_cast<float>(e.platform().screenHeight)};
}
