#pragma once
// Touches on the board: the logical screen the pointer is measured on. The
// object under a touch is Util::TouchChecker's.
#include "engine/Math.h"

namespace engine {
class Engine;
}  // namespace engine

class BoardTouch {
public:
    // The portrait logical screen: the drawing's when something draws, else the device's.
    static engine::Vec2 ScreenSize(engine::Engine& engine);
};
