#pragma once
// Shadow and outline effects on a text or an image: tinted copies drawn
// beneath the graphic at an offset.
#include "engine/Node.h"
#include "engine/render/Renderer.h"

namespace engine::ui {

class Shadow : public Component {
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vec2 effectDistance{1, -1};
    // The copies fade with the graphic.
    bool useGraphicAlpha = true;

    // Adds this effect's copies; graphicAlpha is the drawn graphic's alpha.
    virtual void addPasses(TextEffects& effects, float graphicAlpha) const;
};

// Four copies around the graphic.
class Outline : public Shadow {
public:
    void addPasses(TextEffects& effects, float graphicAlpha) const override;
};

// The copies of every enabled shadow and outline on the node.
void collectEffects(const Node& node, float graphicAlpha, TextEffects& effects);

}  // namespace engine::ui
