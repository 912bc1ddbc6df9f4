/*
 * Keeps the time of one tween and fires its callbacks, while the subclass decides what is shown at
 * each moment. advance adds a frame's time to a root tween and takes off the delay; a sequence
 * moves its members by calling goTo directly. goTo runs onStartup on the first move, uses split to
 * turn the old and new positions into cycles, and renders what lies between them. A callback may
 * kill the tween, so isActive is checked again before the step goes on.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/Log.h"

namespace engine {

namespace {
// Frame times are sums of float steps; a tween that is due within this much has arrived.
constexpr double kEpsilon = 1e-6;
// After a long stall an endless loop of tiny cycles would otherwise replay
// every cycle it missed; past this many in one step it skips to the last.
constexpr int kMaxCyclesPerStep = 1000;
}  // namespace

Tween& Tween::setEase(Ease ease) {
    ease_ = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    delay_ = std::max(0.0f, seconds);
    return *this;
}

Tween& Tween::setLoops(int loops, LoopType type) {
    // Zero loops become one, and a negative count becomes kInfinite.
    loops_ = loops < 0 ? kInfinite : std::max(1, loops);
    loopType_ = type;
    return *this;
}

Tween& Tween::setRelative(bool relative) {
    relative_ = relative;
    return *this;
}

Tween& Tween::setTarget(const Object* target) {
    target_ = target;
    // The token tells whether the target still lives, which the bare pointer could not.
    targetLife_ = target ? target->lifeToken() : std::weak_ptr<char>();
    return *this;
}

Tween& Tween::setId(std::string id) {
    id_ = std::move(id);
    return *this;
}

Tween& Tween::onStart(Callback callback) {
    onStart_ = std::move(callback);
    return *this;
}

Tween& Tween::onUpdate(Callback callback) {
    onUpdate_ = std::move(callback);
    return *this;
}

Tween& Tween::onStepComplete(Callback callback) {
    onStepComplete_ = std::move(callback);
    return *this;
}

Tween& Tween::onComplete(Callback callback) {
    onComplete_ = std::move(callback);
    return *this;
}

void Tween::kill(bool complete) {
    if (killed_) return;
    if (parent_) {
        Log::warning("Tween: a tween inside a sequence is controlled through its sequence");
        return;
    }
    if (complete && !completed_ && !broken_ && targetAlive()) {
        if (effectiveLoops() == kInfinite) {
            int cycle = 0;
            double local = 0;
            split(position_, cycle, local);
            goTo((cycle + 1) * cycleDuration());
            // An endless tween has an infinite full duration, which goTo cannot reach, so its
            // completion is marked and fired by hand.
            if (isActive() && !completed_) {
                completed_ = true;
                invoke(onComplete_);
            }
        } else {
            // If the tween is still in its delay, this also runs onStartup and onStart, since goTo
            // starts whatever has not started.
            goTo(fullDuration());
        }
    }
    killed_ = true;
}

void Tween::pause() {
    if (parent_) {
        Log::warning("Tween: a tween inside a sequence is controlled through its sequence");
        return;
    }
    paused_ = true;
}

void Tween::play() {
    if (!parent_) paused_ = false;
}

double Tween::fullDuration() const {
    const int loops = effectiveLoops();
    if (loops == kInfinite) return std::numeric_limits<double>::infinity();
    return cycleDuration() * loops;
}

int Tween::completedLoops() const {
    if (!started_) return 0;
    if (completed_) return effectiveLoops();
    int cycle = 0;
    double local = 0;
    split(position_, cycle, local);
    return cycle;
}

bool Tween::targetAlive() const { return !target_ || !targetLife_.expired(); }

// A callback that throws is logged here and goes no further, so it cannot cut a step short or keep
// other tweens from moving.
void Tween::invoke(const Callback& callback) {
    if (!callback) return;
    try {
        callback();
    } catch (const std::exception& e) {
        Log::exception("Tween: a callback failed: ", e.what());
    } catch (...) {
        Log::exception("Tween: a callback failed");
    }
}

int Tween::effectiveLoops() const {
    // A cycle of no length cannot loop: it would never end.
    return cycleDuration() <= 0 ? 1 : loops_;
}

void Tween::split(double position, int& cycle, double& local) const {
    const double d = cycleDuration();
    if (d <= 0) {
        cycle = 0;
        local = 0;
        return;
    }
    const int loops = effectiveLoops();
    // The end of the last cycle still belongs to that cycle: with 3 cycles of 2 seconds, position
    // 6 gives cycle 2 and local 2, while position 4 gives cycle 2 and local 0.
    if (loops != kInfinite && position >= d * loops - kEpsilon) {
        cycle = loops - 1;
        local = d;
        return;
    }
    const double c = std::floor(position / d);
    // The cap keeps the value within int, as casting a larger double is undefined.
    cycle = c > 2.0e9 ? 2000000000 : static_cast<int>(c);
    local = std::clamp(position - cycle * d, 0.0, d);
}

void Tween::advance(double dt) {
    if (!targetAlive()) {
        broken_ = true;
        return;
    }
    elapsed_ += dt;
    if (elapsed_ + kEpsilon < delay_) return;
    // Time past the delay is kept: 0.6 seconds elapsed with a 0.5 second delay gives position 0.1.
    double position = std::max(0.0, elapsed_ - delay_);
    const double full = fullDuration();
    if (position + kEpsilon >= full) position = full;
    goTo(position);
}

void Tween::goTo(double position, bool rewinding) {
    if (!isActive()) return;
    const double full = fullDuration();
    if (position + kEpsilon >= full) position = full;
    if (!started_) {
        started_ = true;
        onStartup();
        if (!rewinding) invoke(onStart_);
        if (!isActive()) return;
    }
    int c0 = 0, c1 = 0;
    double l0 = 0, l1 = 0;
    split(position_, c0, l0);
    split(position, c1, l1);
    if (position >= position_) {
        int passed = 0;
        while (c0 < c1) {
            // Each passed cycle is shown at its end before onStepComplete, so the callback sees
            // the final state. Going from 1 to 5 with 2 second cycles, cycles 0 and 1 end here and
            // cycle 2 is shown at 1 second below.
            renderCycle(c0, cycleDuration(), rewinding);
            if (!isActive()) return;
            if (!rewinding) invoke(onStepComplete_);
            if (!isActive()) return;
            c0 = ++passed > kMaxCyclesPerStep ? c1 : c0 + 1;
            beginCycle(c0);
            if (!isActive()) return;
        }
    } else {
        while (c0 > c1) {
            renderCycle(c0, 0, rewinding);
            if (!isActive()) return;
            --c0;
        }
        // A member put back by its sequence can so complete again in the next loop. started_ stays
        // set, so its start values are not read anew.
        completed_ = false;
    }
    renderCycle(c1, l1, rewinding);
    if (!isActive()) return;
    position_ = position;
    if (rewinding) return;
    invoke(onUpdate_);
    if (!isActive()) return;
    if (!completed_ && position >= full) {
        // split keeps the end inside the last cycle, so the loop above has not reported that cycle
        // yet. The flag is set before the callbacks so that a kill with complete from inside them
        // does not jump to the end again.
        completed_ = true;
        invoke(onStepComplete_);
        if (!isActive()) return;
        invoke(onComplete_);
    }
}

}  // namespace engine
