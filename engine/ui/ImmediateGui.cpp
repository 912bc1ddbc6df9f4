/*
 * Labels gather in a list during a frame and become text requests when drawn, in the order they
 * were added. Drawing leaves the list as it is, so the clearing in preUpdate is what stops labels
 * piling up from frame to frame.
 */
#include "engine/ui/ImmediateGui.h"

#include <cstdint>

#include "engine/render/Affine2.h"
#include "engine/ui/Text.h"

namespace engine::ui {

ImmediateGui& ImmediateGui::of(Engine& engine) {
    if (auto* existing = engine.system<ImmediateGui>()) return *existing;
    return engine.addSystem<ImmediateGui>();
}

void ImmediateGui::label(const Rect& rect, std::string_view text, Color color, int fontSize) {
    labels_.push_back({rect, std::string(text), color, fontSize});
}

// A 200 by 40 label at (10, 20) on a screen 720 high is centred at (110, 680).
void ImmediateGui::draw(Renderer& renderer) const {
    const Vec2 screen = renderer.logicalSize();
    for (const Label& l : labels_) {
        TextRequest request;
        request.text = l.text;
        request.font = Text::kDefaultFont;
        request.pixelSize = l.fontSize;
        request.alignment = TextAnchor::UpperLeft;
        request.width = l.rect.w;
        request.height = l.rect.h;
        std::uint64_t key = 1469598103934665603ULL;
        for (char c : l.text) key = (key ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
        // The size goes into the high bits, so the same words at another font size get another
        // key.
        request.key = key ^ (static_cast<std::uint64_t>(l.fontSize) << 48);
        // The text is laid out about its rectangle's centre, in screen space with y up.
        const Affine2 at = Affine2::translation(l.rect.x + l.rect.w * 0.5f, screen.y - l.rect.y - l.rect.h * 0.5f);
        renderer.drawText(request, at, l.color, TextEffects{});
    }
}

}  // namespace engine::ui
