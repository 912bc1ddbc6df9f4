#pragma once
// A straight line between two points in world space (the phone engine's
// two-point line renderer): start and end colours blended along it, a width,
// and the material's texture scales, kept as values for the rules that set them
// (this renderer draws a plain band).
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/DrawnGraphic.h"

namespace engine {

class LineRenderer : public WorldGraphic {
public:
    static constexpr int positionCount = 2;

    Color startColor{1, 1, 1, 1};
    Color endColor{1, 1, 1, 1};
    float width = 0.2f;

    Vec3 position(int index) const { return points_[static_cast<std::size_t>(index == 0 ? 0 : 1)]; }
    void setPosition(int index, Vec3 world) { points_[static_cast<std::size_t>(index == 0 ? 0 : 1)] = world; }
    // The material's texture scale by name ("_MainTex", "_Noise", ...); (1, 1) until set.
    Vec2 textureScale(std::string_view name) const;
    void setTextureScale(std::string_view name, Vec2 scale);
    float length() const { return distance(points_[0].xy(), points_[1].xy()); }

    void draw(Renderer& renderer, const Affine2& toScreen, float alpha) override;

private:
    std::array<Vec3, positionCount> points_{};
    std::vector<std::pair<std::string, Vec2>> textureScales_;
};

}  // namespace engine
