#pragma once
#include "engine/physics/Collision.h"

namespace engine {

// Behaviours that want contact and trigger callbacks derive from this as well
// as from Component. Callbacks reach every such component on the collider's
// node and, when the collider hangs below its rigid body, on the body's node
// too, after the physics step that found them; as on the phone engine they
// reach disabled behaviours as well.
class CollisionListener {
public:
    virtual ~CollisionListener() = default;
    virtual void onCollisionEnter(const Collision& /*collision*/) {}
    virtual void onCollisionExit(const Collision& /*collision*/) {}
    virtual void onTriggerEnter(const Collision& /*other*/) {}
    virtual void onTriggerExit(const Collision& /*other*/) {}
};

}  // namespace engine
