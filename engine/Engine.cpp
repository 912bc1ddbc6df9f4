/*
 * Owns the node trees, the flat list of components and the services, and drives them one frame at
 * a time through step. A frame takes in network answers and posted work, then runs fixed steps,
 * updates, routines, late updates and rendering. endOfFrame follows with the queued destroys and
 * scene loads, so nodes queued for removal stay valid while the frame's callbacks run. A component
 * that goes away leaves a null in the list until the frame's end, which keeps positions steady for
 * the loops that index it.
 */
#include "engine/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/Log.h"
#include "engine/QuitSignals.h"
#include "engine/http/ScriptedHttp.h"

namespace engine {

namespace {
// The newest engine; its destructor clears this.
Engine* g_engine = nullptr;
}

Engine& Engine::get() {
    if (!g_engine) {
        Log::error("Engine: used before one was made");
        std::abort();
    }
    return *g_engine;
}

Engine* Engine::tryGet() { return g_engine; }

Engine::Engine(EngineConfig config)
    : config_(std::move(config)), random_(config_.randomSeed), fixedDeltaTime_(config_.fixedDeltaTime) {
    if (g_engine) Log::warning("Engine: a second engine replaces the running one");
    g_engine = this;
    // A headless run without a given clock gets the manual one, which advances with the frames, so
    // its dates do not depend on the machine.
    clock_ = config_.clock ? config_.clock
                           : (config_.headless ? std::shared_ptr<Clock>(std::make_shared<ManualClock>())
                                               : std::shared_ptr<Clock>(std::make_shared<SystemClock>()));
    const auto root = config_.resourceRoot.empty() ? Resources::defaultRoot() : config_.resourceRoot;
    resources_ = std::make_unique<Resources>(root);
    settings_.loadFile(root / "settings.json");
    if (!config_.dataDir.empty()) settings_.loadFile(config_.dataDir / "settings.json");
    prefs_ = std::make_unique<PrefsStore>(config_.dataDir.empty() ? std::filesystem::path(":memory:")
                                                                  : config_.dataDir / "prefs.db");

    const std::string kind = settings_.getString("platform.kind", "Android");
    // Any kind other than the two named here counts as Android.
    platform_.kind = kind == "IPhonePlayer" ? PlatformKind::IPhone
                     : kind == "Desktop"    ? PlatformKind::Desktop
                                            : PlatformKind::Android;
    std::string language = settings_.getString("platform.language");
    // LANG is not read in a headless run, which takes English unless the settings name a language.
    if (language.empty() && !config_.headless) {
        const char* lang = std::getenv("LANG");
        language = languageFromLocale(lang ? lang : "");
    }
    platform_.systemLanguage = language.empty() ? "English" : language;
    platform_.deviceId = config_.dataDir.empty() ? "headless-device-0000000000000000"
                                                 : loadOrCreateDeviceId(config_.dataDir);
    platform_.targetFrameRate = settings_.getInt("platform.frameRate", 60, 1, 1000);

    // The client is given this engine, so it is made last, after the clock, settings and platform
    // are filled. Any value other than "network" selects the scripted one.
    const std::string backend = settings_.getString("http.backend", config_.headless ? "scripted" : "network");
    if (backend == "network") http_ = makeNetworkHttpClient(*this);
    else http_ = std::make_unique<ScriptedHttp>(*this);
}

Engine::~Engine() {
    // A request in flight must not post into an engine that is half gone; what
    // the destroy hooks below may still ask is recorded and never answered.
    http_ = std::make_unique<ScriptedHttp>(*this);
    // Scene nodes first, then the kept set; their hooks may still use the services.
    for (auto& r : sceneRoots_) callDestroyHooks(r.get());
    // The hooks of all scene trees have run before the first of those trees is freed, so a hook
    // can still reach nodes under another root.
    sceneRoots_.clear();
    for (auto& r : keptRoots_) callDestroyHooks(r.get());
    keptRoots_.clear();
    systems_.clear();
    // An engine that was replaced must not clear its successor's pointer.
    if (g_engine == this) g_engine = nullptr;
}

// ------------------------------------------------------------------ loop

template <class F>
void Engine::forEachComponent(F&& f) {
    // The count is taken beforehand and slots are read by index: the callback may add components,
    // which moves the vector's storage, and the new ones are not visited this time.
    const std::size_t count = components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = components_[i];
        if (c && !c->destroyed_ && c->awoken_) f(c);
    }
}

// Advances the game by one frame of dt seconds. The order of the phases is what components and
// systems rely on, so moving one changes what the others see.
void Engine::step(float dt) {
    ++frame_;
    deltaTime_ = dt;
    time_ += dt;
    clock_->onFrame(dt);
    // Set before anything can resume a routine, so waits are measured against this frame.
    routines_.frame = frame_;
    routines_.time = time_;

    http_->pump(time_);
    prefs_->retryPending();  // writes a lock kept back, without waiting
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(postMutex_);
        // The queue is swapped out under the lock and run without it. Work that posts again does
        // not block, and its new entry waits for the next frame.
        work.swap(posted_);
    }
    for (auto& w : work) w();
    bridge_.deliverPending();

    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->preUpdate(*this);

    // Tells whether a component may be called now, and starts it first if it has not started. The
    // conditions are checked again after start, which may have destroyed, disabled or deactivated
    // it.
    auto ready = [this](Component* c) {
        if (!c || c->destroyed_ || !c->enabled_ || !c->node_->activeInHierarchy_) return false;
        if (!c->started_) {
            if (c->createdFrame_ >= frame_) return false;  // created this frame: starts next frame
            c->started_ = true;
            c->start();
            if (c->destroyed_ || !c->enabled_ || !c->node_->activeInHierarchy_) return false;
        }
        return true;
    };

    // Time left over carries to the next frame: with a fixed step of 0.02, a frame of 0.05 runs
    // two steps and keeps 0.01.
    fixedAccumulator_ += dt;
    int fixedSteps = 0;
    // The small tolerance stops rounding from putting off a step that is due.
    while (fixedAccumulator_ + 1e-7 >= fixedDeltaTime_ && fixedSteps < 64) {
        fixedAccumulator_ -= fixedDeltaTime_;
        ++fixedSteps;
        inFixedStep_ = true;
        // A component flagged as having no fixed update is passed over only once started, because
        // ready is also what starts it.
        for (std::size_t i = 0, n = components_.size(); i < n; ++i)
            if (Component* c = components_[i]; !(c && c->noFixedUpdate_ && c->started_) && ready(c))
                c->fixedUpdate(fixedDeltaTime_);
        for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->fixedStep(*this, fixedDeltaTime_);
        inFixedStep_ = false;
    }
    if (fixedSteps == 64) fixedAccumulator_ = 0;  // never spiral after a stall

    // A component without an update still starts here, the frame after its creation.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; !(c && c->noUpdate_ && c->started_) && ready(c)) c->update(dt);

    // Routines resume after every update of the frame, so they see its results, and before the
    // late updates.
    routines_.resumeUpdatePhase();

    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->lateUpdate(*this, dt);
    // Only started components take part. One that becomes active after the update pass waits for
    // the next frame, so start and update come before its first late update.
    for (std::size_t i = 0, n = components_.size(); i < n; ++i)
        if (Component* c = components_[i]; c && c->started_ && !c->noLateUpdate_ && ready(c)) c->lateUpdate(dt);

    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->render(*this);

    endOfFrame();
}

void Engine::runFrames(std::int64_t frames, float dt) {
    // A quit is looked for before each frame, so a frame that has begun is completed.
    for (std::int64_t i = 0; i < frames && !quitRequested_ && !quitSignalled(); ++i) step(dt);
}

void Engine::runFor(double seconds, float dt) {
    // The small margin keeps rounding in the summed time from adding an extra frame.
    const double end = time_ + seconds - 1e-9;
    while (time_ < end && !quitRequested_ && !quitSignalled()) step(dt);
}

bool Engine::runUntil(const std::function<bool()>& condition, double maxSeconds, float dt) {
    const double end = time_ + maxSeconds;
    // The condition is tested before the time limit, so one that already holds returns true
    // without a step, even when maxSeconds is 0.
    while (!condition()) {
        if (time_ >= end || quitRequested_) return false;
        step(dt);
    }
    return true;
}

void Engine::endOfFrame() {
    routines_.resumeEndOfFrame();
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->endOfFrame(*this);

    if (!pendingDestroys_.empty()) {
        // Entries not yet due go back to the queue before any hook runs. A destroy requested by a
        // hook therefore joins the queue for a later frame and does not disturb this loop.
        std::vector<PendingDestroy> due;
        std::vector<PendingDestroy> later;
        for (auto& p : pendingDestroys_) (p.due <= time_ + 1e-9 ? due : later).push_back(p);
        pendingDestroys_.swap(later);
        for (auto& p : due) {
            // An entry whose target is already gone yields null on both sides and is dropped.
            if (Component* c = p.component.get()) destroyComponentNow(c);
            else if (Node* n = p.node.get()) destroyNow(n);
        }
    }

    advanceBackgroundLoad();
    if (scenePending_) {
        // Cleared before the load, so a builder that asks for another scene gets it at the end of
        // the next frame.
        scenePending_ = false;
        performSceneLoad(pendingScene_);
    }
    // Comes last, when the loops of this frame that index the list are over.
    compactComponents();
}

// ------------------------------------------------------------------ components

void Engine::registerComponent(Component* c) {
    // Remembering the position lets unregisterComponent find the entry without a search.
    c->slot_ = components_.size();
    components_.push_back(c);
    ++liveComponents_;
}

void Engine::unregisterComponent(Component* c) {
    // The slot must still hold this very component, so a repeated call changes nothing. The entry
    // is set to null and not erased, since a running loop may be indexing the list.
    if (c->slot_ < components_.size() && components_[c->slot_] == c) {
        components_[c->slot_] = nullptr;
        --liveComponents_;
        componentsDirty_ = true;
    }
    c->slot_ = SIZE_MAX;
}

// Closes the gaps and keeps the order: A, null, B becomes A, B, and B's slot changes from 2 to 1.
void Engine::compactComponents() {
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        if (Component* c = components_[i]) {
            c->slot_ = out;
            components_[out++] = c;
        }
    }
    components_.resize(out);
}

// Calls awake once, then onEnable if the component is enabled. If awake destroys the component or
// deactivates its node, onEnable is held back. enabledCalled_ records the call so that
// retireComponent can pair it with onDisable.
void Engine::awakeAndEnable(Component* c) {
    if (!c->awoken_) {
        c->awoken_ = true;
        c->awake();
        if (c->destroyed_ || !c->node_->activeInHierarchy_) return;
    }
    if (c->enabled_ && !c->enabledCalled_) {
        c->enabledCalled_ = true;
        c->onEnable();
    }
}

// ------------------------------------------------------------------ nodes

Node* Engine::createNode(std::string name, Node* parent) {
    auto node = std::make_unique<Node>(std::move(name));
    Node* raw = node.get();
    raw->engine_ = this;
    if (parent) {
        raw->parent_ = parent;
        // A child starts with its parent's state, so one made under an inactive parent is inactive
        // at once.
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(node));
    } else {
        sceneRoots_.push_back(std::move(node));
    }
    return raw;
}

// Hands over ownership of a root from either list. A node that is not a root gives null and
// nothing changes.
std::unique_ptr<Node> Engine::takeRoot(Node* node) {
    for (auto* list : {&sceneRoots_, &keptRoots_}) {
        auto it = std::find_if(list->begin(), list->end(), [node](auto& p) { return p.get() == node; });
        if (it != list->end()) {
            auto out = std::move(*it);
            list->erase(it);
            return out;
        }
    }
    return nullptr;
}

void Engine::addRoot(std::unique_ptr<Node> node) {
    (node->kept_ ? keptRoots_ : sceneRoots_).push_back(std::move(node));
}

void Engine::keepAcrossLoads(Node* node) {
    if (!node) return;
    // Only whole trees can be kept: asking for a child keeps its root and everything under it.
    Node* root = node;
    while (root->parent_) root = root->parent_;
    if (root->kept_) return;
    auto owned = takeRoot(root);
    root->kept_ = true;
    if (owned) keptRoots_.push_back(std::move(owned));
}

// Queues the node, to be destroyed at the end of a frame at the earliest. Without a delay it is
// marked at once, so find stops returning it though it still exists; with a delay it can be found
// until its time comes.
void Engine::destroy(Node* node, float delay) {
    if (!node || node->destroyed_) return;
    if (delay <= 0) node->pendingDestroy_ = true;
    pendingDestroys_.push_back({node, nullptr, time_ + std::max(0.0f, delay)});
}

void Engine::destroy(Component* component, float delay) {
    if (!component || component->destroyed_) return;
    pendingDestroys_.push_back({nullptr, component, time_ + std::max(0.0f, delay)});
}

// Does not wait for the end of the frame: the node and its children are freed on return, so the
// caller must not use pointers to them afterwards.
void Engine::destroyImmediate(Node* node) {
    if (node && !node->destroyed_) destroyNow(node);
}

// Retires a node's components, then its children's, without freeing anything. The mark is set
// first, so a hook that leads back to the same node finds nothing left to do.
void Engine::callDestroyHooks(Node* node) {
    if (node->destroyed_) return;
    node->destroyed_ = true;
    node->pendingDestroy_ = true;
    // The pointers are copied first, because a hook may change the node's own component list.
    std::vector<Component*> list;
    for (auto& c : node->components_) list.push_back(c.get());
    for (Component* c : list) retireComponent(c);
    for (Node* ch : node->children()) callDestroyHooks(ch);
}

// onDisable runs only if onEnable did, and while the component does not yet count as destroyed;
// onDestroy runs only if awake did. Routines are stopped last, which also ends one started by
// those hooks.
void Engine::retireComponent(Component* c) {
    if (c->destroyed_) return;
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
    c->destroyed_ = true;
    if (c->awoken_) c->onDestroy();
    c->stopAllRoutines();
}

void Engine::destroyNow(Node* node) {
    // The hooks run while the subtree is still attached, so they can look at their parents; only
    // then is it detached and freed.
    callDestroyHooks(node);
    std::unique_ptr<Node> owned;
    node->detachFromParent(owned);
    owned.reset();
}

void Engine::destroyComponentNow(Component* c) {
    if (c->destroyed_) return;
    retireComponent(c);
    auto& list = c->node_->components_;
    // Searched after the hooks, which may have shifted the entries. Erasing the entry frees the
    // component.
    auto it = std::find_if(list.begin(), list.end(), [c](auto& p) { return p.get() == c; });
    if (it != list.end()) list.erase(it);
}

namespace {
// Searches depth first, a node before its children. An inactive or pending node hides its whole
// subtree.
Node* findActive(Node* n, std::string_view name) {
    if (!n->activeInHierarchy() || n->pendingDestroy()) return nullptr;
    if (n->name() == name) return n;
    for (std::size_t i = 0; i < n->childCount(); ++i)
        if (Node* f = findActive(n->child(i), name)) return f;
    return nullptr;
}
}  // namespace

Node* Engine::find(std::string_view name) const {
    // Kept trees come first, so they win when a scene node has the same name.
    for (auto* list : {&keptRoots_, &sceneRoots_})
        for (auto& r : *list)
            if (Node* f = findActive(r.get(), name)) return f;
    return nullptr;
}

std::vector<Node*> Engine::roots() const {
    std::vector<Node*> out;
    for (auto& r : keptRoots_) out.push_back(r.get());
    for (auto& r : sceneRoots_) out.push_back(r.get());
    return out;
}

// Same order as roots, but fills the caller's vector, whose storage can be reused from call to
// call.
void Engine::collectRoots(std::vector<Node*>& out) const {
    out.clear();
    for (auto& r : keptRoots_) out.push_back(r.get());
    for (auto& r : sceneRoots_) out.push_back(r.get());
}

// ------------------------------------------------------------------ scenes

void Engine::registerScene(const std::string& name, SceneBuilder builder) { builders_[name] = std::move(builder); }

// Takes effect at the end of the frame, and the last name asked for wins. A background load under
// way is cancelled.
void Engine::loadScene(const std::string& name) {
    if (backgroundLoad_ && !backgroundLoad_->done_) {
        backgroundLoad_->cancelled_ = true;
        backgroundLoad_.reset();
    }
    pendingScene_ = name;
    scenePending_ = true;
}

std::shared_ptr<SceneLoad> Engine::loadSceneAsync(const std::string& name) {
    // A replaced load is marked cancelled and never becomes done; whoever holds its handle has to
    // check for that.
    if (backgroundLoad_ && !backgroundLoad_->done_) backgroundLoad_->cancelled_ = true;
    backgroundLoad_ = std::make_shared<SceneLoad>();
    backgroundLoad_->scene_ = name;
    backgroundLoad_->startedFrame_ = frame_;
    return backgroundLoad_;
}

void Engine::advanceBackgroundLoad() {
    if (!backgroundLoad_ || backgroundLoad_->done_ || backgroundLoad_->cancelled_) return;
    SceneLoad& load = *backgroundLoad_;
    // Loading itself is instant here; progress still climbs over two frames
    // so that a bar has something to show, then holds at 0.9.
    if (load.progress_ < 0.9f) {
        load.progress_ = std::min(0.9f, load.progress_ + 0.45f);
        return;
    }
    if (!load.allowSceneActivation) return;
    // Holds the load while load still refers to it: the member is emptied before the scene is
    // built, which leaves room for the builder to begin a new load.
    auto keep = backgroundLoad_;
    backgroundLoad_.reset();
    scenePending_ = false;
    performSceneLoad(load.scene_);
    load.progress_ = 1.0f;
    // Set after the scene is built, so code waiting for it finds the new nodes in place.
    load.done_ = true;
}

void Engine::performSceneLoad(const std::string& name) {
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->beforeSceneUnload(*this);
    // The old trees leave the list before their hooks run: find no longer reaches them, and a root
    // that a hook creates belongs to the new scene.
    auto old = std::move(sceneRoots_);
    sceneRoots_.clear();
    for (auto& r : old) callDestroyHooks(r.get());
    old.clear();
    activeScene_ = name;
    ++sceneLoads_;
    auto it = builders_.find(name);
    // An unknown name still unloads the old scene and leaves only the kept trees; the systems are
    // told of the load all the same.
    if (it == builders_.end()) {
        Log::error("Engine: no scene named \"", name, "\" is registered");
    } else {
        // Runs a copy, so the builder may register a scene under its own name without replacing
        // the function being run.
        auto builder = it->second;
        builder(*this);
    }
    for (std::size_t si = 0; si < systems_.size(); ++si) systems_[si]->afterSceneLoad(*this);
}

// ------------------------------------------------------------------ application

void Engine::sendApplicationPause(bool paused) {
    forEachComponent([paused](Component* c) { c->onApplicationPause(paused); });
}

void Engine::sendApplicationFocus(bool focused) {
    forEachComponent([focused](Component* c) { c->onApplicationFocus(focused); });
}

void Engine::sendApplicationQuit() {
    // The components go first, so the preferences they write in this hook are part of the flush.
    forEachComponent([](Component* c) { c->onApplicationQuit(); });
    prefs_->flush();
    quitRequested_ = true;
}

// The lock lets other threads hand work to the frame loop. It runs early in the next step, in the
// order posted.
void Engine::post(std::function<void()> work) {
    std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

}  // namespace engine
