#pragma once
// A sprite in the world (bubbles, board effects), size in world units.
#include "engine/render/DrawnGraphic.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public WorldGraphic {
public:
    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    Vec2 size{1, 1};
    bool flipX = false;
    bool flipY = false;

    void draw(Renderer& renderer, const Affine2& toScreen, float alpha) override;

private:
    Sprite sprite_;
};

}  // namespace engine
