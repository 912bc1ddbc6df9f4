#pragma once
// Input: one pointer (the mouse acts as the touch) and a few keys, Escape
// being the phone's back key, with two letters (L, U). The window feeds SDL
// events in, tests inject them; either way they are queued and take effect
// at the start of the next frame, in order, before any behaviour updates.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/Engine.h"
#include "engine/Math.h"

namespace engine {

enum class Key { Unknown, Escape, Return, Space, Backspace, Tab, Left, Right, Up, Down, L, U, Count };

struct PointerEvent {
    enum class Type { Down, Move, Up };
    Type type = Type::Down;
    Vec2 position;  // screen: logical pixels from the lower left, y up
    int pointerId = 0;
};

class PointerListener {
public:
    virtual ~PointerListener() = default;
    virtual void onPointerEvent(const PointerEvent& event) = 0;
};

class InputSystem : public EngineSystem {
public:
    // The engine's input, added on first use.
    static InputSystem& of(Engine& engine);

    void pointerDown(Vec2 screen, int pointerId = 0) { queue({PointerEvent::Type::Down, screen, pointerId}); }
    void pointerMove(Vec2 screen, int pointerId = 0) { queue({PointerEvent::Type::Move, screen, pointerId}); }
    void pointerUp(Vec2 screen, int pointerId = 0) { queue({PointerEvent::Type::Up, screen, pointerId}); }
    void keyDown(Key key);
    void keyUp(Key key);

    // The state during this frame.
    bool pointerHeld() const { return held_; }
    bool pointerPressedThisFrame() const { return pressedFrame_; }
    bool pointerReleasedThisFrame() const { return releasedFrame_; }
    Vec2 pointerPosition() const { return position_; }
    int touchCount() const { return held_ || releasedFrame_ ? 1 : 0; }
    bool keyHeld(Key key) const { return keys_[index(key)].held; }
    bool keyPressedThisFrame(Key key) const { return keys_[index(key)].pressed; }
    bool keyReleasedThisFrame(Key key) const { return keys_[index(key)].released; }
    bool backPressedThisFrame() const { return keyPressedThisFrame(Key::Escape); }

    void addListener(PointerListener* listener);
    void removeListener(PointerListener* listener);

    void preUpdate(Engine& engine) override;
    std::size_t queuedEvents() const { return queue_.size(); }

private:
    struct Queued {
        bool isKey = false;
        bool down = false;
        Key key = Key::Unknown;
        PointerEvent pointer;
    };
    struct KeyState {
        bool held = false, pressed = false, released = false;
    };
    static std::size_t index(Key key) { return static_cast<std::size_t>(key); }
    void queue(const PointerEvent& e);

    std::vector<Queued> queue_;
    std::vector<Queued> working_;
    std::vector<PointerListener*> listeners_;
    std::array<KeyState, static_cast<std::size_t>(Key::Count)> keys_{};
    bool held_ = false, pressedFrame_ = false, releasedFrame_ = false;
    Vec2 position_;
};

}  // namespace engine
