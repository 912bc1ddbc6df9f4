/*
 * Colours a text mesh by height in two passes: the first finds the lowest and highest vertex, the
 * second turns each vertex's height into a fraction and blends the two colours for it.
 */
#include "presentation/localisation/Gradient.h"

#include <algorithm>

namespace {
std::uint8_t channel(std::uint8_t bottom, std::uint8_t top, float t) {
    const float v = static_cast<float>(bottom) + (static_cast<float>(top) - static_cast<float>(bottom)) * t;
    // The cast drops the fraction: from 0 to 255 at t = 0.5 the blend is 127.5 and the channel
    // becomes 127.
    return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 255.0f));
}
}  // namespace

Color32 Gradient::ColorAt(float t) const {
    t = std::clamp(t, 0.0f, 1.0f);
    return {channel(bottomColor.r, topColor.r, t), channel(bottomColor.g, topColor.g, t),
            channel(bottomColor.b, topColor.b, t), channel(bottomColor.a, topColor.a, t)};
}

void Gradient::ModifyMesh(std::vector<Vertex>& vertices) const {
    // A disabled effect leaves the vertex colours alone, and an empty mesh has no front() to read.
    if (!enabled() || vertices.empty()) return;
    float lowest = vertices.front().position.y, highest = lowest;
    for (const Vertex& v : vertices) {
        lowest = std::min(lowest, v.position.y);
        highest = std::max(highest, v.position.y);
    }
    const float height = highest - lowest;
    for (Vertex& v : vertices) {
        // A flat mesh (one row of vertices) has no height to spread over: it takes the bottom colour.
        const float t = height > 0 ? (v.position.y - lowest) / height : 0.0f;
        v.color = ColorAt(t);
    }
}
