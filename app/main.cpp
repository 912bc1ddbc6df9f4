// The game executable: a window on the desktop, or headless for a fixed stretch of game time.
#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "board/GameScene.h"
#include "core/DataManager.h"
#include "app/setup/GameSetup.h"
#include "core/LevelManager.h"
#include "engine/Clock.h"
#include "engine/Engine.h"
#include "engine/FrameStats.h"
#include "engine/InstanceLock.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/QuitSignals.h"
#include "engine/Window.h"
#include "engine/input/Input.h"
#include "engine/render/MediaDemo.h"
#include "engine/render/RenderSystem.h"
#include "presentation/panels/PanelDemo.h"
#include "presentation/panels/UI.h"
#include "presentation/panels/UIPanelType.h"
#include "presentation/windows/UIManager.h"
#include "presentation/windows/UIPathDefines.h"

namespace {

// The stop signals are caught while the program loads, before main and the
// objects built before it: a stop that early is noticed by the first frame,
// which quits the way a window close does and leaves the store as far as it got.
struct CatchQuitSignalsEarly {
    CatchQuitSignalsEarly() { engine::catchQuitSignals(); }
};
__attribute__((init_priority(101))) CatchQuitSignalsEarly g_catchQuitSignalsEarly;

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
    std::vector<double> backs;  // hidden: game times of scripted back-key presses
    int windowWidth = 0, windowHeight = 0;  // 0: fitted to the desktop
    bool verbose = false;
    bool stats = false;  // the frame times and peak memory to the log at exit
    struct Window {
        EnumUIType kind;
        double seconds;  // game time of the opening
    };
    std::optional<Window> window;  // hidden: an older window opened on cue, for screenshots of it
    struct Panel {
        UIPanelType kind;
        double seconds;  // game time of the opening
    };
    std::optional<Panel> panel;  // hidden: a panel opened on cue, for screenshots of it
    std::optional<double> clockStart;  // headless: the manual clock's first Unix time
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

// Presses the back key at each time given, for a frame.
class ScriptedBackKey : public engine::Component {
public:
    explicit ScriptedBackKey(std::vector<double> times) : times_(std::move(times)) {}
    void update(float /*dt*/) override {
        engine::InputSystem& input = engine::InputSystem::of(engine());
        if (down_) {
            input.keyUp(engine::Key::Escape);
            down_ = false;
            ++next_;
        }
        if (next_ < times_.size() && engine().time() >= times_[next_]) {
            input.keyDown(engine::Key::Escape);
            down_ = true;
        }
    }

private:
    std::vector<double> times_;
    std::size_t next_ = 0;
    bool down_ = false;
};

// Opens an older window once the game time has come (over whatever scene stands then).
class ScriptedWindow : public engine::Component {
public:
    explicit ScriptedWindow(Options::Window window) : window_(window) {}
    void update(float /*dt*/) override {
        if (done_ || engine().time() < window_.seconds) return;
        done_ = true;
        UIManager::Instance().OpenUI(window_.kind);
    }

private:
    Options::Window window_;
    bool done_ = false;
};

// Opens a panel once the game time has come (over whatever scene stands then).
class ScriptedPanel : public engine::Component {
public:
    explicit ScriptedPanel(Options::Panel panel) : panel_(panel) {}
    void update(float /*dt*/) override {
        if (done_ || engine().time() < panel_.seconds) return;
        done_ = true;
        UI::Instance().OpenPanel(panel_.kind);
    }

private:
    Options::Panel panel_;
    bool done_ = false;
};

void usage() {
    std::fprintf(stderr,
                 "usage: bubble [--headless [--clock START]] [--frames N | --seconds S] [--data-dir DIR]\n"
                 "              [--screenshot FILE] [--window WxH] [--verbose] [--stats] [--level N] [--tap X,Y,S]... [--back S]...\n"
                 "              [--open-window KIND,S] [--open-panel KIND,S] [--demo-scene] [--demo-panels]\n"
                 "  --headless           run without a window on the game's own clock\n"
                 "  --clock START        start that clock at START (UTC): YYYY-MM-DD, YYYY-MM-DDTHH:MM:SS\n"
                 "                       or Unix seconds; else 2026-01-01\n"
                 "  --frames N           stop after N frames\n"
                 "  --seconds S          stop after S seconds of game time\n"
                 "  --data-dir DIR       keep the player's data in DIR instead of the XDG data folder\n"
                 "  --screenshot FILE    write the last frame as a PNG (after 3 frames unless told)\n"
                 "  --window WxH         open the window at this size (else the largest that fits)\n"
                 "  --verbose            print the game's debug lines too (they always go to game.log)\n"
                 "  --stats              at exit, write the frame count, the frame-time median, 99th\n"
                 "                       percentile and maximum, the share of frames over 16.7 ms and\n"
                 "                       the peak resident memory to game.log (and, with --verbose, the console)\n"
                 "  --level N            start straight in the game scene on level N\n"
                 "  --tap X,Y,S          touch the screen at X,Y (logical pixels from the lower left) at S\n"
                 "                       seconds of game time; may be given many times\n"
                 "  --back S             press the back key (Escape) at S seconds of game time; may be\n"
                 "                       given many times\n"
                 "  --open-window KIND,S open the older window KIND at S seconds of game time\n"
                 "  --open-panel KIND,S  open the panel KIND at S seconds of game time\n"
                 "  --demo-scene         show the media check scene instead of the game\n"
                 "  --demo-panels        show the panel check scene instead of the game\n");
}

// At the end of a run: what a lock on the store kept back gets a bounded wait;
// if it still cannot be written, the player is told rather than the log alone.
void saveAtExit(engine::Engine& game) {
    engine::PrefsStore& store = game.prefs();
    if (store.finish(engine::PrefsStore::kCloseWaitMs)) return;
    std::fprintf(stderr,
                 "bubble: this session's progress could not be saved: %s stayed locked by another program "
                 "(%zu values)\n",
                 store.file().string().c_str(), store.pendingWrites());
}

// The whole argument must be a whole number from min to max.
std::optional<long long> wholeNumber(const char* text, long long min, long long max) {
    const std::string_view v(text);
    long long n = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || error != std::errc() || end != v.data() + v.size() || n < min || n > max) return std::nullopt;
    return n;
}

// The whole argument must be a finite number from min to max.
std::optional<double> realNumber(std::string_view v, double min, double max) {
    double d = 0;
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), d);
    if (v.empty() || error != std::errc() || end != v.data() + v.size() || !std::isfinite(d) || d < min || d > max)
        return std::nullopt;
    return d;
}

// A start for the manual clock: a UTC date "YYYY-MM-DD" with an optional
// "THH:MM:SS", or whole Unix seconds.
constexpr double kMaxClock = 1e13;
std::optional<double> clockStart(std::string_view v) {
    if (const auto n = wholeNumber(std::string(v).c_str(), 0, static_cast<long long>(kMaxClock)))
        return static_cast<double>(*n);
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char rest = 0;
    int used = 0;
    const std::string text(v);
    if (text.size() == 10) {
        used = std::sscanf(text.c_str(), "%4d-%2d-%2d%c", &year, &month, &day, &rest);
        if (used != 3) return std::nullopt;
    } else if (text.size() == 19 && text[10] == 'T') {
        used = std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &year, &month, &day, &hour, &minute, &second,
                           &rest);
        if (used != 6) return std::nullopt;
    } else {
        return std::nullopt;
    }
    if (year < 1970 || month < 1 || month > 12 || day < 1 || day > engine::daysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59 || hour < 0 || minute < 0 || second < 0)
        return std::nullopt;
    return static_cast<double>(engine::daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second);
}

constexpr long long kMaxFrames = std::numeric_limits<int>::max();
constexpr double kMaxSeconds = 24.0 * 60 * 60;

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
        auto bad = [&](const char* what) {
            std::fprintf(stderr, "bubble: %s takes %s\n", a.c_str(), what);
            return false;
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            const char* v = value("--frames");
            if (!v) return false;
            const auto n = wholeNumber(v, 0, kMaxFrames);
            if (!n) return bad("a whole number of frames from 0 to 2147483647");
            o.frames = static_cast<long>(*n);
        } else if (a == "--seconds") {
            const char* v = value("--seconds");
            if (!v) return false;
            const auto d = realNumber(v, 0, kMaxSeconds);
            if (!d) return bad("a number of seconds from 0 to 86400");
            o.seconds = *d;
        } else if (a == "--data-dir") {
            const char* v = value("--data-dir");
            if (!v) return false;
            if (!*v) return bad("a folder name");
            o.dataDir = v;
        } else if (a == "--screenshot") {
            const char* v = value("--screenshot");
            if (!v) return false;
            if (!*v) return bad("a file name");
            o.screenshot = v;
        } else if (a == "--level") {
            const char* v = value("--level");
            if (!v) return false;
            const auto n = wholeNumber(v, 1, std::numeric_limits<int>::max());
            if (!n) return bad("a level number from 1");
            o.level = static_cast<int>(*n);
        } else if (a == "--tap") {
            const char* v = value("--tap");
            if (!v) return false;
            const std::string_view text(v);
            const auto c1 = text.find(',');
            const auto c2 = c1 == std::string_view::npos ? c1 : text.find(',', c1 + 1);
            const float big = std::numeric_limits<float>::max();
            const auto x = c2 == std::string_view::npos ? std::nullopt : realNumber(text.substr(0, c1), -big, big);
            const auto y = x ? realNumber(text.substr(c1 + 1, c2 - c1 - 1), -big, big) : std::nullopt;
            const auto t = y ? realNumber(text.substr(c2 + 1), 0, kMaxSeconds) : std::nullopt;
            if (!t) return bad("X,Y,SECONDS");
            o.taps.push_back({static_cast<float>(*x), static_cast<float>(*y), *t});
        } else if (a == "--back") {
            const char* v = value("--back");
            if (!v) return false;
            const auto t = realNumber(v, 0, kMaxSeconds);
            if (!t) return bad("SECONDS");
            o.backs.push_back(*t);
        } else if (a == "--window") {
            const char* v = value("--window");
            if (!v) return false;
            char rest = 0;
            if (std::sscanf(v, "%dx%d%c", &o.windowWidth, &o.windowHeight, &rest) != 2 || o.windowWidth < 90 ||
                o.windowHeight < 160 || o.windowWidth > 16384 || o.windowHeight > 16384) {
                return bad("WIDTHxHEIGHT, from 90x160 to 16384x16384");
            }
        } else if (a == "--open-window") {
            const char* v = value("--open-window");
            if (!v) return false;
            const std::string_view text(v);
            const auto comma = text.find(',');
            const auto kind = comma == std::string_view::npos ? std::nullopt
                                                              : UIPathDefines::FromName(std::string(text.substr(0, comma)));
            const auto t = kind ? realNumber(text.substr(comma + 1), 0, kMaxSeconds) : std::nullopt;
            if (!t) return bad("KIND,SECONDS");
            o.window = Options::Window{*kind, *t};
        } else if (a == "--open-panel") {
            const char* v = value("--open-panel");
            if (!v) return false;
            const std::string_view text(v);
            const auto comma = text.find(',');
            std::optional<UIPanelType> kind;
            for (std::size_t k = 1; comma != std::string_view::npos && k < kUIPanelTypeNames.size(); ++k)
                if (kUIPanelTypeNames[k] == text.substr(0, comma)) kind = static_cast<UIPanelType>(k);
            const auto t = kind ? realNumber(text.substr(comma + 1), 0, kMaxSeconds) : std::nullopt;
            if (!t) return bad("KIND,SECONDS");
            o.panel = Options::Panel{*kind, *t};
        } else if (a == "--clock") {
            const char* v = value("--clock");
            if (!v) return false;
            o.clockStart = clockStart(v);
            if (!o.clockStart) return bad("a UTC date YYYY-MM-DD[THH:MM:SS] from 1970 or Unix seconds from 0 to 10^13");
        } else if (a == "--verbose") {
            o.verbose = true;
        } else if (a == "--stats") {
            o.stats = true;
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
    }
    if (o.clockStart && !o.headless) {
        std::fprintf(stderr, "bubble: --clock sets the headless clock; it needs --headless\n");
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
    // A stop from outside quits as a window close does: the quit hooks save.
    engine::catchQuitSignals();
    try {
        engine::EngineConfig config;
        config.headless = options.headless;
        if (options.clockStart) config.clock = std::make_shared<engine::ManualClock>(*options.clockStart);
        config.dataDir = options.dataDir.empty() ? engine::defaultDataDir() : std::filesystem::path(options.dataDir);
        // One copy to a data folder: a second would run its store on memory and lose its progress.
        std::string lockProblem;
        auto lock = engine::InstanceLock::acquire(config.dataDir, &lockProblem);
        if (!lock && lockProblem.empty()) {
            const std::string why = "The game is already running on the data folder " + config.dataDir.string() +
                                    ". Close that copy first, then start the game again.";
            std::fprintf(stderr, "bubble: %s\n", why.c_str());
            // A copy started from a desktop menu has no console to read.
            if (!options.headless) engine::showDesktopMessage("Bubble shooter", why);
            return 1;
        }
        // A folder that cannot be written holds no second copy either: play on
        // with the values kept in memory, as for a store that cannot be opened.
        if (!lock)
            std::fprintf(stderr,
                         "bubble: the data folder %s is not writable (%s); this session's progress is kept in "
                         "memory only and will not be saved\n",
                         config.dataDir.string().c_str(), lockProblem.c_str());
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
        if (options.level) StartAtLevel(game, *options.level);
        if (!options.taps.empty()) {
            std::sort(options.taps.begin(), options.taps.end(),
                      [](const Options::Tap& a, const Options::Tap& b) { return a.seconds < b.seconds; });
            engine::Node* taps = game.createNode("ScriptedTaps");
            game.keepAcrossLoads(taps);
            taps->addComponent<ScriptedTaps>(options.taps);
        }
        if (!options.backs.empty()) {
            std::sort(options.backs.begin(), options.backs.end());
            engine::Node* backs = game.createNode("ScriptedBackKey");
            game.keepAcrossLoads(backs);
            backs->addComponent<ScriptedBackKey>(options.backs);
        }
        if (options.window) {
            engine::Node* opener = game.createNode("ScriptedWindow");
            game.keepAcrossLoads(opener);
            opener->addComponent<ScriptedWindow>(*options.window);
        }
        if (options.panel) {
            engine::Node* opener = game.createNode("ScriptedPanel");
            game.keepAcrossLoads(opener);
            opener->addComponent<ScriptedPanel>(*options.panel);
        }
        // A screenshot needs something drawn: a few frames, so that everything has started.
        if (!options.screenshot.empty() && !options.frames && !options.seconds) options.frames = 3;

        engine::FrameStats frameStats;
        const auto reportStats = [&] {
            if (options.stats) engine::Log::info(engine::FrameStats::describe(frameStats.summary()));
        };
        if (options.headless) {
            engine::InputSystem::of(game);
            auto* render = engine::RenderSystem::installHeadless(game);
            const float dt = 1.0f / static_cast<float>(std::max(1, game.platform().targetFrameRate));
            if (!options.stats) {
                if (options.frames) game.runFrames(*options.frames, dt);
                else game.runFor(options.seconds.value_or(10.0), dt);
            } else {
                // The same stepping as runFrames and runFor, one timed frame at a time.
                const double end = game.time() + options.seconds.value_or(10.0) - 1e-9;
                for (long n = 0; !game.quitRequested() && !engine::quitSignalled() &&
                                 (options.frames ? n < *options.frames : game.time() < end);
                     ++n) {
                    const auto t0 = std::chrono::steady_clock::now();
                    game.step(dt);
                    frameStats.add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                }
            }
            int status = 0;
            if (!options.screenshot.empty() && (!render || !render->saveScreenshot(options.screenshot))) {
                std::fprintf(stderr, "bubble: could not write the screenshot %s\n", options.screenshot.c_str());
                status = 1;
            }
            game.sendApplicationQuit();
            reportStats();
            saveAtExit(game);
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
        if (options.stats) run.stats = &frameStats;
        const int status = engine::runWindowed(game, *window, run);
        reportStats();
        saveAtExit(game);
        return status;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "bubble: fatal error: %s\n", e.what());
        return 1;
    }
}
