#include "engine/Routine.h"

#include <algorithm>
#include <exception>

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

namespace {
RoutineScheduler* g_current = nullptr;

std::shared_ptr<RoutineState> stateOf(Routine::Handle h) { return h.promise().state.lock(); }

void arm(Routine::Handle h, WaitKind kind, double due) {
    auto s = stateOf(h);
    RoutineScheduler* sched = RoutineScheduler::current();
    if (!s || !sched) return;
    s->kind = kind;
    s->due = due;
    s->armedFrame = sched->frame;
}
}  // namespace

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = other.handle_;
        other.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto s = h.promise().state.lock()) {
        s->done = true;
        s->kind = WaitKind::None;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::exception("Routine failed: ", e.what());
    } catch (...) {
        Log::exception("Routine failed with an unknown exception");
    }
}

void RoutineHandle::await_suspend(Routine::Handle h) {
    auto me = stateOf(h);
    auto child = state_.lock();
    if (!me || !child) return;
    me->kind = WaitKind::Child;
    child->waiter = me;
}

RoutineScheduler::RoutineScheduler() = default;

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_)
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
}

RoutineScheduler* RoutineScheduler::current() { return g_current; }

RoutineHandle RoutineScheduler::start(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto s = std::make_shared<RoutineState>();
    s->handle = h;
    s->host = &host;
    s->hostRaw = &host;
    s->sequence = nextSequence_++;
    h.promise().state = s;
    states_.push_back(s);
    resume(*s);
    return RoutineHandle(s);
}

void RoutineScheduler::resume(RoutineState& s) {
    if (s.cancelled || s.done || !s.handle) return;
    RoutineScheduler* previous = g_current;
    g_current = this;
    s.kind = WaitKind::None;
    s.running = true;
    // Keep the state alive while it runs, whatever the body does to the list.
    auto keep = s.handle.promise().state.lock();
    s.handle.resume();
    s.running = false;
    g_current = previous;
    if (s.done || s.cancelled) compactPending_ = true;
    // A routine awaiting this one goes on at once, in the same frame.
    if (s.done)
        if (auto w = s.waiter.lock(); w && w->kind == WaitKind::Child) resume(*w);
}

void RoutineScheduler::cancel(RoutineState& s) {
    if (s.done || s.cancelled) return;
    s.cancelled = true;
    s.condition = nullptr;
    compactPending_ = true;
}

void RoutineScheduler::stop(const RoutineHandle& handle) {
    if (auto s = handle.state().lock()) cancel(*s);
}

void RoutineScheduler::stopAll(const Component& host) {
    for (auto& s : states_)
        if (s->hostRaw == &host) cancel(*s);
    compact();
}

void RoutineScheduler::resumeUpdatePhase() {
    ready_.clear();
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineState& s = *states_[i];
        if (s.done || s.cancelled || s.running) continue;
        if (!s.host) {
            cancel(s);
            continue;
        }
        switch (s.kind) {
            case WaitKind::Seconds:
                if (frame > s.armedFrame && time >= s.due) ready_.push_back(&s);
                break;
            case WaitKind::NextFrame:
                if (frame > s.armedFrame) ready_.push_back(&s);
                break;
            case WaitKind::Until:
                if (frame > s.armedFrame && s.condition && s.condition()) ready_.push_back(&s);
                break;
            default: break;
        }
    }
    // Waits that ended inside one long frame wake in the order they ended.
    std::stable_sort(ready_.begin(), ready_.end(), [](const RoutineState* a, const RoutineState* b) {
        return a->due < b->due || (a->due == b->due && a->sequence < b->sequence);
    });
    for (std::size_t i = 0; i < ready_.size(); ++i) {
        RoutineState* s = ready_[i];
        if (s->cancelled || !s->host) continue;
        s->condition = nullptr;
        resume(*s);
    }
    ready_.clear();
    compact();
}

void RoutineScheduler::resumeEndOfFrame() {
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count; ++i) {
        auto s = states_[i];
        if (s->kind == WaitKind::EndOfFrame && !s->cancelled && !s->done && s->host) resume(*s);
    }
    compact();
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](auto& s) { return !s->done && !s->cancelled; }));
}

void RoutineScheduler::compact() {
    if (!compactPending_ || g_current == this) return;
    compactPending_ = false;
    auto finished = [](const std::shared_ptr<RoutineState>& s) {
        if (!(s->done || s->cancelled) || s->running) return false;
        if (s->handle) {
            s->handle.destroy();
            s->handle = {};
        }
        return true;
    };
    states_.erase(std::remove_if(states_.begin(), states_.end(), finished), states_.end());
}

void WaitSeconds::await_suspend(Routine::Handle h) const {
    RoutineScheduler* sched = RoutineScheduler::current();
    arm(h, WaitKind::Seconds, (sched ? sched->time : 0.0) + seconds);
}

void WaitNextFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler* sched = RoutineScheduler::current();
    arm(h, WaitKind::NextFrame, sched ? sched->time : 0.0);
}

void WaitEndOfFrame::await_suspend(Routine::Handle h) const {
    RoutineScheduler* sched = RoutineScheduler::current();
    arm(h, WaitKind::EndOfFrame, sched ? sched->time : 0.0);
}

void armConditionWait(Routine::Handle h, std::function<bool()> condition) {
    RoutineScheduler* sched = RoutineScheduler::current();
    if (auto s = stateOf(h)) s->condition = std::move(condition);
    arm(h, WaitKind::Until, sched ? sched->time : 0.0);
}

}  // namespace engine

