#pragma once
#include "engine/Math.h"

namespace engine {

class Collider;
class Node;

// The first collider met by a ray test; empty when it met nothing.
struct RayHit {
    Collider* collider = nullptr;
    Node* node = nullptr;
    Vec2 point;           // world units
    Vec2 normal;          // of the surface hit
    float distance = 0;   // world units from the origin
    float fraction = 0;   // of the tested length
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
