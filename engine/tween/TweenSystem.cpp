/*
 * Makes tweens, owns the root ones in tweens_ and moves them once a frame. A factory wraps a
 * getter and a setter for a node, a graphic or a caller's value into a tween and adds it to the
 * list; a sequence may later take it out through adopt. lateUpdate advances the running roots,
 * then sweep destroys the ended ones. The control methods walk the same list and only flag tweens
 * or jump them to their end, so the list keeps its slots during a walk.
 */
#include "engine/tween/TweenSystem.h"

#include <algorithm>

#include "engine/Log.h"

namespace engine {

TweenSystem::~TweenSystem() = default;

// The system is added to the engine on first use, so callers need no set-up step of their own.
TweenSystem& TweenSystem::of(Engine& engine) {
    if (auto* s = engine.system<TweenSystem>()) return *s;
    return engine.addSystem<TweenSystem>(engine);
}

// ------------------------------------------------------------------ factories

namespace {
// One axis of a node's world position, local position or scale, for the
// one-axis tweens: the other two axes are read back each step, so tweens on
// different axes of one node do not undo each other.
template <float Vec3::*Axis>
float getWorldAxis(const Node& n) { return n.position().*Axis; }
// The axis is a template argument, so each instance is a plain function whose address fits the
// function pointers that nodeFloat takes.
template <float Vec3::*Axis>
void setWorldAxis(Node& n, float v) {
    Vec3 p = n.position();
    p.*Axis = v;
    n.setPosition(p);
}
template <float Vec3::*Axis>
float getLocalAxis(const Node& n) { return n.localPosition().*Axis; }
template <float Vec3::*Axis>
void setLocalAxis(Node& n, float v) {
    Vec3 p = n.localPosition();
    p.*Axis = v;
    n.setLocalPosition(p);
}
template <float Vec3::*Axis>
float getScaleAxis(const Node& n) { return n.localScale().*Axis; }
template <float Vec3::*Axis>
void setScaleAxis(Node& n, float v) {
    Vec3 s = n.localScale();
    s.*Axis = v;
    n.setLocalScale(s);
}
}  // namespace

// Factories return a reference, so a refused call still needs a real tween for the caller's
// chained setters. This one does nothing and is already killed, so it never moves and the next
// sweep removes it; the reference must not be kept beyond that.
Tween& TweenSystem::rejected(const char* what) {
    Log::error("Tween: ", what, " without a target is ignored");
    auto& t = add(std::make_unique<PropertyTween<float>>([] { return 0.0f; }, [](const float&) {}, 0.0f, 0.0f),
                  nullptr);
    t.killed_ = true;
    return t;
}

// The lambdas hold a bare pointer to the node, so the node is also passed on as the target: once
// it is destroyed, the next advance marks the tween broken instead of calling them. The getter
// first runs at start-up, not here.
Tween& TweenSystem::nodeFloat(Node* node, const char* what, float to, float duration, float (*get)(const Node&),
                              void (*set)(Node&, float)) {
    if (!node) return rejected(what);
    return add(std::make_unique<PropertyTween<float>>([node, get] { return get(*node); },
                                                      [node, set](const float& v) { set(*node, v); }, to, duration),
               node);
}

// The same as nodeFloat for whole vectors. All three axes are written at each step, so this
// overrides what a one-axis tween on the same property wrote earlier in the frame.
Tween& TweenSystem::nodeVec(Node* node, const char* what, Vec3 to, float duration, Vec3 (*get)(const Node&),
                            void (*set)(Node&, const Vec3&)) {
    if (!node) return rejected(what);
    return add(std::make_unique<PropertyTween<Vec3>>([node, get] { return get(*node); },
                                                     [node, set](const Vec3& v) { set(*node, v); }, to, duration),
               node);
}

// Lambdas without captures turn into the plain function pointers that nodeVec expects.
Tween& TweenSystem::move(Node* node, Vec3 to, float duration) {
    return nodeVec(
        node, "move", to, duration, [](const Node& n) { return n.position(); },
        [](Node& n, const Vec3& v) { n.setPosition(v); });
}

Tween& TweenSystem::moveX(Node* node, float to, float duration) {
    return nodeFloat(node, "moveX", to, duration, getWorldAxis<&Vec3::x>, setWorldAxis<&Vec3::x>);
}

Tween& TweenSystem::moveY(Node* node, float to, float duration) {
    return nodeFloat(node, "moveY", to, duration, getWorldAxis<&Vec3::y>, setWorldAxis<&Vec3::y>);
}

Tween& TweenSystem::moveZ(Node* node, float to, float duration) {
    return nodeFloat(node, "moveZ", to, duration, getWorldAxis<&Vec3::z>, setWorldAxis<&Vec3::z>);
}

Tween& TweenSystem::localMove(Node* node, Vec3 to, float duration) {
    return nodeVec(
        node, "localMove", to, duration, [](const Node& n) { return n.localPosition(); },
        [](Node& n, const Vec3& v) { n.setLocalPosition(v); });
}

Tween& TweenSystem::localMoveX(Node* node, float to, float duration) {
    return nodeFloat(node, "localMoveX", to, duration, getLocalAxis<&Vec3::x>, setLocalAxis<&Vec3::x>);
}

Tween& TweenSystem::localMoveY(Node* node, float to, float duration) {
    return nodeFloat(node, "localMoveY", to, duration, getLocalAxis<&Vec3::y>, setLocalAxis<&Vec3::y>);
}

Tween& TweenSystem::localMoveZ(Node* node, float to, float duration) {
    return nodeFloat(node, "localMoveZ", to, duration, getLocalAxis<&Vec3::z>, setLocalAxis<&Vec3::z>);
}

Tween& TweenSystem::scale(Node* node, Vec3 to, float duration) {
    return nodeVec(
        node, "scale", to, duration, [](const Node& n) { return n.localScale(); },
        [](Node& n, const Vec3& v) { n.setLocalScale(v); });
}

Tween& TweenSystem::scale(Node* node, float uniform, float duration) {
    // This check cannot be left to the overload below, because the node's z scale is read before
    // that call.
    if (!node) return rejected("scale");
    // Only x and y take the uniform value. The z goal is the node's z scale at the time of this
    // call, not at the tween's start.
    return scale(node, Vec3{uniform, uniform, node->localScale().z}, duration);
}

Tween& TweenSystem::scaleX(Node* node, float to, float duration) {
    return nodeFloat(node, "scaleX", to, duration, getScaleAxis<&Vec3::x>, setScaleAxis<&Vec3::x>);
}

Tween& TweenSystem::scaleY(Node* node, float to, float duration) {
    return nodeFloat(node, "scaleY", to, duration, getScaleAxis<&Vec3::y>, setScaleAxis<&Vec3::y>);
}

// In Fast mode the end is worked out at start-up and may lie outside 0 to 360: from 350 to 10 the
// short way is 20 degrees, so the tween runs up to 370.
Tween& TweenSystem::rotate(Node* node, float degrees, float duration, RotateMode mode) {
    if (!node) return rejected("rotate");
    return add(std::make_unique<RotateTween>(
                   [node] { return node->rotation(); },
                   [node](const float& world) {
                       // The tween runs on the world angle but writes the local one. The parent's
                       // rotation is read at each step, so a parent that turns meanwhile does not
                       // shift the result: world 90 under a parent at 30 writes 60.
                       const float parent = node->parent() ? node->parent()->rotation() : 0.0f;
                       node->setLocalRotation(world - parent);
                   },
                   degrees, duration, mode),
               node);
}

// Start value and writes are both local here, so the parent's rotation plays no part.
Tween& TweenSystem::localRotate(Node* node, float degrees, float duration, RotateMode mode) {
    if (!node) return rejected("localRotate");
    return add(std::make_unique<RotateTween>([node] { return node->localRotation(); },
                                             [node](const float& v) { node->setLocalRotation(v); }, degrees,
                                             duration, mode),
               node);
}

// The list holds only the points to visit. The node's world position at start-up becomes the first
// point of the path, so it should not be repeated in the list.
Tween& TweenSystem::path(Node* node, std::vector<Vec3> waypoints, float duration, PathType type) {
    if (!node) return rejected("path");
    return add(std::make_unique<PathTween>([node] { return node->position(); },
                                           [node](const Vec3& v) { node->setPosition(v); }, std::move(waypoints),
                                           duration, type),
               node);
}

// The way-points are read as local positions, matching both the getter and the setter.
Tween& TweenSystem::localPath(Node* node, std::vector<Vec3> waypoints, float duration, PathType type) {
    if (!node) return rejected("localPath");
    return add(std::make_unique<PathTween>([node] { return node->localPosition(); },
                                           [node](const Vec3& v) { node->setLocalPosition(v); },
                                           std::move(waypoints), duration, type),
               node);
}

// The alpha of the goal is tweened along with the other three channels, so a goal that should not
// fade must carry the graphic's present alpha.
Tween& TweenSystem::color(Graphic* graphic, Color to, float duration) {
    if (!graphic) return rejected("color");
    return add(std::make_unique<PropertyTween<Color>>([graphic] { return graphic->color(); },
                                                      [graphic](const Color& c) { graphic->setColor(c); }, to,
                                                      duration),
               graphic);
}

Tween& TweenSystem::fade(Graphic* graphic, float alpha, float duration) {
    if (!graphic) return rejected("fade");
    return add(std::make_unique<PropertyTween<float>>([graphic] { return graphic->alpha(); },
                                                      [graphic](const float& a) { graphic->setAlpha(a); }, alpha,
                                                      duration),
               graphic);
}

Tween& TweenSystem::to(std::function<float()> get, std::function<void(const float&)> set, float end,
                       float duration) {
    // An empty std::function would throw when called, so it is refused here rather than failing in
    // a later frame.
    if (!get || !set) return rejected("to");
    // With no target the tween is not found by kill or pause for an object, and does not end with
    // one, until the caller sets it with setTarget.
    return add(std::make_unique<PropertyTween<float>>(std::move(get), std::move(set), end, duration), nullptr);
}

Tween& TweenSystem::to(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float duration) {
    if (!get || !set) return rejected("to");
    return add(std::make_unique<PropertyTween<Vec3>>(std::move(get), std::move(set), end, duration), nullptr);
}

Tween& TweenSystem::to(std::function<Color()> get, std::function<void(const Color&)> set, Color end,
                       float duration) {
    if (!get || !set) return rejected("to");
    return add(std::make_unique<PropertyTween<Color>>(std::move(get), std::move(set), end, duration), nullptr);
}

Sequence& TweenSystem::sequence() {
    // The constructor is private and open to this class as a friend, which std::make_unique is
    // not, hence the plain new.
    return add(std::unique_ptr<Sequence>(new Sequence(*this)), nullptr, false);
}

// Hands ownership of a root tween to a sequence. The object itself does not move, so references to
// it stay valid. A tween that is not in this list gives null, which insert reports.
std::unique_ptr<Tween> TweenSystem::adopt(Tween& tween) {
    // Members are usually added right after they are made: look from the back.
    for (std::size_t i = tweens_.size(); i-- > 0;) {
        // The slot is left empty rather than erased, because a callback may get here while
        // lateUpdate or forEachRoot is walking the list by index. Those walks skip empty slots and
        // sweep drops them.
        if (tweens_[i].get() == &tween) return std::move(tweens_[i]);
    }
    return nullptr;
}

// ------------------------------------------------------------------ control

template <class F>
int TweenSystem::forEachRoot(const F& f) {
    // Counts the tweens for which f returned true, which the control methods pass on as their
    // result. Sequence members are not in tweens_, so they are reached only through their
    // sequence.
    int touched = 0;
    // Tweens made by completion callbacks during the walk are left alone.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count && i < tweens_.size(); ++i) {
        Tween* t = tweens_[i].get();
        if (t && t->isActive() && f(*t)) ++touched;
    }
    return touched;
}

int TweenSystem::kill(const Object* target, bool complete) {
    // Without this check a null target would match the tweens that have no target.
    if (!target) return 0;
    return forEachRoot([&](Tween& t) {
        if (t.target() != target) return false;
        t.kill(complete);
        return true;
    });
}

// Ids need not be unique: each active root tween with this id is killed and counted.
int TweenSystem::killById(std::string_view id, bool complete) {
    return forEachRoot([&](Tween& t) {
        if (t.id() != id) return false;
        t.kill(complete);
        return true;
    });
}

// Killed tweens stay in the list, marked as such, until the next sweep, so references to them hold
// until then.
int TweenSystem::killAll(bool complete) {
    return forEachRoot([&](Tween& t) {
        t.kill(complete);
        return true;
    });
}

int TweenSystem::pause(const Object* target) {
    if (!target) return 0;
    return forEachRoot([&](Tween& t) {
        // A tween that is already paused is left out, so the result counts only those this call
        // changed.
        if (t.target() != target || t.isPaused()) return false;
        t.pause();
        return true;
    });
}

int TweenSystem::play(const Object* target) {
    if (!target) return 0;
    return forEachRoot([&](Tween& t) {
        // The mirror of pause: only tweens that were paused are counted.
        if (t.target() != target || !t.isPaused()) return false;
        t.play();
        return true;
    });
}

// The pause is a flag on each tween, not on the system, so tweens made after this call run as
// usual.
int TweenSystem::pauseAll() {
    return forEachRoot([&](Tween& t) {
        if (t.isPaused()) return false;
        t.pause();
        return true;
    });
}

// This also resumes tweens that were paused one by one or through their target.
int TweenSystem::playAll() {
    return forEachRoot([&](Tween& t) {
        if (!t.isPaused()) return false;
        t.play();
        return true;
    });
}

// Tweens that are paused or still in their delay count too. The targetAlive test matters because a
// new object can get the address of a destroyed one, whose tweens may not have been swept yet.
bool TweenSystem::isTweening(const Object* target) const {
    if (!target) return false;
    for (const auto& t : tweens_)
        if (t && t->isActive() && t->target() == target && t->targetAlive()) return true;
    return false;
}

// A sequence counts as one, however many members it has, and paused tweens are included.
std::size_t TweenSystem::activeCount() const {
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (t && t->isActive()) ++n;
    return n;
}

std::size_t TweenSystem::activeCount(const Object* target) const {
    if (!target) return 0;
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (t && t->isActive() && t->target() == target && t->targetAlive()) ++n;
    return n;
}

// A subset of activeCount for the same target, so the difference between the two is the number of
// tweens running.
std::size_t TweenSystem::pausedCount(const Object* target) const {
    if (!target) return 0;
    std::size_t n = 0;
    for (const auto& t : tweens_)
        if (t && t->isActive() && t->isPaused() && t->target() == target && t->targetAlive()) ++n;
    return n;
}

// ------------------------------------------------------------------ the frame

void TweenSystem::lateUpdate(Engine& engine, float dt) {
    const std::uint64_t frame = engine.frameCount();
    // By index: callbacks may make tweens (appended, first moved next frame) or
    // take a fresh one into a sequence (its slot empties).
    for (std::size_t i = 0; i < tweens_.size(); ++i) {
        // The tween lives on the heap, so this pointer stays good even if a callback adds tweens
        // and the vector moves its slots.
        Tween* t = tweens_[i].get();
        // A tween made this frame waits for the next one, as this frame's time passed before it
        // existed. Skipping a paused tween stops its delay as well, since elapsed_ does not grow.
        if (!t || !t->isActive() || t->paused_ || t->createdFrame_ == frame) continue;
        t->advance(dt);
        // An ended tween becomes inactive at once, so callbacks of later tweens in this walk no
        // longer find it active.
        if (t->completed_ || t->broken_) t->killed_ = true;
    }
    // Removal waits until the walk is over, since erasing inside it would shift the indices.
    sweep();
}

void TweenSystem::sweep() {
    // Drops the slots emptied by adopt together with the ended tweens. A sequence takes its
    // members with it, and plain references to any of them end here.
    std::erase_if(tweens_, [](const std::unique_ptr<Tween>& t) { return !t || t->killed_ || t->broken_; });
}

}  // namespace engine
