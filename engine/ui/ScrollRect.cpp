/*
 * Dragging, direct scrolling and the normalised position all move the content node by its local
 * position, measured against its parent as the viewport. Drags are converted to the parent's units
 * and passed to scrollBy, which applies the limits. The limits are symmetric about zero, so they
 * take the content and viewport to be centred on their origins.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

namespace engine::ui {

namespace {

// How far the content's centre may sit from the viewport's centre along one axis.
float limitOf(float content, float viewport) { return std::max(0.0f, (content - viewport) / 2); }

}  // namespace

// The path is searched only while no content is held, and the result is kept for later calls.
Node* ScrollRect::content() {
    if (!content_ && !contentPath.empty()) content_ = node().find(contentPath);
    return content_.get();
}

void ScrollRect::onBeginDrag(PointerEventData&) {}
void ScrollRect::onEndDrag(PointerEventData&) {}

void ScrollRect::onDrag(PointerEventData& data) {
    if (!draggable) return;
    Node* c = content();
    if (!c || !c->parent()) return;
    // Screen pixels to the viewport's own units.
    const Vec3 s = c->parent()->lossyScale();
    // An axis scaled to zero gets no movement, which avoids dividing by zero.
    scrollBy({s.x != 0 ? data.delta.x / s.x : 0, s.y != 0 ? data.delta.y / s.y : 0});
}

void ScrollRect::scrollBy(Vec2 delta) {
    Node* c = content();
    if (!c || !c->parent()) return;
    const Vec2 view = c->parent()->size();
    const Vec3 scale = c->localScale();
    Vec3 p = c->localPosition();
    if (horizontal) {
        // Scaled content 1000 wide in a viewport of 600 may move 200 either way. Content that fits
        // has a limit of 0 and is pulled back to the centre.
        const float limit = limitOf(c->size().x * scale.x, view.x);
        p.x = std::clamp(p.x + delta.x, -limit, limit);
    }
    if (vertical) {
        const float limit = limitOf(c->size().y * scale.y, view.y);
        p.y = std::clamp(p.y + delta.y, -limit, limit);
    }
    c->setLocalPosition(p);
}

void ScrollRect::clampContent() { scrollBy({0, 0}); }

void ScrollRect::setVerticalNormalizedPosition(float v) {
    Node* c = content();
    if (!c || !c->parent()) return;
    const float limit = limitOf(c->size().y * c->localScale().y, c->parent()->size().y);
    Vec3 p = c->localPosition();
    // With a limit of 200, 1 gives y = -200, 0.5 gives 0 and 0 gives 200: the content moves down
    // to show its top.
    p.y = limit * (1 - 2 * std::clamp(v, 0.0f, 1.0f));
    c->setLocalPosition(p);
}

float ScrollRect::verticalNormalizedPosition() {
    Node* c = content();
    if (!c || !c->parent()) return 0;
    const float limit = limitOf(c->size().y * c->localScale().y, c->parent()->size().y);
    // The inverse of the setter: y = 100 with a limit of 200 reads as 0.25. Content with no room
    // to scroll reads as 0.
    return limit > 0 ? std::clamp((1 - c->localPosition().y / limit) / 2, 0.0f, 1.0f) : 0;
}

}  // namespace engine::ui
