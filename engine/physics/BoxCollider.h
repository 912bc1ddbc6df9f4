/*
 * Gives a collider a box shape and size; setting a different size rebuilds the shape if it already
 * exists in the world.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

// A rectangle, turned with its node.
class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    explicit BoxCollider(Vec2 size) : Collider(Shape::Box) { size_ = size; }
    Vec2 size() const { return size_; }
    void setSize(Vec2 size) {
        if (size_ == size) return;
        size_ = size;
        reshape();
    }
};

}  // namespace engine
