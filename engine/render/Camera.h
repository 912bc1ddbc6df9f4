#pragma once
// An orthographic camera: sees orthographicSize world units above and below
// its node's position, over the whole portrait screen.
#include "engine/Node.h"
#include "engine/render/Affine2.h"

namespace engine {

class Camera : public Component {
public:
    float orthographicSize = 5;
    Color backgroundColor{0.10f, 0.14f, 0.25f, 1};

    void onEnable() override;
    void onDisable() override;

    // The first enabled camera of the running engine, or null.
    static Camera* main();

    // Logical pixels per world unit on a screen of this height.
    float pixelsPerUnit(Vec2 screenSize) const;
    Affine2 worldToScreen(Vec2 screenSize) const;
    Vec2 worldToScreenPoint(Vec3 world, Vec2 screenSize) const;
    // z of the result is the camera's own z.
    Vec3 screenToWorldPoint(Vec2 screen, Vec2 screenSize) const;
};

}  // namespace engine
