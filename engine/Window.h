#pragma once
// The desktop window. The frame loop asks it for input once a frame and shows
// the frame when drawing is done. The picture is the portrait logical screen,
// letterboxed and scaled into the window; the mouse acts as the touch and
// Escape as the back key.
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class Engine;

class Window {
public:
    virtual ~Window() = default;
    // Draws the engine's scene into this window from now on, and feeds it the window's input.
    virtual void attach(Engine& engine) = 0;
    // Takes the window's pending events; false once the player closed it.
    virtual bool pumpEvents(Engine& engine) = 0;
    virtual void present() = 0;
    // Writes the frame drawn last (before it is shown) as a PNG.
    virtual bool saveScreenshot(const std::filesystem::path& file) = 0;
    // Minimised or hidden: the game is in the background, as a phone's would be.
    virtual bool hidden() const { return false; }
};

struct WindowOptions {
    // The window's size; 0: the largest portrait window of the screen's shape that fits the desktop.
    int width = 0, height = 0;
    // "auto" (software where no graphics device is present), "accelerated" or "software".
    std::string driver = "auto";
};

// Opens a portrait window; returns null (with a logged error) when no display is there.
std::unique_ptr<Window> openWindow(const std::string& title, const WindowOptions& options = {});

// Whether a desktop display is there to show a window or a message box on
// (a display is named and the video driver is not one that draws nowhere).
bool desktopDisplayPresent();
// A message box on the desktop, when a display is there; false when none was shown.
bool showDesktopMessage(const std::string& title, const std::string& text);

// The largest size of the 9:16 portrait shape within a desktop area of this
// size, leaving room for the window's title bar.
void fitPortrait(int desktopWidth, int desktopHeight, int& width, int& height);

class FrameStats;

struct WindowRun {
    long frames = -1;                    // stop after this many frames; -1: until closed
    std::filesystem::path screenshot;    // written after the last frame when set
    FrameStats* stats = nullptr;         // when set, each frame's time from its step to its showing
};

// Runs the engine in a window until it is closed, the game quits, a quit signal
// arrives or the frames are done; 1 when the screenshot asked for was not written.
int runWindowed(Engine& engine, Window& window, const WindowRun& run = {});

}  // namespace engine
