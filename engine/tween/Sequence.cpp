/*
 * Builds a timeline from tweens, gaps and callbacks and plays it as a single tween. The adding
 * methods work only before the start: each asks canAdd first, and insert takes the tween out of
 * its TweenSystem and stores it with its start time. Once running, Tween::goTo calls renderCycle,
 * which turns cycle time into an eased target on the timeline, and play moves the members that the
 * step from the old playhead touches. beginCycle readies the timeline for the next loop.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {
constexpr double kEpsilon = 1e-6;
}

// Tween's default ease is OutQuad, which would bend the timing of the members.
Sequence::Sequence(TweenSystem& system) : owner_(system) { setEase(Ease::Linear); }

bool Sequence::canAdd(const char* what, const Tween* tween) const {
    if (hasStarted()) {
        Log::error("Tween: ", what, " on a sequence that already plays is ignored");
        return false;
    }
    // A null tween stands for an interval or a callback, for which only the check above applies.
    if (!tween) return true;
    if (tween == this || tween->isNested() || tween->hasStarted() || !tween->isActive()) {
        Log::error("Tween: ", what, " needs a fresh tween that is in no other sequence");
        return false;
    }
    return true;
}

Sequence& Sequence::append(Tween& tween) { return insert(static_cast<float>(duration_), tween); }

Sequence& Sequence::join(Tween& tween) { return insert(static_cast<float>(lastInsert_), tween); }

Sequence& Sequence::insert(float atSeconds, Tween& tween) {
    if (!canAdd("insert", &tween)) return *this;
    std::unique_ptr<Tween> owned = owner_.adopt(tween);
    if (!owned) {
        Log::error("Tween: insert needs a tween made by this engine's tween system");
        return *this;
    }
    // An endless member would make its fullDuration, and with it duration_, infinite.
    if (owned->loops_ == kInfinite) {
        Log::warning("Tween: a sequence member cannot loop for ever; it plays once");
        owned->loops_ = 1;
    }
    // goTo knows nothing of delays, so the delay becomes part of the start time. On a timeline of
    // 1 second, appending a 2 second tween with a 0.5 second delay gives at = 1.5 and duration_ =
    // 3.5, and a join after it starts from 1.5 too.
    const double at = std::max(0.0f, atSeconds) + owned->delay_;
    owned->delay_ = 0;
    owned->parent_ = this;
    lastInsert_ = at;
    duration_ = std::max(duration_, at + owned->fullDuration());
    Item item;
    item.at = at;
    item.tween = std::move(owned);
    items_.push_back(std::move(item));
    return *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    // lastInsert_ stays put, so a join after the gap still lines up with the last member.
    if (canAdd("appendInterval", nullptr)) duration_ += std::max(0.0f, seconds);
    return *this;
}

Sequence& Sequence::prependInterval(float seconds) {
    if (!canAdd("prependInterval", nullptr)) return *this;
    const double s = std::max(0.0f, seconds);
    for (auto& item : items_) item.at += s;
    duration_ += s;
    lastInsert_ += s;
    return *this;
}

Sequence& Sequence::appendCallback(Callback callback) {
    return insertCallback(static_cast<float>(duration_), std::move(callback));
}

Sequence& Sequence::insertCallback(float atSeconds, Callback callback) {
    if (!canAdd("insertCallback", nullptr)) return *this;
    Item item;
    item.at = std::max(0.0f, atSeconds);
    item.callback = std::move(callback);
    duration_ = std::max(duration_, item.at);
    items_.push_back(std::move(item));
    return *this;
}

void Sequence::onStartup() {
    playhead_ = 0;
    for (auto& item : items_) item.fired = false;
}

void Sequence::renderCycle(int cycle, double local, bool rewinding) {
    const double d = duration_;
    // In a backwards cycle of a linear 4 second timeline, local = 1 gives t = 0.75 and a target of
    // 3. A timeline of no length counts as finished, which avoids a division by zero.
    double t = d > 0 ? local / d : 1.0;
    if (backwardsIn(cycle)) t = 1.0 - t;
    const double target = ease() == Ease::Linear ? t * d : d * evaluateEase(ease(), static_cast<float>(t));
    play(playhead_, target, rewinding);
    playhead_ = target;
}

void Sequence::beginCycle(int /*cycle*/) {
    if (loopType() == LoopType::Restart) {
        // Members go back to their start values, last first, as a rewind would.
        play(playhead_, 0, true);
        playhead_ = 0;
    }
    for (auto& item : items_) item.fired = false;
}

void Sequence::play(double from, double to, bool rewinding) {
    if (to >= from) {
        for (std::size_t i = 0; i < items_.size(); ++i) {
            Item& item = items_[i];
            if (!item.tween) {
                if (!item.fired && item.at <= to + kEpsilon) {
                    item.fired = true;
                    if (!rewinding) invoke(item.callback);
                    if (!isActive()) return;
                }
                continue;
            }
            Tween& member = *item.tween;
            const double full = member.fullDuration();
            if (to + kEpsilon < item.at) continue;
            // A member that has not started is not skipped even when the step jumps past its end:
            // with at = 1, a length of 2 and a step from 0.5 to 5, it starts and goes straight to
            // 2.
            if (member.hasStarted() && from > item.at + full + kEpsilon) continue;
            if (!member.targetAlive()) {
                broken_ = true;
                return;
            }
            member.goTo(std::clamp(to - item.at, 0.0, full), rewinding);
            if (member.broken_) broken_ = true;
            if (!isActive()) return;
        }
        return;
    }
    // Going back, the member added last goes first, so where two members move the same value the
    // earlier one writes its start value last. Callbacks are passed over.
    for (std::size_t i = items_.size(); i-- > 0;) {
        Item& item = items_[i];
        if (!item.tween || !item.tween->hasStarted()) continue;
        Tween& member = *item.tween;
        const double full = member.fullDuration();
        if (from + kEpsilon < item.at || to > item.at + full + kEpsilon) continue;
        if (!member.targetAlive()) {
            broken_ = true;
            return;
        }
        member.goTo(std::clamp(to - item.at, 0.0, full), rewinding);
        if (member.broken_) broken_ = true;
        if (!isActive()) return;
    }
}

}  // namespace engine
