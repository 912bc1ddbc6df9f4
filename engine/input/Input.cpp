/*
 * Collects pointer and key events in a queue and applies them in preUpdate(), which turns them
 * into held state and one-frame pressed and released flags. Accepted pointer events are then
 * passed to the listeners. Input queued while a batch is running lands in the other buffer and
 * waits for the next frame.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace engine {

InputSystem& InputSystem::of(Engine& engine) {
    if (auto* existing = engine.system<InputSystem>()) return *existing;
    return engine.addSystem<InputSystem>();
}

void InputSystem::queue(const PointerEvent& e) {
    Queued q;
    q.pointer = e;
    queue_.push_back(q);
}

void InputSystem::keyDown(Key key) {
    Queued q;
    q.isKey = true;
    q.down = true;
    q.key = key;
    queue_.push_back(q);
}

void InputSystem::keyUp(Key key) {
    Queued q;
    q.isKey = true;
    q.key = key;
    queue_.push_back(q);
}

void InputSystem::addListener(PointerListener* listener) {
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) listeners_.push_back(listener);
}

void InputSystem::removeListener(PointerListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void InputSystem::preUpdate(Engine&) {
    pressedFrame_ = releasedFrame_ = false;
    for (auto& k : keys_) k.pressed = k.released = false;

    // Listeners may queue more input (a test's scripted tap); that waits a frame.
    working_.swap(queue_);
    queue_.clear();
    for (const Queued& q : working_) {
        if (q.isKey) {
            KeyState& k = keys_[index(q.key)];
            // Only a change counts, so a repeated key-down gives no second press. Down and up in
            // one frame set both flags and leave the key not held.
            if (q.down && !k.held) k.pressed = true;
            if (!q.down && k.held) k.released = true;
            k.held = q.down;
            continue;
        }
        const PointerEvent& e = q.pointer;
        if (e.pointerId != 0) continue;  // one pointer: the mouse acts as the touch
        if (e.type == PointerEvent::Type::Down) {
            if (held_) continue;  // a second press without a release is noise
            held_ = true;
            pressedFrame_ = true;
        } else if (e.type == PointerEvent::Type::Up) {
            // A release without a press is dropped before it can move the pointer or reach a
            // listener.
            if (!held_) continue;
            held_ = false;
            releasedFrame_ = true;
        }
        position_ = e.position;
        // Iterating a copy lets a listener add or remove others; the search below skips one
        // removed meanwhile, whose pointer may be dangling.
        const auto listeners = listeners_;
        for (PointerListener* l : listeners)
            if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) l->onPointerEvent(e);
    }
    working_.clear();
}

}  // namespace engine
