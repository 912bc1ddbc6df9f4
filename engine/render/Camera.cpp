/*
 * Keeps the enabled cameras in one list shared by the whole process, where main() looks for one of
 * the running engine, and converts between world and screen. Both point conversions go through
 * worldToScreen, so they stay inverse to each other.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"

namespace engine {

namespace {
std::vector<Camera*>& enabledCameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
}  // namespace

void Camera::onEnable() { enabledCameras().push_back(this); }

void Camera::onDisable() {
    auto& list = enabledCameras();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

Camera* Camera::main() {
    Engine* running = Engine::tryGet();
    // Cameras stand in the order they were enabled; disabling and enabling one moves it to the
    // back.
    for (Camera* c : enabledCameras())
        if (&c->engine() == running) return c;
    return nullptr;
}

float Camera::pixelsPerUnit(Vec2 screenSize) const {
    return orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 1.0f;
}

Affine2 Camera::worldToScreen(Vec2 screenSize) const {
    const float ppu = pixelsPerUnit(screenSize);
    const Vec3 p = node().position();
    // Applied right to left: move the camera to the origin, undo its rotation, scale to pixels.
    const Affine2 view = Affine2::fromTransform({0, 0, 0}, -node().rotation(), {ppu, ppu, 1}) *
                         Affine2::translation(-p.x, -p.y);
    return Affine2::translation(screenSize.x * 0.5f, screenSize.y * 0.5f) * view;
}

Vec2 Camera::worldToScreenPoint(Vec3 world, Vec2 screenSize) const {
    return worldToScreen(screenSize).apply(world.xy());
}

Vec3 Camera::screenToWorldPoint(Vec2 screen, Vec2 screenSize) const {
    const Vec2 w = worldToScreen(screenSize).inverse().apply(screen);
    return {w.x, w.y, node().position().z};
}

}  // namespace engine
