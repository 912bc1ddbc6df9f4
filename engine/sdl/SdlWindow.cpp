#include <SDL.h>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Window.h"

namespace engine {

namespace {
class SdlWindow final : public Window {
public:
    SdlWindow(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    ~SdlWindow() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool pumpEvents(Engine& engine) override {
        SDL_Event ev;
        bool open = true;
        while (SDL_PollEvent(&ev)) {
            if (ev.type == SDL_QUIT) open = false;
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                engine.sendApplicationFocus(false);
            if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                engine.sendApplicationFocus(true);
        }
        return open;
    }

    void present() override {
        SDL_SetRenderDrawColor(renderer_, 24, 36, 64, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderPresent(renderer_);
    }

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_;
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

int runWindowed(Engine& engine, Window& window) {
    Uint64 last = SDL_GetPerformanceCounter();
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!engine.quitRequested()) {
        if (!window.pumpEvents(engine)) {
            engine.sendApplicationQuit();
            break;
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        // A stalled frame counts as at most a third of a second, as on the phone.
        const float dt = static_cast<float>(std::min(1.0 / 3.0, static_cast<double>(now - last) / freq));
        last = now;
        engine.step(dt);
        window.present();
        const int fps = std::max(1, engine.platform().targetFrameRate);
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / freq;
        const double budget = 1.0 / fps;
        if (spent < budget) SDL_Delay(static_cast<Uint32>((budget - spent) * 1000.0));
    }
    return 0;
}

}  // namespace engine
