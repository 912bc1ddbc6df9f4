/*
 * Centres the rectangle on the node's origin: a 100 by 40 node starts at (-50, -20).
 */
#include "engine/ui/UiGraphic.h"

namespace engine::ui {

Rect UiGraphic::localRect() const {
    const Vec2 s = node().size();
    return {-s.x * 0.5f, -s.y * 0.5f, s.x, s.y};
}

}  // namespace engine::ui
