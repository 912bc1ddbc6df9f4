#include <SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/QuitSignals.h"
#include "engine/Window.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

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
        default: return Key::Unknown;
    }
}

class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), sdlRenderer_(renderer) {}
    ~SdlWindow() override {
        // The renderer goes first: SDL would free it with the window behind our back.
        if (renderer_) renderer_->release();
        else if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    void attach(Engine& engine) override {
        if (renderer_) return;
        const int w = engine.platform().screenWidth, h = engine.platform().screenHeight;
        renderer_ = SdlRenderer::createForWindow(engine.resources(), sdlRenderer_, w, h);
        logicalHeight_ = static_cast<float>(h);
        RenderSystem::install(engine, renderer_);
        InputSystem::of(engine);
    }

    bool pumpEvents(Engine& engine) override {
        SDL_Event ev;
        bool open = true;
        InputSystem* input = engine.system<InputSystem>();
        // Event positions are already in logical pixels (the renderer's logical size
        // converts them); the engine counts y from the bottom.
        auto screen = [this](float x, float y) { return Vec2{x, logicalHeight_ - y}; };
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
                case SDL_QUIT: open = false; break;
                case SDL_WINDOWEVENT:
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) engine.sendApplicationFocus(false);
                    if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) engine.sendApplicationFocus(true);
                    break;
                case SDL_MOUSEBUTTONDOWN:
                    if (input && ev.button.button == SDL_BUTTON_LEFT)
                        input->pointerDown(screen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                    break;
                case SDL_MOUSEBUTTONUP:
                    if (input && ev.button.button == SDL_BUTTON_LEFT)
                        input->pointerUp(screen(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                    break;
                case SDL_MOUSEMOTION:
                    if (input) input->pointerMove(screen(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                    break;
                case SDL_KEYDOWN:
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
        if (renderer_) {
            renderer_->present();
            return;
        }
        SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer_);
        SDL_RenderPresent(sdlRenderer_);
    }

    bool saveScreenshot(const std::filesystem::path& file) override { return renderer_ && renderer_->savePng(file); }

private:
    SDL_Window* window_;
    SDL_Renderer* sdlRenderer_;
    std::shared_ptr<SdlRenderer> renderer_;
    float logicalHeight_ = 1920;
};

}  // namespace

std::unique_ptr<Window> openWindow(const std::string& title, int width, int height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::error("Window: no display (", SDL_GetError(), ")");
        return nullptr;
    }
    SDL_Window* w = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                     SDL_WINDOW_RESIZABLE);
    if (!w) {
        Log::error("Window: cannot open a window (", SDL_GetError(), ")");
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        Log::error("Window: cannot draw into the window (", SDL_GetError(), ")");
        SDL_DestroyWindow(w);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::make_unique<SdlWindow>(w, r);
}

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
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stalled frame counts as at most a third of a second, as on the phone.
        const float dt = static_cast<float>(std::min(1.0 / 3.0, static_cast<double>(now - last) / freq));
        last = now;
        engine.step(dt);
        ++frames;
        const bool lastFrame = run.frames >= 0 && frames >= run.frames;
        if (lastFrame && !run.screenshot.empty() && !window.saveScreenshot(run.screenshot)) {
            Log::error("Window: could not write the screenshot \"", run.screenshot.string(), "\"");
            status = 1;
        }
        window.present();
        if (lastFrame) {
            engine.sendApplicationQuit();
            break;
        }
        const int fps = std::max(1, engine.platform().targetFrameRate);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        const double budget = 1.0 / fps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return status;
}

}  // namespace engine
