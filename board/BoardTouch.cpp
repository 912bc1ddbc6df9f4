#include "board/BoardTouch.h"

#include "engine/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

engine::Vec2 BoardTouch::ScreenSize(engine::Engine& e) {
    if (auto* render = engine::RenderSystem::of(e)) return render->screenSize();
    return {static_cast<float>(e.platform().screenWidth), static_cast<float>(e.platform().screenHeight)};
}

engine::Node* BoardTouch::ObjectAt(engine::Engine& e, engine::Vec2 screen) {
    engine::Camera* cam = engine::Camera::main();
    engine::PhysicsWorld* physics = e.system<engine::PhysicsWorld>();
    if (!cam || !physics) return nullptr;
    const engine::Vec3 world = cam->screenToWorldPoint(screen, ScreenSize(e));
    engine::Collider* hit = physics->overlapPoint(world.xy());
    return hit ? &hit->node() : nullptr;
}
