#pragma once
// Pans the map's page with the finger: the node it sits on follows the
// pointer's screen movement, through the main camera, with optional smoothing
// (damping) and a glide after release (inertia). A press that starts over a
// widget outside the dragged node (the top bar, a panel) drags nothing.
//
// The page is held within its scroll view's limits when `limits` is set, so
// that the backdrop always covers the view.
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine::ui {
class ScrollRect;
}

class ZeltLeanDragTranslate : public engine::Component {
public:
    // Screen movement times this is the node's movement.
    float sensitivity = 1;
    // Below 0 the node follows at once; otherwise how fast it catches up (per second).
    float damping = -1;
    // 0..1: how much of the remaining way the node keeps gliding after release
    // (only with damping above 0).
    float inertia = 0;
    // Ignore a press that starts over a widget outside the dragged node.
    bool ignoreStartedOverGui = true;
    // The way still to go, in the node's parent's units.
    engine::Vec3 remainingTranslation{0, 0, 0};
    engine::Weak<engine::ui::ScrollRect> limits;

    void awake() override;
    void update(float dt) override;

private:
    bool fingerDown_ = false;
    engine::Vec2 last_{0, 0};
};

// Map components that carry no behaviour of their own.
class MapBtnClick : public engine::Component {};
class MapClickState : public engine::Component {};
class MapList : public engine::Component {};
class fengcheBtn : public engine::Component {};
