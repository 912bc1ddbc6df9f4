#pragma once
// An image widget: a sprite (or a plain colour when it has none) tinted by its
// colour, drawn whole, filled part-way, or sliced: a frame whose corners keep
// their pixel size while its edges and middle stretch to any panel size.
#include "engine/render/Sprite.h"
#include "engine/ui/LayoutSource.h"
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

class Image : public UiGraphic, public LayoutSource {
public:
    enum class Type { Simple, Filled, Sliced };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const Sprite& sprite() const { return sprite_; }
    void setSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    // Sliced: the picture's unstretched margins, in its own pixels.
    struct Border {
        float left = 0, right = 0, top = 0, bottom = 0;
    };
    Border border;

    float fillAmount() const { return fillAmount_; }
    // Kept within 0..1, as a progress bar expects.
    void setFillAmount(float amount);

    // Sizes the node to the sprite's own pixel size, when it is known.
    void setNativeSize();

    void draw(Renderer& renderer, const Affine2& toScreen, float alpha) override;
    Vec2 preferredSize(float width, bool fitWidth) override;

private:
    void drawSliced(Renderer& renderer, const Affine2& toScreen, const Rect& local, Color tint);

    Sprite sprite_;
    float fillAmount_ = 1;
};

}  // namespace engine::ui
