/*
 * Turns the down, move and release events of a pointer into enter, exit, press, click and drag
 * calls on node components. The node found by a raycast is the starting point, and the handler is
 * then looked up from it through the parents. data_ and hovered_ carry the pressed, dragged and
 * entered nodes from one event to the next, so moves and releases mean something only after a
 * down.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

namespace {

// The handlers of kind H on the node that may take events (active and enabled).
template <class H>
std::vector<H*> handlersOn(Node* node) {
    std::vector<H*> out;
    if (!node || !node->activeInHierarchy()) return out;
    for (const auto& c : node->components())
        if (c->isActiveAndEnabled())
            if (auto* h = dynamic_cast<H*>(c.get())) out.push_back(h);
    return out;
}

// The nearest node from start upwards with a handler of this kind that may take events; null when
// there is none or start is null.
template <class H>
Node* handlerNode(Node* start) {
    for (Node* n = start; n; n = n->parent())
        if (!handlersOn<H>(n).empty()) return n;
    return nullptr;
}

template <class H, class F>
bool execute(Node* node, F&& call) {
    // The list is taken before the first call, so a handler that adds components does not disturb
    // the loop.
    const auto handlers = handlersOn<H>(node);
    for (H* h : handlers) call(*h);
    return !handlers.empty();
}

// Only the nearest node with a handler gets the event; it does not travel on to the parents above.
// The node is returned so the caller can remember it.
template <class H, class F>
Node* executeHierarchy(Node* start, F&& call) {
    Node* target = handlerNode<H>(start);
    if (target) execute<H>(target, call);
    return target;
}

}  // namespace

void EventSystem::updateHover(Node* target) {
    // pointerEnter also reads null once its node is gone. A null target therefore still goes on
    // while hovered_ has entries, or the surviving parents would miss their exit.
    if (target == data_.pointerEnter.get() && (target || hovered_.empty())) return;

    std::vector<Node*> chain;
    for (Node* n = target; n; n = n->parent()) chain.push_back(n);
    auto inChain = [&chain](Node* n) { return std::find(chain.begin(), chain.end(), n) != chain.end(); };

    // Leave what is no longer under the pointer, innermost first.
    const auto previous = hovered_;
    // Refilled below with the nodes that stay under the pointer, in their old order.
    hovered_.clear();
    for (const auto& w : previous) {
        Node* n = w.get();
        if (!n) continue;
        if (inChain(n)) {
            hovered_.push_back(w);
            continue;
        }
        execute<PointerExitHandler>(n, [this](PointerExitHandler& h) { h.onPointerExit(data_); });
    }
    // Enter what is newly under it, innermost first.
    std::vector<Weak<Node>> entered;
    for (Node* n : chain) {
        const bool known = std::any_of(hovered_.begin(), hovered_.end(), [n](const Weak<Node>& w) { return w == n; });
        // The chain runs upwards, so the first node already entered ends the search: its parents
        // were entered with it. Moving from A to its sibling B under P exits A, enters B and stops
        // at P.
        if (known) break;
        entered.push_back(n);
        // Set before the enter calls so that handlers read the new target; the exit calls above
        // still saw the old one.
        data_.pointerEnter = target;
        execute<PointerEnterHandler>(n, [this](PointerEnterHandler& h) { h.onPointerEnter(data_); });
    }
    // New nodes go in front of the kept ones, which keeps the list innermost first.
    entered.insert(entered.end(), hovered_.begin(), hovered_.end());
    hovered_ = std::move(entered);
    data_.pointerEnter = target;
}

void EventSystem::handle(const PointerEvent& event, double now) {
    data_.pointerId = event.pointerId;
    data_.delta = event.position - data_.position;
    data_.position = event.position;
    data_.used = false;

    if (event.type == PointerEvent::Type::Down) {
        down_ = true;
        Node* hit = ui_.raycast(event.position);
        // The difference taken above reaches back to the previous touch, so a press starts from
        // zero.
        data_.delta = {0, 0};
        data_.pressPosition = event.position;
        data_.pointerCurrentRaycast = hit;
        data_.eligibleForClick = true;
        data_.dragging = false;
        updateHover(hit);

        Node* pressed = executeHierarchy<PointerDownHandler>(hit, [this](PointerDownHandler& h) { h.onPointerDown(data_); });
        // Without a press handler the click handler's node counts as pressed, so the release can
        // still click it.
        if (!pressed) pressed = handlerNode<PointerClickHandler>(hit);
        if (pressed && pressed == data_.pointerPress.get() && now - data_.clickTime < 0.3) ++data_.clickCount;
        else data_.clickCount = 1;
        data_.clickTime = now;
        data_.pointerPress = pressed;
        data_.rawPointerPress = hit;
        data_.pointerDrag = handlerNode<DragHandler>(hit);
        return;
    }

    if (!down_) return;  // a touch has no hover: movement without a press means nothing

    if (event.type == PointerEvent::Type::Move) {
        Node* hit = ui_.raycast(event.position);
        data_.pointerCurrentRaycast = hit;
        updateHover(hit);
        Node* drag = data_.pointerDrag.get();
        // Measured from the press and not from the last move: at the default threshold of 10,
        // steps of 4 pixels in one direction start the drag on the third move.
        if (drag && !data_.dragging && distance(event.position, data_.pressPosition) >= dragThreshold) {
            execute<BeginDragHandler>(drag, [this](BeginDragHandler& h) { h.onBeginDrag(data_); });
            data_.dragging = true;
            // A node that takes both the press and the drag stays pressed, and can still be
            // clicked on release.
            if (Node* pressed = data_.pointerPress.get(); pressed != drag) {
                // The drag takes the pointer from the pressed node, which is released without a click.
                execute<PointerUpHandler>(pressed, [this](PointerUpHandler& h) { h.onPointerUp(data_); });
                data_.eligibleForClick = false;
                data_.pointerPress = nullptr;
                data_.rawPointerPress = nullptr;
            }
        }
        // Read again because a begin-drag handler may have destroyed the node. The first drag call
        // follows in the same move as the begin.
        if (data_.dragging && (drag = data_.pointerDrag.get()))
            execute<DragHandler>(drag, [this](DragHandler& h) { h.onDrag(data_); });
        return;
    }

    // Release.
    down_ = false;
    Node* hit = ui_.raycast(event.position);
    data_.pointerCurrentRaycast = hit;
    Node* pressed = data_.pointerPress.get();
    execute<PointerUpHandler>(pressed, [this](PointerUpHandler& h) { h.onPointerUp(data_); });
    // The hit node need not be the pressed one: releasing over a button's label finds the button
    // through the parents and still clicks it.
    if (pressed && data_.eligibleForClick && handlerNode<PointerClickHandler>(hit) == pressed)
        execute<PointerClickHandler>(pressed, [this](PointerClickHandler& h) { h.onPointerClick(data_); });
    if (data_.dragging)
        if (Node* drag = data_.pointerDrag.get())
            execute<EndDragHandler>(drag, [this](EndDragHandler& h) { h.onEndDrag(data_); });
    // Cleared after the up, click and end-drag calls, so those handlers can still see that a drag
    // was under way.
    data_.dragging = false;
    data_.pointerPress = nullptr;
    data_.rawPointerPress = nullptr;
    data_.pointerDrag = nullptr;
    // A lifted finger leaves everything it was over.
    updateHover(nullptr);
}

}  // namespace engine::ui
