#pragma once
// The tween runner and the factories of every tween.
//
//   auto& tweens = engine::TweenSystem::of(engine);
//   tweens.localMoveY(panel, -50, 0.2f).setEase(engine::Ease::OutSine);
//   tweens.localMoveY(panel, 0, 0.1f).setEase(engine::Ease::InSine).setDelay(0.2f);
//
// Place in the frame: the systems' late update (step 6 of Engine::step), after
// every behaviour's update and the routines resumed in that frame, before the
// behaviours' late update and drawing. So a value set in update is overridden
// by a tween on it, and what is drawn is where the tweens left it.
//
// Order: tweens move in the order they were made (a sequence at the place it
// was made), so when several drive one property in a frame, the newest wins.
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/Engine.h"
#include "engine/Graphic.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/PropertyTween.h"
#include "engine/tween/RotateTween.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine) : engine_(engine) {}
    ~TweenSystem() override;

    // The engine's tween system, added on first use.
    static TweenSystem& of(Engine& engine);

    // The ease of tweens made without one (out-quad unless changed); sequences are linear.
    void setDefaultEase(Ease ease) { defaultEase_ = ease; }
    Ease defaultEase() const { return defaultEase_; }

    // ---- transforms (the node is the target)
    Tween& move(Node* node, Vec3 to, float duration);  // world position
    Tween& moveX(Node* node, float to, float duration);
    Tween& moveY(Node* node, float to, float duration);
    Tween& moveZ(Node* node, float to, float duration);
    Tween& localMove(Node* node, Vec3 to, float duration);
    Tween& localMoveX(Node* node, float to, float duration);
    Tween& localMoveY(Node* node, float to, float duration);
    Tween& localMoveZ(Node* node, float to, float duration);
    Tween& scale(Node* node, Vec3 to, float duration);
    Tween& scale(Node* node, float uniform, float duration);  // x and y; z is left alone
    Tween& scaleX(Node* node, float to, float duration);
    Tween& scaleY(Node* node, float to, float duration);
    Tween& rotate(Node* node, float degrees, float duration, RotateMode mode = RotateMode::Fast);  // world
    Tween& localRotate(Node* node, float degrees, float duration, RotateMode mode = RotateMode::Fast);
    Tween& path(Node* node, std::vector<Vec3> waypoints, float duration, PathType type = PathType::CatmullRom);
    Tween& localPath(Node* node, std::vector<Vec3> waypoints, float duration,
                     PathType type = PathType::CatmullRom);

    // ---- graphics (the graphic is the target)
    Tween& color(Graphic* graphic, Color to, float duration);
    Tween& fade(Graphic* graphic, float alpha, float duration);

    // ---- anything else, through a getter and a setter (give it a target with setTarget)
    Tween& to(std::function<float()> get, std::function<void(const float&)> set, float end, float duration);
    Tween& to(std::function<Vec3()> get, std::function<void(const Vec3&)> set, Vec3 end, float duration);
    Tween& to(std::function<Color()> get, std::function<void(const Color&)> set, Color end, float duration);

    Sequence& sequence();

    // ---- control of the running tweens (sequence members are reached through their sequence)
    // Each returns how many tweens it touched.
    int kill(const Object* target, bool complete = false);
    int killById(std::string_view id, bool complete = false);
    int killAll(bool complete = false);
    int pause(const Object* target);
    int play(const Object* target);
    int pauseAll();
    int playAll();
    bool isTweening(const Object* target) const;
    std::size_t activeCount() const;
    // The running tweens of one target, paused ones included, and the paused ones alone.
    std::size_t activeCount(const Object* target) const;
    std::size_t pausedCount(const Object* target) const;

    void lateUpdate(Engine& engine, float dt) override;

private:
    friend class Sequence;

    template <class T>
    T& add(std::unique_ptr<T> tween, const Object* target, bool eased = true) {
        T& ref = *tween;
        tween->system_ = this;
        tween->createdFrame_ = engine_.frameCount();
        if (eased) tween->setEase(defaultEase_);
        if (target) tween->setTarget(target);
        tweens_.push_back(std::move(tween));
        return ref;
    }
    Tween& nodeFloat(Node* node, const char* what, float to, float duration, float (*get)(const Node&),
                     void (*set)(Node&, float));
    Tween& nodeVec(Node* node, const char* what, Vec3 to, float duration, Vec3 (*get)(const Node&),
                   void (*set)(Node&, const Vec3&));
    // A tween that was asked for without a target: it is handed back already dead.
    Tween& rejected(const char* what);
    std::unique_ptr<Tween> adopt(Tween& tween);
    template <class F>
    int forEachRoot(const F& f);
    void sweep();

    Engine& engine_;
    std::vector<std::unique_ptr<Tween>> tweens_;
    Ease defaultEase_ = Ease::OutQuad;
};

}  // namespace engine
