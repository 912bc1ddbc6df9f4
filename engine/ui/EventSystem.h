#pragma once
// Pointer events with touch semantics, as on the phone: a press enters the node
// under it and goes to the first node up the parents that takes presses; moving
// while pressed exits and enters; the release goes to the pressed node, is a
// click when it ends over that same node, and then exits every node entered.
#include <vector>

#include "engine/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEvents.h"

namespace engine::ui {

class UiSystem;

class EventSystem {
public:
    explicit EventSystem(UiSystem& ui) : ui_(ui) {}

    void handle(const PointerEvent& event, double now);

    const PointerEventData& pointer() const { return data_; }
    Node* pressedNode() const { return data_.pointerPress.get(); }
    Node* enteredNode() const { return data_.pointerEnter.get(); }
    // Movement from the press beyond which a drag begins (logical pixels).
    float dragThreshold = 10;

private:
    void updateHover(Node* target);

    UiSystem& ui_;
    PointerEventData data_;
    std::vector<Weak<Node>> hovered_;  // innermost first
    bool down_ = false;
};

}  // namespace engine::ui
