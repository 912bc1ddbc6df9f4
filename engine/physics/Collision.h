#pragma once
// What a behaviour is told about a contact or a trigger overlap.
#include "engine/Math.h"
#include "engine/Object.h"

namespace engine {

class Collider;
class Node;
class RigidBody;

struct ContactPoint {
    Vec2 point;   // world units
    Vec2 normal;  // from the other collider towards this one
};

struct Collision {
    // The other side. On an exit caused by destroying the other side these read
    // null; its layer is still given.
    Collider* collider = nullptr;
    Node* node = nullptr;
    RigidBody* rigidBody = nullptr;
    int layer = 0;
    // This side.
    Collider* otherCollider = nullptr;
    // Contact points of a solid contact's enter (none for triggers and exits).
    int contactCount = 0;
    ContactPoint contacts[2];
    // The other body's velocity minus this one's, world units per second, at the touch.
    Vec2 relativeVelocity;
};

}  // namespace engine
