#pragma once
// One running animation: timing, loops, callbacks and the target it lives and
// dies with. Made by the TweenSystem (engine/tween/TweenSystem.h).
//
// Timing. A tween made during frame N first moves in frame N+1 and so ends in
// the first frame whose time is at least (time of frame N) + delay + duration
// of all its loops, the same rule as a routine's timed wait. Its start value is
// read when it first moves after the delay, not when it is made.
//
// Lifetime. The system owns every tween. A Tween& from a factory stays valid
// while the tween runs; hold a Weak<Tween> to ask about it on a later frame.
// A tween whose target has been destroyed dies silently: no completion callback.
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/tween/Ease.h"

namespace engine {

class Sequence;
class TweenSystem;

enum class LoopType {
    Restart,  // each cycle starts again from the start value
    Yoyo,     // every other cycle runs backwards
};

class Tween : public Object {
public:
    using Callback = std::function<void()>;
    static constexpr int kInfinite = -1;

    ~Tween() override = default;

    // ---- set-up (before the tween starts)
    Tween& setEase(Ease ease);
    Tween& setDelay(float seconds);
    // Cycles in all; kInfinite (or any negative count) runs until killed.
    Tween& setLoops(int loops, LoopType type = LoopType::Restart);
    // The end value is read as an offset from the start value.
    Tween& setRelative(bool relative = true);
    // The object whose tweens kill() and pause() address. A tween on a node or
    // graphic has it already; a getter/setter tween should be given its owner,
    // so that it dies with it.
    Tween& setTarget(const Object* target);
    Tween& setId(std::string id);

    Tween& onStart(Callback callback);         // when it first moves after its delay
    Tween& onUpdate(Callback callback);        // after every step that moved it
    Tween& onStepComplete(Callback callback);  // at the end of every loop cycle
    Tween& onComplete(Callback callback);      // when the last cycle ends (never when killed or orphaned)

    // ---- control
    // Stops the tween for good; with complete, it first jumps to its end (the
    // end of the current cycle for endless loops) and calls its completion.
    void kill(bool complete = false);
    void complete() { kill(true); }
    void pause();
    void play();

    // ---- state
    bool isActive() const { return !killed_ && !broken_; }
    bool isPlaying() const { return isActive() && !paused_; }
    bool isPaused() const { return paused_; }
    bool hasStarted() const { return started_; }
    bool isComplete() const { return completed_; }
    bool isNested() const { return parent_ != nullptr; }
    Ease ease() const { return ease_; }
    float delay() const { return static_cast<float>(delay_); }
    int loops() const { return loops_; }
    LoopType loopType() const { return loopType_; }
    bool isRelative() const { return relative_; }
    const std::string& id() const { return id_; }
    const Object* target() const { return target_; }
    // Seconds of one cycle and of all cycles (infinity for endless loops).
    virtual double cycleDuration() const = 0;
    double fullDuration() const;
    // Seconds played since the delay ended.
    double position() const { return position_; }
    int completedLoops() const;

protected:
    Tween() = default;

    // Reads the start values; called once, when the tween first moves.
    virtual void onStartup() = 0;
    // Shows the state at `local` seconds into cycle `cycle`. `rewinding` is set
    // while a restarting sequence puts its members back to their start.
    virtual void renderCycle(int cycle, double local, bool rewinding) = 0;
    // Called when a forward move enters a new cycle.
    virtual void beginCycle(int /*cycle*/) {}
    virtual bool targetAlive() const;
    bool backwardsIn(int cycle) const { return loopType_ == LoopType::Yoyo && (cycle % 2) == 1; }
    void invoke(const Callback& callback);

    bool relative_ = false;
    bool broken_ = false;  // a target died under it: it ends without its completion

private:
    friend class Sequence;
    friend class TweenSystem;

    int effectiveLoops() const;
    void split(double position, int& cycle, double& local) const;
    // Advances a root tween by a frame's time, delay first.
    void advance(double dt);
    // Moves to a position (seconds after the delay), firing what it passes.
    void goTo(double position, bool rewinding = false);

    TweenSystem* system_ = nullptr;
    Sequence* parent_ = nullptr;
    std::uint64_t createdFrame_ = 0;
    Ease ease_ = Ease::OutQuad;
    double delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    const Object* target_ = nullptr;
    std::weak_ptr<char> targetLife_;
    std::string id_;
    Callback onStart_, onUpdate_, onStepComplete_, onComplete_;

    double elapsed_ = 0;   // with the delay
    double position_ = 0;  // after the delay
    bool started_ = false;
    bool completed_ = false;
    bool killed_ = false;
    bool paused_ = false;
};

}  // namespace engine
