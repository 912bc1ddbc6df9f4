/*
 * Runs coroutines in step with the frame loop. start takes over a coroutine and runs it to its
 * first wait; a timed, frame or condition wait is armed on its state, and queue files a weak entry
 * in the timer heap or a polled list. The loop sets frame and time, then calls resumeUpdatePhase
 * and resumeEndOfFrame, which pass routines whose waits are over to resume. Finished and cancelled
 * coroutines stay listed until compact destroys them.
 */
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
    // Lets the update phase hold back a wait until the frame number has passed this one, even a
    // wait of zero seconds.
    s->armedFrame = sched->frame;
    // Makes entries of earlier waits stale: one queued as 3 no longer matches once the count is 4.
    ++s->armed;
    sched->queue(s);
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

// Marks the routine finished but leaves its frame suspended for compact to destroy. The no-op
// coroutine gives control back to resume, which then wakes the waiter.
std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    if (auto s = h.promise().state.lock()) {
        s->done = true;
        s->kind = WaitKind::None;
    }
    return std::noop_coroutine();
}

// Swallowing the exception lets the coroutine reach its final suspension, so a failed routine
// counts as done and its waiter goes on.
void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        Log::exception("Routine failed: ", e.what());
    } catch (...) {
        Log::exception("Routine failed with an unknown exception");
    }
}

// A child wait enters no queue: the child keeps a weak link to its waiter, and resume follows it
// when the child is done.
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
    // Linked before the first resume, because the first co_await looks the state up through the
    // promise.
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
    // Only marks the routine, which may be the one executing; compact destroys its frame later.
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

std::shared_ptr<RoutineState> RoutineScheduler::waiting(const std::weak_ptr<RoutineState>& w, std::uint64_t armed) {
    auto s = w.lock();
    if (!s || s->armed != armed || s->done || s->cancelled) return nullptr;
    return s;
}

void RoutineScheduler::queue(const std::shared_ptr<RoutineState>& s) {
    switch (s->kind) {
        case WaitKind::Seconds:
            timers_.push_back({s->due, s->sequence, s->armed, s});
            std::push_heap(timers_.begin(), timers_.end(), later);
            break;
        case WaitKind::NextFrame:
        case WaitKind::Until: polled_.push_back({s->sequence, s->armed, s}); break;
        case WaitKind::EndOfFrame: endOfFrame_.push_back({s->sequence, s->armed, s}); break;
        default: break;
    }
}

// Gathers due routines first and resumes them afterwards, so that waits begun by the resumed
// bodies do not disturb the lists being walked.
void RoutineScheduler::resumeUpdatePhase() {
    ready_.clear();
    // A wait begun in this frame ends in a later one, however short.
    while (!timers_.empty() && timers_.front().due <= time) {
        std::pop_heap(timers_.begin(), timers_.end(), later);
        Timer t = std::move(timers_.back());
        timers_.pop_back();
        auto s = waiting(t.state, t.armed);
        if (!s || s->kind != WaitKind::Seconds) continue;
        if (!s->host) cancel(*s);
        else if (s->running || frame <= s->armedFrame) deferred_.push_back(std::move(t));
        else ready_.push_back(std::move(s));
    }
    // Put back only after the loop: an entry still due would return to the top of the heap and be
    // popped again without end.
    for (Timer& t : deferred_) {
        timers_.push_back(std::move(t));
        std::push_heap(timers_.begin(), timers_.end(), later);
    }
    deferred_.clear();
    // Cancelled sleepers leave their entries behind; many of them are swept out at once.
    if (timers_.size() > 2 * states_.size() + 64) {
        // With 10 routines listed, this starts above 2 * 10 + 64 = 84 entries. Erasing breaks the
        // heap order, hence the rebuild.
        std::erase_if(timers_, [](const Timer& t) { return !waiting(t.state, t.armed); });
        std::make_heap(timers_.begin(), timers_.end(), later);
    }
    // Conditions are asked in the order their routines started.
    swap_.clear();
    swap_.swap(polled_);
    std::stable_sort(swap_.begin(), swap_.end(), [](const Polled& a, const Polled& b) { return a.sequence < b.sequence; });
    for (Polled& p : swap_) {
        auto s = waiting(p.state, p.armed);
        if (!s || (s->kind != WaitKind::NextFrame && s->kind != WaitKind::Until)) continue;
        if (!s->host) cancel(*s);
        else if (s->running || frame <= s->armedFrame) polled_.push_back(std::move(p));
        else if (s->kind == WaitKind::NextFrame || (s->condition && s->condition())) ready_.push_back(std::move(s));
        else polled_.push_back(std::move(p));
    }
    swap_.clear();
    // Waits that ended inside one long frame wake in the order they ended.
    std::stable_sort(ready_.begin(), ready_.end(), [](const auto& a, const auto& b) {
        // Next-frame and condition waits carry the time they began as due, so they sort among the
        // timers: a sleeper due at 1.00 precedes a next-frame wait begun at 1.02.
        return a->due < b->due || (a->due == b->due && a->sequence < b->sequence);
    });
    for (std::size_t i = 0; i < ready_.size(); ++i) {
        RoutineState* s = ready_[i].get();
        // A routine resumed earlier in this loop may have stopped this one or destroyed its host.
        if (s->cancelled || !s->host) continue;
        s->condition = nullptr;
        resume(*s);
    }
    ready_.clear();
    compact();
}

// Unlike the update phase there is no frame check, so a wait begun earlier in this frame can end
// here.
void RoutineScheduler::resumeEndOfFrame() {
    if (!endOfFrame_.empty()) {
        swap_.clear();
        // After the swap, a routine that waits for the end of the frame again lands in the emptied
        // list and is left for the next call.
        swap_.swap(endOfFrame_);
        std::stable_sort(swap_.begin(), swap_.end(), [](const Polled& a, const Polled& b) { return a.sequence < b.sequence; });
        for (Polled& p : swap_) {
            auto s = waiting(p.state, p.armed);
            if (!s || s->kind != WaitKind::EndOfFrame) continue;
            if (!s->host) cancel(*s);
            else if (s->running) endOfFrame_.push_back(std::move(p));
            else resume(*s);
        }
        swap_.clear();
    }
    compact();
}

std::size_t RoutineScheduler::activeCount() const {
    return static_cast<std::size_t>(std::count_if(
        states_.begin(), states_.end(), [](auto& s) { return !s->done && !s->cancelled; }));
}

void RoutineScheduler::compact() {
    // While a routine of this scheduler executes, nothing is removed, since a frame or list in use
    // could go; the flag stays set for a later call.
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
    // At time 2.0, wait(0.5) is due at 2.5.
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

