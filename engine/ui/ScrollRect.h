#pragma once
// A scroll view: dragging on it moves its content within its viewport (the
// content's parent), along the axes it allows, and no further than the
// content's edges.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class ScrollRect : public Component, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    bool horizontal = false;
    bool vertical = true;
    // Off: drags leave the content alone (another component moves it); the
    // limits and the normalised position still apply.
    bool draggable = true;
    // The content node, by path below this node (templates name it so), or set directly.
    std::string contentPath = "Viewport/Content";
    void setContent(Node* node) { content_ = node; }
    Node* content();

    void onBeginDrag(PointerEventData& data) override;
    void onDrag(PointerEventData& data) override;
    void onEndDrag(PointerEventData& data) override;

    // Moves the content by a local offset, kept within the viewport.
    void scrollBy(Vec2 delta);
    // Puts the content back within its limits (its size times its scale
    // against the viewport's size).
    void clampContent();
    // The vertical position as a fraction: 0 shows the content's bottom, 1 its
    // top. A value outside 0..1 is held to it.
    void setVerticalNormalizedPosition(float v);
    float verticalNormalizedPosition();

private:
    Weak<Node> content_;
};

}  // namespace engine::ui
