/*
 * Sways its node around a remembered rest pose with fading sine waves. Each lateUpdate computes
 * the offset afresh from that pose, so errors do not add up, and stop restores it.
 */
#include "engine/anim/CameraShake.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void CameraShake::shake(Vec2 amplitude, float rotation, float distance, float speed, float decay, int shakes) {
    // A shake restarted midway keeps the first rest pose; reading it again would make the
    // displaced position the new rest.
    if (!shaking_) {
        rest_ = node().localPosition();
        restRotation_ = node().localRotation();
    }
    shaking_ = true;
    amplitude_ = amplitude;
    rotation_ = rotation;
    distance_ = distance;
    speed_ = speed > 0 ? speed : 1;
    decay_ = std::clamp(decay, 0.0f, 1.0f);
    shakes_ = std::max(1, shakes);
    time_ = 0;
}

float CameraShake::duration() const {
    return shaking_ ? 2 * std::numbers::pi_v<float> / speed_ * static_cast<float>(shakes_) : 0.0f;
}

void CameraShake::stop() {
    if (!shaking_) return;
    shaking_ = false;
    node().setLocalPosition(rest_);
    node().setLocalRotation(restRotation_);
}

void CameraShake::onDisable() { stop(); }

void CameraShake::lateUpdate(float dt) {
    if (!shaking_) return;
    time_ += dt;
    const float period = 2 * std::numbers::pi_v<float> / speed_;
    if (time_ >= period * static_cast<float>(shakes_)) {
        stop();
        return;
    }
    const int index = static_cast<int>(time_ / period);
    // With a decay of 0.5 successive swings have strength 1, 0.5 and 0.25. The last one also fades
    // linearly to zero, so stop causes no visible jump.
    float strength = std::pow(1 - decay_, static_cast<float>(index));
    if (index == shakes_ - 1) strength *= 1 - std::fmod(time_, period) / period;
    const float phase = speed_ * time_;
    node().setLocalPosition(rest_ + Vec3{amplitude_.x * std::sin(phase) * strength,
                                         amplitude_.y * std::sin(phase * 2) * strength, 0});
    node().setLocalRotation(restRotation_ + rotation_ * std::sin(phase) * strength);
}

}  // namespace engine
