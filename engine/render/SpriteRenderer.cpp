/*
 * Draws one sprite centred on its node, skipping it when it is empty or fully transparent.
 */
#include "engine/render/SpriteRenderer.h"

namespace engine {

void SpriteRenderer::draw(Renderer& renderer, const Affine2& toScreen, float alpha) {
    if (sprite_.empty()) return;
    Color tint = color();
    tint.a *= alpha;
    if (tint.a <= 0) return;
    // Scaling on the right mirrors the sprite about its own centre.
    const Affine2 m = (flipX || flipY) ? toScreen * Affine2::scaling(flipX ? -1.0f : 1.0f, flipY ? -1.0f : 1.0f) : toScreen;
    renderer.drawSprite(sprite_, m, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, tint);
}

}  // namespace engine
