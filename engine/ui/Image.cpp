/*
 * Draws a sprite into the node's rectangle: whole, partly filled, or cut into nine pieces that
 * keep the corners in shape. Tint, rectangle and fill are settled first; the same drawing then
 * runs once for each effect pass and last for the picture, which so lies on top. Slicing needs the
 * picture's size from the renderer and falls back to one stretched sprite without it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Shadow.h"

namespace engine::ui {

void Image::setFillAmount(float amount) { fillAmount_ = std::clamp(amount, 0.0f, 1.0f); }

Vec2 Image::preferredSize(float, bool) {
    // A sprite with a rect knows its size without the renderer. When neither source has one the
    // result is zero, which setNativeSize does not apply.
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
            // The smaller ratio fits both sides: a 200 by 100 picture in a 100 by 100 rectangle
            // gets scale 0.5 and becomes 100 by 50, centred on the node's origin.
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
        // An empty fill draws nothing at all, effect passes included.
        if (fillAmount_ <= 0) return;
    }

    const bool sliced = type == Type::Sliced && !sprite_.empty();
    auto drawAt = [&](const Rect& where, Color c) {
        if (sliced)
            drawSliced(renderer, toScreen, where, c);
        else
            renderer.drawSprite(sprite_, toScreen, where, c, fill);
    };
    TextEffects effects;
    collectEffects(node(), tint.a, effects);
    for (int i = 0; i < effects.passCount; ++i) {
        const auto& pass = effects.passes[static_cast<std::size_t>(i)];
        // Passes go through the same drawAt as the picture, so a shifted copy has the same fill or
        // slicing.
        drawAt({local.x + pass.offset.x, local.y + pass.offset.y, local.w, local.h}, pass.color);
    }
    drawAt(local, tint);
}

void Image::drawSliced(Renderer& renderer, const Affine2& toScreen, const Rect& local, Color tint) {
    const std::optional<Vec2> native = renderer.spriteSize(sprite_);
    if (!native || native->x <= 0 || native->y <= 0) {
        // A missing picture has no margins to keep: its placeholder fills the rectangle.
        renderer.drawSprite(sprite_, toScreen, local, tint);
        return;
    }
    const Rect base = sprite_.rect.value_or(Rect{0, 0, native->x, native->y});
    // Margins never overlap, in the picture or on the screen: a frame smaller
    // than its corners shrinks them evenly rather than folding them over.
    auto fit = [](float a, float b, float room) {
        a = std::max(a, 0.0f);
        b = std::max(b, 0.0f);
        // Margins 30 and 10 in a room of 20 get scale 0.5 and become 15 and 5; in a room of 40 or
        // more they stay as they are.
        const float scale = a + b > room && a + b > 0 ? room / (a + b) : 1.0f;
        return std::pair{a * scale, b * scale};
    };
    const auto [srcL, srcR] = fit(border.left, border.right, base.w);
    const auto [srcB, srcT] = fit(border.bottom, border.top, base.h);
    // Screen margins start from the fitted picture margins, so a corner keeps one local unit per
    // picture pixel until the rectangle is too small for it.
    const auto [dstL, dstR] = fit(srcL, srcR, std::fabs(local.w));
    const auto [dstB, dstT] = fit(srcB, srcT, std::fabs(local.h));
    // Four cut lines bound three columns, and likewise three rows; entry i here matches entry i of
    // the destination arrays.
    const float srcX[4] = {base.x, base.x + srcL, base.x + base.w - srcR, base.x + base.w};
    const float srcY[4] = {base.y, base.y + srcB, base.y + base.h - srcT, base.y + base.h};
    float dstX[4] = {local.x, local.x + dstL, local.x + local.w - dstR, local.x + local.w};
    float dstY[4] = {local.y, local.y + dstB, local.y + local.h - dstT, local.y + local.h};
    // Upright, the pieces meet on whole output pixels: a piece drawn at its
    // picture's own size is placed on a whole pixel, and a neighbour that
    // stopped half a pixel short would leave a seam.
    const Affine2 out = renderer.outputTransform() * toScreen;
    // Holds when there is no turn or skew, as rounding each axis alone needs; a and d must not be
    // zero because they divide below.
    if (std::fabs(out.b) < 1e-6f && std::fabs(out.c) < 1e-6f && std::fabs(out.a) > 1e-6f && std::fabs(out.d) > 1e-6f)
        for (int i = 0; i < 4; ++i) {
            // To output pixels, rounded, and back: with a scale of 2 and no shift, 10.3 becomes
            // 20.6, then 21, then 10.5. Neighbouring pieces share the rounded line, so they meet
            // exactly.
            dstX[i] = (std::round(out.a * dstX[i] + out.tx) - out.tx) / out.a;
            dstY[i] = (std::round(out.d * dstY[i] + out.ty) - out.ty) / out.d;
        }
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            const float sw = srcX[col + 1] - srcX[col], sh = srcY[row + 1] - srcY[row];
            const float dw = dstX[col + 1] - dstX[col], dh = dstY[row + 1] - dstY[row];
            // A zero margin leaves an empty row or column; with no borders at all just the centre
            // piece is drawn.
            if (sw <= 0 || sh <= 0 || dw == 0 || dh == 0) continue;
            // A copy, so that cutting out the piece leaves the image's own sprite untouched.
            Sprite piece = sprite_;
            piece.rect = Rect{srcX[col], srcY[row], sw, sh};
            renderer.drawSprite(piece, toScreen, {dstX[col], dstY[row], dw, dh}, tint);
        }
}

}  // namespace engine::ui
