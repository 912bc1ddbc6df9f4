#include "engine/render/LineRenderer.h"

#include <cmath>
#include <numbers>

#include "engine/Node.h"

namespace engine {

Vec2 LineRenderer::textureScale(std::string_view name) const {
    for (const auto& [n, s] : textureScales_)
        if (n == name) return s;
    return {1, 1};
}

void LineRenderer::setTextureScale(std::string_view name, Vec2 scale) {
    for (auto& [n, s] : textureScales_)
        if (n == name) {
            s = scale;
            return;
        }
    textureScales_.emplace_back(std::string(name), scale);
}

void LineRenderer::draw(Renderer& renderer, const Affine2& toScreen, float alpha) {
    // The points are in the world: bring them into the node's own space, which
    // toScreen maps to the screen.
    const Vec2 p0 = node().inverseTransformPoint(points_[0]).xy();
    const Vec2 p1 = node().inverseTransformPoint(points_[1]).xy();
    const float len = distance(p0, p1);
    if (len <= 1e-6f || width <= 0) return;
    const float degrees = std::atan2(p1.y - p0.y, p1.x - p0.x) * 180.0f / std::numbers::pi_v<float>;
    const Affine2 along = toScreen * Affine2::fromTransform({p0.x, p0.y, 0}, degrees, {1, 1, 1});
    // The colour runs from start to end in a few bands.
    constexpr int bands = 8;
    const float step = len / bands;
    for (int i = 0; i < bands; ++i) {
        const float t = (static_cast<float>(i) + 0.5f) / bands;
        Color c{startColor.r + (endColor.r - startColor.r) * t, startColor.g + (endColor.g - startColor.g) * t,
                startColor.b + (endColor.b - startColor.b) * t, startColor.a + (endColor.a - startColor.a) * t};
        c.a *= alpha * color().a;
        if (c.a <= 0) continue;
        renderer.fillRect(along, {step * static_cast<float>(i), -width * 0.5f, step, width}, c);
    }
}

}  // namespace engine
