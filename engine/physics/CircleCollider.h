#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A circle; its radius grows with the larger of the node's x and y scales.
class CircleCollider final : public Collider {
public:
    CircleCollider() : Collider(Shape::Circle) {}
    explicit CircleCollider(float radius) : Collider(Shape::Circle) { radius_ = radius; }
    float radius() const { return radius_; }
    void setRadius(float radius) {
        if (radius_ == radius) return;
        radius_ = radius;
        reshape();
    }
};

}  // namespace engine
