#pragma once
// The phone engine's immediate-mode GUI labels, for developer read-outs such
// as the frame counter. A behaviour asks for a label on every frame it wants
// it shown (from its late update, the GUI pass), in a rectangle of screen
// pixels measured from the top-left corner as the phone engine measures them;
// the labels are drawn once, above every canvas, by that frame's drawing and
// forgotten when the next frame begins. Without a background, text only.
#include <string>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"
#include "engine/render/Affine2.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

class ImmediateGui final : public EngineSystem {
public:
    struct Label {
        Rect rect;  // x, y from the top-left corner; width, height
        std::string text;
        Color color{1, 1, 1, 1};
        int fontSize = 32;
    };

    static ImmediateGui& of(Engine& engine);

    void label(const Rect& rect, std::string_view text, Color color, int fontSize);
    // This frame's labels (the last frame's, between frames), in the order asked for.
    const std::vector<Label>& labels() const { return labels_; }

    // Draws this frame's labels (the render system calls it after the canvases).
    void draw(Renderer& renderer) const;
    void preUpdate(Engine&) override { labels_.clear(); }

private:
    std::vector<Label> labels_;
};

}  // namespace engine::ui
