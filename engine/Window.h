#pragma once
// The desktop window. The frame loop asks it for input once a frame and shows
// the frame when drawing is done.
#include <memory>
#include <string>

namespace engine {

class Engine;

class Window {
public:
    virtual ~Window() = default;
    // Takes the window's pending events; false once the player closed it.
    virtual bool pumpEvents(Engine& engine) = 0;
    virtual void present() = 0;
};

// Opens a portrait window; returns null (with a logged error) when no display is there.
std::unique_ptr<Window> openWindow(const std::string& title, int width, int height);

// Runs the engine in a window until it is closed or the game quits.
int runWindowed(Engine& engine, Window& window);

}  // namespace engine
