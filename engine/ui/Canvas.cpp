/*
 * Finds the canvas that a nested one draws with, and keeps a canvas in a camera mode on its
 * camera's plane. Placement runs on enabling and again in each late update, so the node follows a
 * moving camera.
 */
#include "engine/ui/Canvas.h"

#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

void Canvas::awake() { UiSystem::of(engine()); }

bool Canvas::isRoot() const {
    if (overrideSorting) return true;
    for (const Node* n = node().parent(); n; n = n->parent())
        if (n->getComponent<Canvas>()) return false;
    return true;
}

Canvas* Canvas::rootCanvas() {
    if (isRoot()) return this;
    for (Node* n = node().parent(); n; n = n->parent())
        if (auto* c = n->getComponent<Canvas>(); c && c->isRoot()) return c;
    return this;
}

Camera* Canvas::viewCamera() const {
    Camera* camera = worldCamera ? worldCamera->getComponent<Camera>() : nullptr;
    if (camera) return camera;
    return Camera::main();
}

void Canvas::placeOnCamera() {
    const bool onPlane = mode == Mode::Camera || (mode == Mode::Screen && screenSpaceCamera);
    if (!onPlane) return;
    // Unlike isRoot, this takes no account of overrideSorting: a canvas below another one is left
    // where it is.
    for (const Node* n = node().parent(); n; n = n->parent())
        if (n->getComponent<Canvas>()) return;  // drawn with the canvas above
    Camera* camera = viewCamera();
    if (!camera) return;
    const float unit = 1.0f / camera->pixelsPerUnit(UiSystem::of(engine()).screenSize());
    const Node& eye = camera->node();
    const Vec3 at = eye.position();
    // With the camera at z -10 and planeDistance 100 a camera-space canvas lands at 90; a screen
    // canvas keeps its own depth.
    const float z = mode == Mode::Camera ? at.z + planeDistance : node().position().z;
    node().setPosition({at.x, at.y, z});
    const float parentTurn = node().parent() ? node().parent()->rotation() : 0.0f;
    // The rotation set is local, so the parent's turn comes off: camera 30 and parent 10 give 20.
    node().setLocalRotation(eye.rotation() - parentTurn);
    node().setLocalScale({unit, unit, 1});
}

}  // namespace engine::ui
