/*
 * Runs a clock from play to stop and works out the dots from that clock at each draw, so no state
 * is kept per dot.
 */
#include "engine/anim/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void ParticleEffect::onEnable() {
    if (playOnAwake) play();
}

void ParticleEffect::play() {
    playing_ = true;
    time_ = 0;
}

void ParticleEffect::stop() {
    if (!playing_) return;
    // Cleared before the handlers run, so one of them may call play() and the restart holds.
    playing_ = false;
    onStopped.invoke();
}

void ParticleEffect::update(float dt) {
    if (!playing_) return;
    time_ += dt;
    // With a duration of 0 or less the effect runs until stop() is called.
    if (duration <= 0 || time_ + 1e-4f < duration) return;
    if (loop) {
        // Keeps the overshoot: 1.05 s into a 1 s effect becomes 0.05.
        time_ = std::fmod(time_, duration);
        return;
    }
    time_ = duration;
    stop();
}

void ParticleEffect::draw(Renderer& renderer, const Affine2& toScreen, float alpha) {
    if (!playing_ || count <= 0) return;
    const float t = duration > 0 ? std::clamp(time_ / duration, 0.0f, 1.0f) : 0.0f;
    Color c = color();
    c.a *= alpha * (1 - t);
    if (c.a <= 0) return;
    // Dots on a golden-angle spiral, flying outwards and fading.
    constexpr float golden = 2.39996323f;
    const float reach = spread * time_;
    for (int i = 0; i < count; ++i) {
        const float a = golden * static_cast<float>(i);
        // Spreads the dots between 0.55 and 0.955 of the reach: dot 1 gets 0.55 + 0.45 * 0.7 =
        // 0.865.
        const float r = reach * (0.55f + 0.45f * static_cast<float>((i * 7) % 10) / 10.0f);
        const Vec2 p{std::cos(a) * r, std::sin(a) * r};
        const float s = dotSize * (1 - 0.5f * t);
        renderer.drawSprite(Sprite::ofBubble(BubbleColor::None, BubbleKind::Air), toScreen, {p.x - s * 0.5f, p.y - s * 0.5f, s, s}, c);
    }
}

}  // namespace engine
