#pragma once
// A 2D affine transform: local drawing space to the screen, for widgets,
// sprites and hit tests alike.
#include <cmath>
#include <numbers>

#include "engine/Math.h"

namespace engine {

struct Affine2 {
    // | a c tx |
    // | b d ty |
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(float x, float y) { return {1, 0, 0, 1, x, y}; }
    static Affine2 scaling(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Translation, then rotation about z (degrees), then scale: how a node sits in its parent.
    static Affine2 fromTransform(Vec3 position, float degrees, Vec3 scale) {
        if (degrees == 0) return {scale.x, 0, 0, scale.y, position.x, position.y};
        const float rad = degrees * std::numbers::pi_v<float> / 180.0f;
        const float co = std::cos(rad), si = std::sin(rad);
        return {co * scale.x, si * scale.x, -si * scale.y, co * scale.y, position.x, position.y};
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float determinant() const { return a * d - b * c; }
    bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
    Affine2 inverse() const {
        const float det = determinant();
        if (std::fabs(det) <= 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

// An axis-aligned rectangle (x, y is the lower-left corner, y up).
struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr bool operator==(const Rect&) const = default;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    bool empty() const { return w <= 0 || h <= 0; }
    Rect intersect(const Rect& o) const {
        const float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
        const float x1 = std::fmin(x + w, o.x + o.w), y1 = std::fmin(y + h, o.y + o.h);
        return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
    }
};

}  // namespace engine
