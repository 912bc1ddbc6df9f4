#pragma once
// A graphic that can draw itself: widgets under a canvas and world-space
// renderers (sprites, skeletons, particles) share this step. Every drawn
// graphic is one of the two: a widget (isWidget) or a WorldGraphic.
#include "engine/Graphic.h"
#include "engine/render/Affine2.h"
#include "engine/render/Renderer.h"

namespace engine {

class DrawnGraphic : public Graphic {
public:
    // toScreen maps the node's local space (origin at the node's centre) to the
    // screen; alpha is the product of the canvas groups above.
    virtual void draw(Renderer& renderer, const Affine2& toScreen, float alpha) = 0;
    // Widgets take part in hit testing and in canvas layout; world renderers do not.
    virtual bool isWidget() const { return false; }
};

// A renderer in world space, drawn through the camera and ordered by sorting
// order, then by depth (farther first). Under a canvas it draws in the canvas.
class WorldGraphic : public DrawnGraphic {
public:
    int sortingOrder = 0;
};

}  // namespace engine
