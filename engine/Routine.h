#pragma once
// Routines: C++20 coroutines hosted on a component and resumed by the frame loop.
//
//   engine::Routine Blink(Node* n) {
//       co_await engine::wait(0.5);       // game seconds; always a later frame
//       co_await engine::nextFrame();
//       co_await engine::waitUntil([&] { return ready; });
//   }
//   host->startRoutine(Blink(node));      // runs at once up to its first wait
//
// As on the phone engine, a routine ends (without resuming) when its host is
// destroyed or its host's object becomes inactive, and one cannot be started on
// an inactive object. Disabling the host component alone does not stop it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/Object.h"

namespace engine {

class Component;
struct RoutineState;

class Routine {
public:
    struct promise_type {
        std::weak_ptr<RoutineState> state;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

private:
    Handle handle_;
};

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Until, Child };

struct RoutineState {
    Routine::Handle handle;
    Weak<Component> host;
    const Component* hostRaw = nullptr;
    WaitKind kind = WaitKind::None;
    double due = 0;                  // game time when the wait may end
    std::uint64_t armedFrame = 0;    // frame the wait began
    std::function<bool()> condition;
    std::weak_ptr<RoutineState> waiter;  // a routine awaiting this one
    std::uint64_t sequence = 0;
    std::uint64_t armed = 0;  // counts the waits begun; a queue entry of an older one is stale
    bool running = false;
    bool done = false;
    bool cancelled = false;
};

// A weak reference to a started routine.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool running() const {
        auto s = state_.lock();
        return s && !s->done && !s->cancelled;
    }
    explicit operator bool() const { return !state_.expired(); }
    const std::weak_ptr<RoutineState>& state() const { return state_; }

    // co_await on a handle waits until that routine finishes; the waiter resumes
    // in the same frame, right after it.
    bool await_ready() const { return !running(); }
    void await_suspend(Routine::Handle h);
    void await_resume() const {}

private:
    std::weak_ptr<RoutineState> state_;
};

class RoutineScheduler {
public:
    RoutineScheduler();
    ~RoutineScheduler();

    RoutineHandle start(Component& host, Routine routine);
    void stop(const RoutineHandle& handle);
    void stopAll(const Component& host);
    // Resumes the routines whose waits are over; called once a frame after updates.
    void resumeUpdatePhase();
    // Resumes routines that waited for the end of this frame.
    void resumeEndOfFrame();
    std::size_t activeCount() const;

    // The frame and time the waits are measured against (set by the loop).
    std::uint64_t frame = 0;
    double time = 0;

    static RoutineScheduler* current();  // the one resuming or arming right now

    // A wait has begun on s: it is queued where the frame loop looks for it.
    void queue(const std::shared_ptr<RoutineState>& s);

private:
    friend struct WaitSeconds;
    // A routine sleeping on a timer is not looked at until its time comes:
    // the timers wait in a heap on (due, sequence).
    struct Timer {
        double due;
        std::uint64_t sequence, armed;
        std::weak_ptr<RoutineState> state;
    };
    struct Polled {
        std::uint64_t sequence, armed;
        std::weak_ptr<RoutineState> state;
    };
    static bool later(const Timer& a, const Timer& b) {
        return a.due > b.due || (a.due == b.due && a.sequence > b.sequence);
    }
    // The entry's routine, when it is still waiting on that very wait.
    static std::shared_ptr<RoutineState> waiting(const std::weak_ptr<RoutineState>& w, std::uint64_t armed);
    void resume(RoutineState& s);
    void cancel(RoutineState& s);
    void compact();

    std::vector<std::shared_ptr<RoutineState>> states_;
    std::vector<Timer> timers_, deferred_;
    // Waits for the next frame or a condition, and for the end of the frame, in the order they began.
    std::vector<Polled> polled_, endOfFrame_, swap_;
    std::vector<std::shared_ptr<RoutineState>> ready_;
    std::uint64_t nextSequence_ = 1;
    bool compactPending_ = false;
};

// Awaitables. They only make sense inside a Routine.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
struct WaitEndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};
// Arms a condition wait on the routine `h`; the condition is polled once a frame.
void armConditionWait(Routine::Handle h, std::function<bool()> condition);

template <class F>
struct WaitCondition {
    F condition;
    bool negate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        if (negate) armConditionWait(h, [c = condition] { return !c(); });
        else armConditionWait(h, condition);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitEndOfFrame endOfFrame() { return {}; }

// GCC 12 destroys a lambda written inside a co_await expression twice. A lambda
// that captures only references and plain values survives that; one holding a
// string or a shared pointer would be freed twice. So conditions must be
// trivially destructible: capture by reference (the routine's locals live as
// long as the routine) and keep owning objects outside the lambda.
template <class F>
void checkCondition() {
    static_assert(std::is_trivially_destructible_v<F>,
                  "waitUntil/waitWhile: capture by reference only (GCC 12 destroys a lambda inside co_await twice)");
}

// Polled once a frame from the next frame on; resumes on the first frame it holds.
template <class F>
WaitCondition<F> waitUntil(F condition) {
    checkCondition<F>();
    return {condition, false};
}
template <class F>
WaitCondition<F> waitWhile(F condition) {
    checkCondition<F>();
    return {condition, true};
}

}  // namespace engine
