/*
 * Opens a desktop window through SDL and runs the engine in it. openWindow chooses accelerated or
 * software drawing and returns a window with no drawing backend yet; attach builds that backend
 * once an engine exists, and until it succeeds presenting, screenshots and resizing do nothing.
 * runWindowed then repeats one cycle: drain SDL's events into the input system and the engine,
 * step the engine by the measured time, present, and sleep away what is left of the frame. While
 * the window is hidden the cycle only waits for events. A null SDL_Renderer is what marks the
 * software path throughout.
 */
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/Engine.h"
#include "engine/FrameStats.h"
#include "engine/Log.h"
#include "engine/QuitSignals.h"
#include "engine/Window.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

// Apart from the back key, which is matched by its physical code, keys are matched by what the
// keyboard layout makes of them, so L and U follow the letters and not their places. Unlisted keys
// still reach the input system, as Key::Unknown.
Key keyOf(const SDL_Keysym& k) {
    if (k.scancode == SDL_SCANCODE_AC_BACK) return Key::Escape;  // a phone's back key, where SDL reports one
    switch (k.sym) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_RETURN: return Key::Return;
        case SDLK_SPACE: return Key::Space;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_l: return Key::L;
        case SDLK_u: return Key::U;
        default: return Key::Unknown;
    }
}

// A graphics device the accelerated renderer could use. Without one, SDL's
// OpenGL path falls back on a CPU rasteriser that costs far more than SDL's
// own software renderer, in time and in memory.
bool graphicsDevicePresent() {
    // Unset, empty and "0" all leave the device check below to decide; any other value counts as a
    // request for software OpenGL.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0") return false;
    std::error_code ec;
    // With the error code passed in, a missing /dev/dri gives an empty walk instead of an
    // exception, so the answer is false. Only render nodes count: renderD128 matches, card0 does
    // not.
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
        if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
    return false;
}

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), sdlRenderer_(renderer) {}
    // Other holders may share renderer_, so dropping this reference need not destroy it; release()
    // is called outright while the window still exists. The raw SDL renderer is destroyed here
    // only if attach never handed it over. The last call pairs with SDL_InitSubSystem in
    // openWindow.
    ~SdlWindow() override {
        // The renderer goes first: SDL would free it with the window behind our back.
        if (renderer_) renderer_->release();
        else if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Only the first successful call has an effect. If the window's surface cannot be drawn to,
    // renderer_ stays null and nothing is installed, so a later call may try again.
    void attach(Engine& engine) override {
        if (renderer_) return;
        const int w = engine.platform().screenWidth, h = engine.platform().screenHeight;
        if (sdlRenderer_) {
            renderer_ = SdlRenderer::createAccelerated(engine.resources(), window_, sdlRenderer_, w, h);
        } else {
            renderer_ = SdlRenderer::createForWindowSurface(engine.resources(), window_, w, h);
            if (!renderer_) return;
        }
        RenderSystem::install(engine, renderer_);
        InputSystem::of(engine);
    }

    bool pumpEvents(Engine& engine) override {
        SDL_Event ev;
        // A quit request does not end the loop: the events queued behind it are still delivered
        // before false is returned.
        bool open = true;
        InputSystem* input = engine.system<InputSystem>();
        // Window pixels to the logical screen (the engine counts y from the bottom).
        auto screen = [this](int x, int y) {
            // Before a backend is attached there is no letterbox to undo, so pointer positions
            // become the origin.
            return renderer_ ? renderer_->outputToScreen({static_cast<float>(x), static_cast<float>(y)}) : Vec2{};
        };
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT: windowEvent(engine, ev.window); break;
                case SDL_MOUSEBUTTONDOWN:
                    if (input && ev.button.button == SDL_BUTTON_LEFT) input->pointerDown(screen(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (input && ev.button.button == SDL_BUTTON_LEFT) input->pointerUp(screen(ev.button.x, ev.button.y));
                    break;
                case SDL_MOUSEMOTION:
                    if (input) input->pointerMove(screen(ev.motion.x, ev.motion.y));
                    break;
                case SDL_KEYDOWN:
                    // The system's auto-repeat is dropped, so a held key gives one keyDown until
                    // its release.
                    if (input && !ev.key.repeat) input->keyDown(keyOf(ev.key.keysym));
                    break;
                case SDL_KEYUP:
                    if (input) input->keyUp(keyOf(ev.key.keysym));
                    break;
                default: break;
            }
        }
        return open;
    }

    void present() override {
        if (renderer_) renderer_->present();
    }

    bool saveScreenshot(const std::filesystem::path& file) override { return renderer_ && renderer_->savePng(file); }

    bool hidden() const override { return hidden_; }

private:
    void windowEvent(Engine& engine, const SDL_WindowEvent& w) {
        switch (w.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST: engine.sendApplicationFocus(false); break;
            case SDL_WINDOWEVENT_FOCUS_GAINED: engine.sendApplicationFocus(true); break;
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                if (renderer_) {
                    // The event gives the size in window units; an accelerated renderer is asked
                    // for its output size, since the backend scales to real pixels.
                    int pw = w.data1, ph = w.data2;
                    if (sdlRenderer_) SDL_GetRendererOutputSize(sdlRenderer_, &pw, &ph);
                    renderer_->resizeOutput(pw, ph);
                }
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                if (renderer_) renderer_->invalidate();
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
            case SDL_WINDOWEVENT_HIDDEN:
                // Minimising can bring both events; the flag lets through one pause, to be matched
                // by one resume below.
                if (!hidden_) {
                    hidden_ = true;
                    Log::info("Window: hidden; the game pauses");
                    engine.sendApplicationPause(true);
                }
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_MAXIMIZED:
                if (hidden_) {
                    hidden_ = false;
                    Log::info("Window: shown again; the game resumes");
                    engine.sendApplicationPause(false);
                }
                // Done even if the window was not hidden, as when it is maximised, so the next
                // frame is drawn whole.
                if (renderer_) renderer_->invalidate();
                break;
            default: break;
        }
    }

    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;  // the accelerated renderer until the drawing backend takes it; null in software
    std::shared_ptr<SdlRenderer> renderer_;
    bool hidden_ = false;
};

}  // namespace

// The largest 9:16 window that fits, with room left for a title bar. A 1366 × 768 desktop gives h
// = min(728, 2428) = 728, width 409 and height 727: the height is worked out again from the
// rounded width to keep the shape. The floor of 160 gives 90 × 160 at the least, even on a smaller
// desktop.
void fitPortrait(int desktopWidth, int desktopHeight, int& width, int& height) {
    constexpr int kTitleBar = 40;
    const int h = std::max(160, std::min(desktopHeight - kTitleBar, desktopWidth * 16 / 9));
    width = h * 9 / 16;
    height = width * 16 / 9;
}

// Judged from the environment alone, without starting SDL video. An empty variable counts as
// unset, and the two SDL drivers that show nothing on a screen count as no display.
bool desktopDisplayPresent() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver && (std::string(driver) == "dummy" || std::string(driver) == "offscreen")) return false;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 && *x11) || (wayland && *wayland);
}

// Blocks until the message is dismissed. False means the user saw nothing, so the caller can
// report in another way.
bool showDesktopMessage(const std::string& title, const std::string& text) {
    if (!desktopDisplayPresent()) return false;
    if (SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title.c_str(), text.c_str(), nullptr) != 0) {
        Log::warning("No message box could be shown: ", SDL_GetError());
        return false;
    }
    return true;
}

std::unique_ptr<Window> openWindow(const std::string& title, const WindowOptions& options) {
    const bool known = options.driver == "auto" || options.driver == "accelerated" || options.driver == "software";
    if (!known) Log::warning("Window: unknown render.driver \"", options.driver, "\"; using auto");
    // "accelerated" skips the device check and "software" rules acceleration out; "auto" and
    // unknown names both follow the check.
    const bool accelerated = options.driver == "accelerated" || (options.driver != "software" && graphicsDevicePresent());
    // The software path draws into the window's own surface; SDL must not back it with OpenGL.
    if (!accelerated) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("Window: no display (", SDL_GetError(), ")");
        return nullptr;
    }
    int width = options.width, height = options.height;
    // One missing dimension is enough for both to be computed. The starting rectangle serves when
    // the desktop cannot be measured: 540 × 1000 gives a 540 × 960 window.
    if (width <= 0 || height <= 0) {
        SDL_Rect usable{0, 0, 540, 1000};
        if (SDL_GetDisplayUsableBounds(0, &usable) != 0) Log::warning("Window: desktop size unknown (", SDL_GetError(), ")");
        fitPortrait(usable.w, usable.h, width, height);
    }
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!w) {
        Log::error("Window: cannot open a window (", SDL_GetError(), ")");
        // No SdlWindow exists yet whose destructor would undo the initialisation, so it is undone
        // here.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* r = nullptr;
    if (accelerated) {
        // Failure is not fatal: r stays null, and attach then takes the window surface path.
        r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) Log::warning("Window: no accelerated renderer (", SDL_GetError(), "); drawing in software");
    }
    // Making an OpenGL renderer may have made the window anew (hidden, then shown):
    // that is no trip to the background.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    if (r) {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(r, &info);
        Log::info("Window: ", width, "x", height, ", drawing with the accelerated renderer \"",
                  info.name ? info.name : "?", "\" (vsync)");
    } else {
        Log::info("Window: ", width, "x", height, ", drawing with the software renderer into the window's surface (",
                  options.driver == "software" ? "render.driver says so" : "no graphics device", ")");
    }
    // From here the SdlWindow owns both the window and the renderer.
    return std::make_unique<SdlWindow>(w, r);
}

// Returns 0, or 1 when the requested screenshot could not be written.
int runWindowed(Engine& engine, Window& window, const WindowRun& run) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    long frames = 0;
    int status = 0;
    while (!engine.quitRequested()) {
        if (quitSignalled() || !window.pumpEvents(engine)) {
            engine.sendApplicationQuit();
            break;
        }
        // The wait is given no event to fill, so whatever wakes it stays queued for the next
        // pumpEvents, which is where a restore is noticed. The timeout lets quit signals be
        // checked about once a second.
        if (window.hidden()) {
            // In the background nothing steps and nothing draws, as on a phone;
            // the time spent there is not a frame's.
            SDL_WaitEventTimeout(nullptr, 1000);
            last = SDL_GetPerformanceCounter();
            continue;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stalled frame counts as at most a third of a second, as on the phone.
        const float dt = static_cast<float>(std::min(1.0 / 3.0, static_cast<double>(now - last) / freq));
        // Taken before the step, so the next dt spans this whole pass, drawing and sleep included.
        // A two-second stall still steps the engine by only 0.333 s.
        last = now;
        engine.step(dt);
        ++frames;
        // Counts stepped frames only, so at 60 frames a second this logs about every ten seconds
        // of visible play.
        if (frames % 600 == 0)
            if (RenderSystem* render = RenderSystem::of(engine)) {
                const RenderStats& st = render->renderer().stats();
                Log::info("Window: ", frames, " frames, ", st.framesRasterized, " drawn, ", st.pixelsRasterized,
                          " pixels drawn so far");
            }
        // A negative run.frames means no limit. The test follows the step, so 0 and 1 both end
        // after one frame.
        const bool lastFrame = run.frames >= 0 && frames >= run.frames;
        if (lastFrame && !run.screenshot.empty() && !window.saveScreenshot(run.screenshot)) {
            Log::error("Window: could not write the screenshot \"", run.screenshot.string(), "\"");
            status = 1;
        }
        window.present();
        // Milliseconds from just before the step to the end of present, including any wait for
        // vsync there but neither event handling nor the sleep below.
        if (run.stats)
            run.stats->add(static_cast<double>(SDL_GetPerformanceCounter() - now) * 1000.0 / freq);
        if (lastFrame) {
            engine.sendApplicationQuit();
            break;
        }
        // The floor of 1 keeps a zero or negative target from breaking the division below.
        const int fps = std::max(1, engine.platform().targetFrameRate);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        const double budget = 1.0 / fps;
        // At 60 frames a second the budget is 16.67 ms; after 4 ms of work the remaining 12.67 is
        // cut to a 12 ms sleep. Time blocked on vsync counts as spent, so the two waits do not add
        // up.
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return status;
}

}  // namespace engine
