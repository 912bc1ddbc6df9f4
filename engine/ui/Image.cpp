#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Vec2 Image::preferredSize(float, bool) {
    if (sprite_.rect) return {sprite_.rect->w, sprite_.rect->h};
    if (auto* rs = RenderSystem::of(engine()))
        if (auto size = rs->renderer().spriteSize(sprite_)) return *size;
    return {0, 0};
}

void Image::setNativeSize() {
    const Vec2 size = preferredSize(0, true);
    if (size.x > 0 && size.y > 0) node().setSize(size);
}

void Image::draw(Renderer& renderer, const Affine2& toScreen, float alpha) {
    Color tint = color();
    tint.a *= alpha;
    if (tint.a <= 0) return;

    Rect local = localRect();
    if (preserveAspect && !sprite_.empty()) {
        if (auto native = renderer.spriteSize(sprite_); native && native->x > 0 && native->y > 0) {
            const float scale = std::min(local.w / native->x, local.h / native->y);
            const float w = native->x * scale, h = native->y * scale;
            local = {-w * 0.5f, -h * 0.5f, w, h};
        }
    }

    FillSpec fill;
    if (type == Type::Filled) {
        fill.method = fillMethod == FillMethod::Horizontal ? FillSpec::Method::Horizontal
                      : fillMethod == FillMethod::Vertical ? FillSpec::Method::Vertical
                                                           : FillSpec::Method::Radial360;
        fill.origin = fillOrigin;
        fill.amount = fillAmount_;
        fill.clockwise = fillClockwise;
        if (fillAmount_ <= 0) return;
    }

    TextEffects effects;
    collectEffects(node(), tint.a, effects);
    for (int i = 0; i < effects.passCount; ++i) {
        const auto& pass = effects.passes[static_cast<std::size_t>(i)];
        const Rect shifted{local.x + pass.offset.x, local.y + pass.offset.y, local.w, local.h};
        renderer.drawSprite(sprite_, toScreen, shifted, pass.color, fill);
    }
    renderer.drawSprite(sprite_, toScreen, local, tint, fill);
}

}  // namespace engine::ui
