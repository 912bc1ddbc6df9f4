// The game executable: a window on the desktop, or headless for a fixed stretch of game time.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "board/GameScene.h"
#include "core/DataManager.h"
#include "app/GameSetup.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/InstanceLock.h"
#include "engine/Log.h"
#include "engine/Window.h"
#include "engine/input/Input.h"
#include "engine/render/MediaDemo.h"
#include "engine/render/RenderSystem.h"
#include "presentation/panels/PanelDemo.h"

namespace {

struct Options {
    bool headless = false;
    std::optional<long> frames;
    std::optional<double> seconds;
    std::string dataDir;
    std::string screenshot;
    bool demoScene = false;  // a hidden check of the media layer
    bool demoPanels = false;  // a hidden check of the panels, buttons and sound
    std::optional<int> level;  // a hidden start straight into the game scene on this level
    struct Tap {
        float x, y;      // logical screen pixels from the lower left
        double seconds;  // game time of the touch
    };
    std::vector<Tap> taps;  // hidden: scripted touches, for screenshots of play
    int windowWidth = 0, windowHeight = 0;  // 0: fitted to the desktop
    bool verbose = false;
};

// Plays the scripted touches: each one goes down at its time and up a frame later.
class ScriptedTaps : public engine::Component {
public:
    explicit ScriptedTaps(std::vector<Options::Tap> taps) : taps_(std::move(taps)) {}
    void update(float /*dt*/) override {
        engine::InputSystem& input = engine::InputSystem::of(engine());
        if (down_) {
            input.pointerUp({taps_[next_].x, taps_[next_].y});
            down_ = false;
            ++next_;
        }
        if (next_ < taps_.size() && engine().time() >= taps_[next_].seconds) {
            input.pointerDown({taps_[next_].x, taps_[next_].y});
            down_ = true;
        }
    }

private:
    std::vector<Options::Tap> taps_;
    std::size_t next_ = 0;
    bool down_ = false;
};

void usage() {
    std::fprintf(stderr,
                 "usage: bubble [--headless] [--frames N | --seconds S] [--data-dir DIR] [--screenshot FILE]\n"
                 "              [--window WxH] [--verbose]\n"
                 "  --headless         run without a window on the game's own clock\n"
                 "  --frames N         stop after N frames\n"
                 "  --seconds S        stop after S seconds of game time\n"
                 "  --data-dir DIR     keep the player's data in DIR instead of the XDG data folder\n"
                 "  --screenshot FILE  write the last frame as a PNG (after 3 frames unless told)\n"
                 "  --window WxH       open the window at this size (else the largest that fits)\n"
                 "  --verbose          print the game's debug lines too (they always go to game.log)\n");
}

bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](const char* name) -> const char* {
            if (i + 1 >= argc) {
                std::fprintf(stderr, "bubble: %s needs a value\n", name);
                return nullptr;
            }
            return argv[++i];
        };
        try {
            if (a == "--headless") {
                o.headless = true;
            } else if (a == "--frames") {
                const char* v = value("--frames");
                if (!v) return false;
                o.frames = std::stol(v);
            } else if (a == "--seconds") {
                const char* v = value("--seconds");
                if (!v) return false;
                o.seconds = std::stod(v);
            } else if (a == "--data-dir") {
                const char* v = value("--data-dir");
                if (!v) return false;
                o.dataDir = v;
            } else if (a == "--screenshot") {
                const char* v = value("--screenshot");
                if (!v) return false;
                o.screenshot = v;
            } else if (a == "--level") {
                const char* v = value("--level");
                if (!v) return false;
                o.level = std::stoi(v);
            } else if (a == "--tap") {
                const char* v = value("--tap");
                if (!v) return false;
                Options::Tap t{};
                if (std::sscanf(v, "%f,%f,%lf", &t.x, &t.y, &t.seconds) != 3) {
                    std::fprintf(stderr, "bubble: --tap takes X,Y,SECONDS\n");
                    return false;
                }
                o.taps.push_back(t);
            } else if (a == "--window") {
                const char* v = value("--window");
                if (!v) return false;
                char rest = 0;
                if (std::sscanf(v, "%dx%d%c", &o.windowWidth, &o.windowHeight, &rest) != 2 || o.windowWidth < 90 ||
                    o.windowHeight < 160 || o.windowWidth > 16384 || o.windowHeight > 16384) {
                    std::fprintf(stderr, "bubble: --window takes WIDTHxHEIGHT, from 90x160 to 16384x16384\n");
                    return false;
                }
            } else if (a == "--verbose") {
                o.verbose = true;
            } else if (a == "--demo-scene") {
                o.demoScene = true;
            } else if (a == "--demo-panels") {
                o.demoPanels = true;
            } else if (a == "--help" || a == "-h") {
                usage();
                std::exit(0);
            } else {
                std::fprintf(stderr, "bubble: unknown option %s\n", a.c_str());
                return false;
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "bubble: bad number after %s\n", a.c_str());
            return false;
        }
    }
    if ((o.frames && *o.frames < 0) || (o.seconds && *o.seconds < 0)) {
        std::fprintf(stderr, "bubble: --frames and --seconds take a non-negative value\n");
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        usage();
        return 2;
    }
#ifdef NDEBUG
    // The console is the player's: warnings and errors only. Every line goes to the log file.
    if (!options.verbose) engine::Log::setEchoLevel(engine::LogKind::Warning);
#endif
    try {
        engine::EngineConfig config;
        config.headless = options.headless;
        config.dataDir = options.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(options.dataDir);
        // One copy to a data folder: a second would run its store on memory and lose its progress.
        auto lock = engine::InstanceLock::acquire(config.dataDir);
        if (!lock) {
            std::fprintf(stderr, "bubble: the game is already running on the data folder %s; close it first\n",
                         config.dataDir.string().c_str());
            return 1;
        }
        engine::LogFile logFile(config.dataDir / "game.log");
        engine::Engine game(config);
        InstallGame(game);
        if (options.demoScene) {
            engine::registerMediaDemoScene(game);
            game.loadScene(engine::kMediaDemoScene);
        }
        if (options.demoPanels) {
            registerPanelDemoScene(game);
            game.loadScene(kPanelDemoScene);
        }
        if (options.level) {
            // The start-up's table load and the map's level choice, done here.
            DataManager::Instance().LocalStaticLoadData();
            LevelManager::Instance().iNowSelectLevelIndex = *options.level;
            game.loadScene(GameScene::kSceneName);
        }
        if (!options.taps.empty()) {
            std::sort(options.taps.begin(), options.taps.end(),
                      [](const Options::Tap& a, const Options::Tap& b) { return a.seconds < b.seconds; });
            engine::Node* taps = game.createNode("ScriptedTaps");
            game.keepAcrossLoads(taps);
            taps->addComponent<ScriptedTaps>(options.taps);
        }
        // A screenshot needs something drawn: a few frames, so that everything has started.
        if (!options.screenshot.empty() && !options.frames && !options.seconds) options.frames = 3;

        if (options.headless) {
            engine::InputSystem::of(game);
            auto* render = engine::RenderSystem::installHeadless(game);
            const float dt = 1.0f / static_cast<float>(std::max(1, game.platform().targetFrameRate));
            if (options.frames) game.runFrames(static_cast<int>(*options.frames), dt);
            else game.runFor(options.seconds.value_or(10.0), dt);
            int status = 0;
            if (!options.screenshot.empty() && (!render || !render->saveScreenshot(options.screenshot))) {
                std::fprintf(stderr, "bubble: could not write the screenshot %s\n", options.screenshot.c_str());
                status = 1;
            }
            game.sendApplicationQuit();
            return status;
        }
        engine::WindowOptions windowOptions;
        windowOptions.width = options.windowWidth;
        windowOptions.height = options.windowHeight;
        windowOptions.driver = game.settings().getString("render.driver", "auto");
        auto window = engine::openWindow("Bubble Shooter", windowOptions);
        if (!window) {
            std::fprintf(stderr, "bubble: no display to open a window on; try --headless\n");
            return 1;
        }
        window->attach(game);
        engine::WindowRun run;
        if (options.frames) run.frames = *options.frames;
        else if (options.seconds) run.frames = static_cast<long>(*options.seconds * std::max(1, game.platform().targetFrameRate));
        run.screenshot = options.screenshot;
        return engine::runWindowed(game, *window, run);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bubble: fatal error: %s\n", e.what());
        return 1;
    }
}
