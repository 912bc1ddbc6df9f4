#pragma once
// The engine: one frame loop, one clock, the scene registry and the services.
//
// A frame (step):
//   1. time advances; posted main-thread work (HTTP answers among it) and native
//      messages are delivered
//   2. systems' pre-update (input)
//   3. fixed steps (component fixedUpdate, then physics)
//   4. start (for components created before this frame) and update, in creation order
//   5. routines whose waits ended
//   6. systems' late update (tweens), component lateUpdate
//   7. render
//   8. end of frame: end-of-frame routines, due destroys, a pending scene load
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/Clock.h"
#include "engine/EventBus.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/NativeBridge.h"
#include "engine/Node.h"
#include "engine/Platform.h"
#include "engine/PrefsStore.h"
#include "engine/Random.h"
#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Settings.h"

namespace engine {

class Engine;

// A piece of the engine with its own place in the frame (input, physics, tweens, drawing).
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    virtual void preUpdate(Engine&) {}
    virtual void fixedStep(Engine&, float /*dt*/) {}
    virtual void lateUpdate(Engine&, float /*dt*/) {}
    virtual void render(Engine&) {}
    virtual void endOfFrame(Engine&) {}
    virtual void beforeSceneUnload(Engine&) {}
    virtual void afterSceneLoad(Engine&) {}
};

// A background scene load. Progress rises to 0.9 and holds there while
// activation is held; releasing it completes the switch at the end of a frame.
class SceneLoad {
public:
    const std::string& sceneName() const { return scene_; }
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool cancelled() const { return cancelled_; }
    bool allowSceneActivation = true;

private:
    friend class Engine;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
    bool cancelled_ = false;
    std::uint64_t startedFrame_ = 0;
};

struct EngineConfig {
    bool headless = true;
    std::filesystem::path dataDir;       // empty: a store in memory (tests)
    std::filesystem::path resourceRoot;  // empty: Resources::defaultRoot()
    std::shared_ptr<Clock> clock;        // empty: manual when headless, else the system clock
    float fixedDeltaTime = 0.02f;
    std::uint64_t randomSeed = 12345;
};

class Engine {
public:
    using SceneBuilder = std::function<void(Engine&)>;

    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine. There is one at a time.
    static Engine& get();
    static Engine* tryGet();

    // ---- time and the loop
    void step(float dt);
    void runFrames(std::int64_t frames, float dt = 1.0f / 60.0f);
    void runFor(double seconds, float dt = 1.0f / 60.0f);
    // Steps frames until the condition holds or the time runs out; true when it held.
    bool runUntil(const std::function<bool()>& condition, double maxSeconds, float dt = 1.0f / 60.0f);
    double time() const { return time_; }
    float deltaTime() const { return deltaTime_; }
    std::uint64_t frameCount() const { return frame_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    bool inFixedStep() const { return inFixedStep_; }

    // ---- nodes
    Node* createNode(std::string name, Node* parent = nullptr);
    // Destroyed at the end of the frame (or after the delay); handles read empty after.
    void destroy(Node* node, float delay = 0);
    void destroy(Component* component, float delay = 0);
    // Destroys now. Only for code that owns the node outright (tests, scene unload).
    void destroyImmediate(Node* node);
    // Keeps the node's root across scene loads.
    void keepAcrossLoads(Node* node);
    // The first active node with this name, in the kept set and the loaded scene.
    Node* find(std::string_view name) const;
    std::vector<Node*> roots() const;
    // The same roots written into out, reusing its storage (for per-frame walks).
    void collectRoots(std::vector<Node*>& out) const;
    std::size_t componentCount() const { return liveComponents_; }

    // ---- scenes
    void registerScene(const std::string& name, SceneBuilder builder);
    bool hasScene(const std::string& name) const { return builders_.count(name) > 0; }
    // Takes effect at the end of the frame. Cancels a held background load.
    void loadScene(const std::string& name);
    std::shared_ptr<SceneLoad> loadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeScene_; }
    std::uint64_t sceneLoadCount() const { return sceneLoads_; }

    // ---- application
    void sendApplicationPause(bool paused);
    void sendApplicationFocus(bool focused);
    void sendApplicationQuit();
    void requestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool headless() const { return config_.headless; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }

    // ---- services
    RoutineScheduler& routines() { return routines_; }
    EventBus& events() { return events_; }
    PrefsStore& prefs() { return *prefs_; }
    Resources& resources() { return *resources_; }
    Settings& settings() { return settings_; }
    PlatformFacts& platform() { return platform_; }
    NativeBridge& bridge() { return bridge_; }
    Clock& clock() { return *clock_; }
    // The manual clock when the engine runs on one, else null.
    ManualClock* manualClock() { return dynamic_cast<ManualClock*>(clock_.get()); }
    Random& random() { return random_; }
    // HTTP GET. Headless engines start on the scripted twin (setting "http.backend"
    // "network" overrides); windowed ones on the network.
    HttpClient& http() { return *http_; }
    void setHttp(std::unique_ptr<HttpClient> client) { http_ = std::move(client); }

    // Runs on the main thread at the start of the next frame; callable from any thread.
    void post(std::function<void()> work);

    // ---- systems
    // Systems run in the order they were added. One may be added during a frame
    // (a system's own "of(engine)" on first use); it joins the phases still to come.
    template <class T, class... Args>
    T& addSystem(Args&&... args) {
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        systemIndex_[std::type_index(typeid(T))] = owned.get();
        systems_.push_back(std::move(owned));
        return ref;
    }
    template <class T>
    T* system() const {
        auto it = systemIndex_.find(std::type_index(typeid(T)));
        return it == systemIndex_.end() ? nullptr : static_cast<T*>(it->second);
    }

private:
    friend class Node;
    friend class Component;

    void registerComponent(Component* c);
    void unregisterComponent(Component* c);
    void awakeAndEnable(Component* c);
    void destroyNow(Node* node);
    void destroyComponentNow(Component* c);
    void callDestroyHooks(Node* node);
    // onDisable and onDestroy as due, then its routines end.
    void retireComponent(Component* c);
    std::unique_ptr<Node> takeRoot(Node* node);
    void addRoot(std::unique_ptr<Node> node);
    void endOfFrame();
    void performSceneLoad(const std::string& name);
    void advanceBackgroundLoad();
    void compactComponents();
    template <class F>
    void forEachComponent(F&& f);

    EngineConfig config_;
    std::shared_ptr<Clock> clock_;
    std::unique_ptr<PrefsStore> prefs_;
    std::unique_ptr<Resources> resources_;
    Settings settings_;
    PlatformFacts platform_;
    NativeBridge bridge_;
    EventBus events_;
    Random random_;
    RoutineScheduler routines_;

    double time_ = 0;
    float deltaTime_ = 0;
    std::uint64_t frame_ = 0;
    float fixedDeltaTime_;
    double fixedAccumulator_ = 0;
    bool inFixedStep_ = false;

    std::vector<std::unique_ptr<Node>> sceneRoots_;
    std::vector<std::unique_ptr<Node>> keptRoots_;
    std::vector<Component*> components_;
    std::size_t liveComponents_ = 0;
    bool componentsDirty_ = false;

    struct PendingDestroy {
        Weak<Node> node;
        Weak<Component> component;
        double due;
    };
    std::vector<PendingDestroy> pendingDestroys_;

    std::unordered_map<std::string, SceneBuilder> builders_;
    std::string activeScene_;
    std::string pendingScene_;
    bool scenePending_ = false;
    std::shared_ptr<SceneLoad> backgroundLoad_;
    std::uint64_t sceneLoads_ = 0;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::unique_ptr<HttpClient> http_;  // posts its answers; dropped first when the engine goes

    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unordered_map<std::type_index, EngineSystem*> systemIndex_;
    bool quitRequested_ = false;
};

}  // namespace engine
