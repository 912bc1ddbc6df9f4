#pragma once
// Base of the widgets drawn under a canvas (images and texts): a rectangle the
// size of the node, centred on it, which also answers hit tests.
#include "engine/render/DrawnGraphic.h"

namespace engine::ui {

class UiGraphic : public DrawnGraphic {
public:
    bool isWidget() const override { return true; }
    // The node's rectangle in its own space.
    Rect localRect() const;
    // Whether a point in the node's own space hits this graphic.
    virtual bool hitLocal(Vec2 local) const { return localRect().contains(local); }
};

// The canvas-side pieces that are not drawn (canvas, canvas group, mask); one
// kind tag lets the per-frame walk tell them apart cheaply.
class UiMarker : public Component {
public:
    enum class Kind { Canvas, CanvasGroup, Mask };
    virtual Kind uiKind() const = 0;
};

}  // namespace engine::ui
