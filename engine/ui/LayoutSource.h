#pragma once
// A component that knows the size it would like (a text, an image, a grid);
// a content-size fitter on the same node reads it.
#include "engine/Math.h"

namespace engine::ui {

class LayoutSource {
public:
    virtual ~LayoutSource() = default;
    // The preferred size; width is the current width, which a wrapping text keeps
    // when only its height is fitted (fitWidth false).
    virtual Vec2 preferredSize(float width, bool fitWidth) = 0;
};

}  // namespace engine::ui
