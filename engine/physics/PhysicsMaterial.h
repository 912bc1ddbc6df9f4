#pragma once

namespace engine {

// Surface of a collider. Two touching colliders use the geometric mean of their
// frictions and the larger of their bouncinesses.
struct PhysicsMaterial {
    float friction = 0.4f;
    float bounciness = 0.0f;
    constexpr bool operator==(const PhysicsMaterial&) const = default;
};

}  // namespace engine
