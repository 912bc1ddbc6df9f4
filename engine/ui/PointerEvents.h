#pragma once
// Pointer events delivered to behaviours. A behaviour takes an event by
// deriving from its handler; the event goes to the first node, from the one
// under the pointer up through its parents, that has a handler for it.
#include "engine/Math.h"
#include "engine/Node.h"
#include "engine/Object.h"

namespace engine::ui {

struct PointerEventData {
    int pointerId = 0;
    Vec2 position;       // screen, logical pixels from the lower left
    Vec2 pressPosition;  // where the current press began
    Vec2 delta;          // movement since the last event
    Weak<Node> pointerEnter;           // the node under the pointer (entered)
    Weak<Node> pointerPress;           // the node that took the press
    Weak<Node> rawPointerPress;        // the node hit by the press, handler or not
    Weak<Node> pointerDrag;            // the node that takes the drag
    Weak<Node> pointerCurrentRaycast;  // the node hit by this event
    bool eligibleForClick = false;
    bool dragging = false;
    int clickCount = 0;
    double clickTime = -1;
    bool used = false;
    void use() { used = true; }
};

class PointerEnterHandler {
public:
    virtual ~PointerEnterHandler() = default;
    virtual void onPointerEnter(PointerEventData& data) = 0;
};

class PointerExitHandler {
public:
    virtual ~PointerExitHandler() = default;
    virtual void onPointerExit(PointerEventData& data) = 0;
};

class PointerDownHandler {
public:
    virtual ~PointerDownHandler() = default;
    virtual void onPointerDown(PointerEventData& data) = 0;
};

class PointerUpHandler {
public:
    virtual ~PointerUpHandler() = default;
    virtual void onPointerUp(PointerEventData& data) = 0;
};

// A click is a release on the node that took the press.
class PointerClickHandler {
public:
    virtual ~PointerClickHandler() = default;
    virtual void onPointerClick(PointerEventData& data) = 0;
};

class BeginDragHandler {
public:
    virtual ~BeginDragHandler() = default;
    virtual void onBeginDrag(PointerEventData& data) = 0;
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void onDrag(PointerEventData& data) = 0;
};

class EndDragHandler {
public:
    virtual ~EndDragHandler() = default;
    virtual void onEndDrag(PointerEventData& data) = 0;
};

}  // namespace engine::ui
