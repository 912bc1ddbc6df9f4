/*
 * Turns pointer movement into movement of the node in three steps each frame: decide whether the
 * press may drag, add the converted movement to remainingTranslation, then move the node by a
 * share of that way. What is not used up stays for later frames, which gives the smoothing and the
 * glide.
 */
#include "map/ZeltLeanDragTranslate.h"

#include <algorithm>
#include <cmath>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UiSystem.h"

void ZeltLeanDragTranslate::awake() {
    // Only a scroll view whose content is this very node is taken, and limits set beforehand are
    // kept.
    for (engine::Node* n = node().parent(); n && !limits; n = n->parent())
        if (auto* scroll = n->getComponent<engine::ui::ScrollRect>(); scroll && scroll->content() == &node()) limits = scroll;
}

void ZeltLeanDragTranslate::update(float dt) {
    engine::Node& target = node();
    engine::InputSystem& input = engine::InputSystem::of(engine());
    engine::ui::UiSystem& ui = engine::ui::UiSystem::of(engine());
    const engine::Vec2 pointer = input.pointerPosition();
    if (input.pointerPressedThisFrame()) {
        engine::Node* hit = ignoreStartedOverGui ? ui.raycast(pointer) : nullptr;
        fingerDown_ = !hit || hit == &target || hit->isChildOf(&target);
        // Starting from the press point makes the first frame's movement zero instead of a jump
        // from the last drag.
        last_ = pointer;
    }
    // The release frame still counts as down, so its last movement is applied and the glide starts
    // a frame later.
    if (!input.pointerHeld() && !input.pointerReleasedThisFrame()) fingerDown_ = false;

    const engine::Vec3 start = target.localPosition();
    engine::Vec2 screenDelta{0, 0};
    if (fingerDown_) {
        screenDelta = pointer - last_;
        last_ = pointer;
    }
    engine::Vec3 moved = start;
    engine::Camera* camera = engine::Camera::main();
    if (screenDelta.x * screenDelta.x + screenDelta.y * screenDelta.y >= 1e-10f && camera) {
        // Screen pixels to world units, then to the parent's units.
        const float perUnit = camera->pixelsPerUnit(ui.screenSize());
        const engine::Vec3 scale = target.parent() ? target.parent()->lossyScale() : engine::Vec3{1, 1, 1};
        if (perUnit > 0 && scale.x != 0 && scale.y != 0) {
            // With 100 pixels per unit and a parent scale of 0.5, 30 pixels at sensitivity 1 move
            // the node 0.6 units.
            moved.x += screenDelta.x * sensitivity / perUnit / scale.x;
            moved.y += screenDelta.y * sensitivity / perUnit / scale.y;
        }
    }
    remainingTranslation = remainingTranslation + (moved - start);

    // The exponential makes the catching up independent of the frame rate: damping 10 over 0.1 s
    // covers about 63 percent of the way.
    const float factor = damping < 0 ? 1.0f : std::clamp(1.0f - std::exp(-damping * dt), 0.0f, 1.0f);
    engine::Vec3 next = remainingTranslation + (engine::Vec3{0, 0, 0} - remainingTranslation) * factor;
    target.setLocalPosition(start + remainingTranslation - next);
    // With 10 units left, a factor of 0.2 and inertia 0.5, the node moves 2 and keeps 9 instead of
    // 8, so it glides further.
    if (!fingerDown_ && inertia > 0 && damping > 0)
        next = next + (remainingTranslation - next) * std::clamp(inertia, 0.0f, 1.0f);
    remainingTranslation = next;

    if (engine::ui::ScrollRect* scroll = limits.get()) {
        // At a limit the way left towards it is dropped, so nothing glides into the wall.
        const engine::Vec3 wanted = target.localPosition();
        scroll->clampContent();
        const engine::Vec3 held = target.localPosition();
        // The axes are compared apart, so reaching a side limit leaves a vertical glide running.
        if (held.x != wanted.x) remainingTranslation.x = 0;
        if (held.y != wanted.y) remainingTranslation.y = 0;
    }
}
