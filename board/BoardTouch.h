#pragma once
// Touches on the board: the logical screen the pointer is measured on, and the
// object whose collider lies under a touch (a point test at the main camera's
// world point).
#include "engine/Math.h"

namespace engine {
class Engine;
class Node;
}  // namespace engine

class BoardTouch {
public:
    // The portrait logical screen: the drawing's when something draws, else the device's.
    static engine::Vec2 ScreenSize(engine::Engine& engine);
    // The object under a screen point, or null (no camera, no physics, nothing there).
    static engine::Node* ObjectAt(engine::Engine& engine, engine::Vec2 screen);
};
