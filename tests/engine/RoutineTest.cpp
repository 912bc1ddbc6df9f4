/*
 * Pins down when routines, which are C++ coroutines started on a component, run, resume and end. A
 * test starts them with startRoutine, moves time by hand with step, runFrames or runFor, and
 * compares the events they recorded, or a value they set, with what the timing demands. Wake times
 * can thus be worked out from the step lengths. The routines write through references into locals
 * or fixture fields, which have to stay alive for as long as a routine may still resume.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "tests/support/GameFixture.h"

using engine::Routine;

namespace {

// Adds nothing of its own; it gives the tests a component on which to start routines.
class Host : public engine::Component {};

struct Trace {
    std::vector<std::string> events;
    void add(std::string e) { events.push_back(std::move(e)); }
};

// The name and the waits are taken by value so that they are copied into the coroutine's frame;
// references to the callers' temporaries would dangle after the first suspension. The trace is a
// reference and must outlive the routine. Name "a" with waits {0.1, 0.1} records a:start,
// a:after100, a:after100 and a:end.
Routine Waits(Trace& t, std::string name, std::vector<double> waits) {
    t.add(name + ":start");
    for (double w : waits) {
        co_await engine::wait(w);
        // The wait is labelled in whole milliseconds, so 0.3 becomes "after300".
        t.add(name + ":after" + std::to_string(static_cast<int>(w * 1000)));
    }
    t.add(name + ":end");
}

class RoutineTest : public testsupport::EngineTest {
protected:
    // Creates the node on first use and returns the same component afterwards. The cached pointer
    // is not cleared when the node is destroyed, so a test that destroys the host must not call
    // this again.
    Host* host() {
        if (!host_) host_ = eng().createNode("host")->addComponent<Host>();
        return host_;
    }
    Host* host_ = nullptr;
    Trace trace;
};

TEST_F(RoutineTest, BodyRunsEagerlyUpToTheFirstWait) {
    host()->startRoutine(Waits(trace, "a", {0.5}));
    EXPECT_EQ(trace.events, (std::vector<std::string>{"a:start"}));
}

TEST_F(RoutineTest, PositiveWaitNeverResumesInTheFrameItStarted) {
    // Started during a frame's update with a wait shorter than the frame:
    // it still waits for a later frame.
    struct Starter : engine::Component {
        Trace* t;
        bool done = false;
        void update(float) override {
            // Without this guard every later frame would start another routine and add its events
            // to the trace.
            if (done) return;
            done = true;
            startRoutine(Waits(*t, "w", {0.001}));
        }
    };
    auto* s = eng().createNode("s")->addComponent<Starter>();
    // Has to be set before the first step, whose update hands the pointer on to the routine.
    s->t = &trace;
    eng().step(0.1f);  // Start + first update start the routine
    EXPECT_EQ(trace.events, (std::vector<std::string>{"w:start"}));
    eng().step(0.1f);
    EXPECT_EQ(trace.events.back(), "w:end");
}

TEST_F(RoutineTest, OneLargeStepWakesEachRoutineOnceInTheOrderTheirWaitsEnded) {
    host()->startRoutine(Waits(trace, "slow", {0.3, 0.1}));
    host()->startRoutine(Waits(trace, "fast", {0.1, 0.1}));
    // Drops the two start events, which were recorded inside startRoutine.
    trace.events.clear();
    eng().step(1.0f);
    // Both waits ended inside the step; the shorter one first. Each routine
    // then starts its next wait, which needs another frame.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"fast:after100", "slow:after300"}));
    eng().step(1.0f);
    // Two events came from the first step. In the second, each routine records its last "after100"
    // and its "end", which adds four.
    EXPECT_EQ(trace.events.size(), 6u);
}

TEST_F(RoutineTest, WaitsOfEveryKindEndingInOneLongStepWakeInTheOrderTheyEnded) {
    host()->startRoutine(Waits(trace, "late", {0.3}));
    // The lambda takes the trace as a parameter instead of capturing it. The closure is a
    // temporary that is gone after this statement, and a coroutine resumed later would read
    // captures through it; parameters are kept in the coroutine's own frame.
    host()->startRoutine([](Trace& t) -> Routine {
        co_await engine::nextFrame();
        t.add("frame");
    }(trace));
    host()->startRoutine([](Trace& t) -> Routine {
        co_await engine::waitUntil([] { return true; });
        t.add("until");
    }(trace));
    host()->startRoutine(Waits(trace, "early", {0.1}));
    host()->startRoutine([](Trace& t) -> Routine {
        co_await engine::endOfFrame();
        t.add("end");
    }(trace));
    trace.events.clear();
    eng().step(1.0f);
    // Differs from the starting order, which was late, frame, until, early, end. The next-frame
    // wait and the already true condition come ahead of the timed waits, those follow by the time
    // they ran out, and the end-of-frame wait comes last.
    EXPECT_EQ(trace.events, (std::vector<std::string>{"frame", "until", "early:after100", "early:end", "late:after300",
                                                      "late:end", "end"}));
}

// A sleeping routine that is stopped leaves nothing behind that could wake
// another: the one started in its place wakes at its own time, once.
TEST_F(RoutineTest, AStoppedSleeperWakesNothingAtItsOldTime) {
    auto old = host()->startRoutine(Waits(trace, "old", {0.5}));
    eng().runFrames(5, 0.02f);
    host()->stopRoutine(old);
    host()->startRoutine(Waits(trace, "new", {1.0, 0.5}));
    trace.events.clear();
    // The old routine was stopped at 0.1 s and would have woken at 0.5 s. The new one started at
    // 0.1 s and is due at 1.1 s, so running on to 1.0 s passes the old time and must stay silent.
    eng().runFor(0.9, 0.02f);
    EXPECT_TRUE(trace.events.empty());
    eng().runFor(0.2, 0.02f);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"new:after1000"}));
    // The second wait starts at about 1.1 s and ends at about 1.6 s, within this run to 1.8 s.
    eng().runFor(0.6, 0.02f);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"new:after1000", "new:after500", "new:end"}));
    EXPECT_EQ(eng().routines().activeCount(), 0u);
}

TEST_F(RoutineTest, WaitKindsResumeWhenTheirRuleSays) {
    struct Case {
        const char* name;
        std::function<Routine(Trace&, bool&)> body;
        int framesUntilResume;  // frames stepped (0.02 s each) before the routine has resumed
    };
    // With steps of 0.02 s, a wait of 0.05 s is still short at 0.04 and over at 0.06, hence three
    // frames. A wait of zero still costs one frame.
    const std::vector<Case> cases = {
        {"next frame", [](Trace& t, bool&) -> Routine { co_await engine::nextFrame(); t.add("x"); }, 1},
        {"seconds", [](Trace& t, bool&) -> Routine { co_await engine::wait(0.05); t.add("x"); }, 3},
        {"zero seconds", [](Trace& t, bool&) -> Routine { co_await engine::wait(0); t.add("x"); }, 1},
        {"until", [](Trace& t, bool& flag) -> Routine {
             co_await engine::waitUntil([&flag] { return flag; });
             t.add("x");
         }, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Trace t;
        bool flag = false;
        auto* h = eng().createNode(c.name)->addComponent<Host>();
        h->startRoutine(c.body(t, flag));
        int frames = 0;
        // The cap ends the loop if a routine does not wake, so the test fails on the count instead
        // of hanging.
        while (t.events.empty() && frames < 10) {
            ++frames;
            // Raised just before the fourth step, so that is the first frame in which the
            // condition can hold.
            if (frames == 4) flag = true;
            eng().step(0.02f);
        }
        EXPECT_EQ(frames, c.framesUntilResume);
    }
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAfterUpdatesOfTheSameFrame) {
    struct Counter : engine::Component {
        int updates = 0;
        void update(float) override { ++updates; }
    };
    auto* counter = eng().createNode("c")->addComponent<Counter>();
    eng().step(0.02f);
    int seen = -1;
    auto body = [](Counter* c, int& out) -> Routine {
        co_await engine::endOfFrame();
        out = c->updates;
    };
    host()->startRoutine(body(counter, seen));
    EXPECT_EQ(seen, -1);
    eng().step(0.02f);
    // One update came from the step before the routine started and one from this frame. A value of
    // 1 would mean the wait ended before this frame's updates.
    EXPECT_EQ(seen, 2);
}

TEST_F(RoutineTest, AwaitingAnotherRoutineResumesRightAfterItEnds) {
    auto child = [](Trace& t) -> Routine {
        co_await engine::wait(0.1);
        t.add("child");
    };
    auto parent = [child](Host* h, Trace& t) -> Routine {
        // startRoutine runs the child up to its own wait and returns a handle, and awaiting that
        // handle suspends the parent until the child ends. One step of 0.2 s must then cover both,
        // with no extra frame for the parent.
        co_await h->startRoutine(child(t));
        t.add("parent");
    };
    host()->startRoutine(parent(host(), trace));
    eng().step(0.2f);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"child", "parent"}));
}

TEST_F(RoutineTest, RoutineIsCancelledWithItsHostWithoutResuming) {
    host()->startRoutine(Waits(trace, "a", {0.1, 0.1}));
    eng().destroy(&host()->node());
    eng().step(0.5f);  // destroyed at the end of this frame, after its wait ended
    // The snapshot is taken after the destroying frame, because the routine's wait ends within
    // that frame too. What matters is that nothing is added later.
    const auto afterDestroy = trace.events;
    eng().runFor(1.0);
    EXPECT_EQ(trace.events, afterDestroy);
    EXPECT_EQ(eng().routines().activeCount(), 0u);
}

TEST_F(RoutineTest, StoppedRoutineNeverResumes) {
    auto handle = host()->startRoutine(Waits(trace, "a", {0.1}));
    EXPECT_TRUE(handle.running());
    host()->stopRoutine(handle);
    EXPECT_FALSE(handle.running());
    eng().runFor(1.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"a:start"}));
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedAndEndsOnlyThatRoutine) {
    engine::LogRecorder log;
    auto bad = [](Trace&) -> Routine {
        // Waiting first makes the throw happen when the engine resumes the routine, not inside
        // startRoutine.
        co_await engine::nextFrame();
        throw std::runtime_error("boom");
    };
    host()->startRoutine(bad(trace));
    host()->startRoutine(Waits(trace, "good", {0.05}));
    eng().runFor(0.2);
    EXPECT_TRUE(log.contains(engine::LogKind::Exception, "boom"));
    EXPECT_EQ(trace.events.back(), "good:end");
}

TEST_F(RoutineTest, RoutineOnAKeptHostSurvivesASceneLoad) {
    eng().registerScene("Other", [](engine::Engine&) {});
    // Marked before the load is requested. The other host is left unmarked and goes away with its
    // scene, so its routine records a start and nothing more.
    eng().keepAcrossLoads(&host()->node());
    auto* sceneHost = eng().createNode("scene")->addComponent<Host>();
    host()->startRoutine(Waits(trace, "kept", {0.5}));
    sceneHost->startRoutine(Waits(trace, "scene", {0.5}));
    eng().loadScene("Other");
    eng().runFor(1.0);
    EXPECT_EQ(trace.events, (std::vector<std::string>{"kept:start", "scene:start", "kept:after500", "kept:end"}));
}

}  // namespace

namespace {

class RoutineActivityTest : public testsupport::EngineTest {};

TEST_F(RoutineActivityTest, HidingTheHostEndsItsRoutinesButDisablingTheComponentDoesNot) {
    Trace t;
    auto* a = eng().createNode("a")->addComponent<Host>();
    auto* b = eng().createNode("b")->addComponent<Host>();
    a->startRoutine(Waits(t, "a", {0.1}));
    b->startRoutine(Waits(t, "b", {0.1}));
    a->node().setActive(false);
    b->setEnabled(false);
    // Shown again before any frame runs, yet "a" records nothing further: hiding ended its routine
    // for good, it did not pause it.
    a->node().setActive(true);
    eng().runFor(0.5);
    EXPECT_EQ(t.events, (std::vector<std::string>{"a:start", "b:start", "b:after100", "b:end"}));
}

TEST_F(RoutineActivityTest, RoutineCannotStartOnAnInactiveHost) {
    Trace t;
    engine::LogRecorder log;
    auto* h = eng().createNode("hidden")->addComponent<Host>();
    h->node().setActive(false);
    auto handle = h->startRoutine(Waits(t, "x", {0.1}));
    EXPECT_FALSE(handle.running());
    // Even the start event is missing although Waits was called: the call just creates the
    // coroutine, and its body begins when startRoutine runs it.
    EXPECT_TRUE(t.events.empty());
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "hidden"));
}

}  // namespace

namespace {

class RoutineConditionTest : public testsupport::EngineTest {};

// The condition lives in the routine's frame; an owning object captured by
// reference is safe where a by-value capture inside co_await would be freed twice.
TEST_F(RoutineConditionTest, ConditionReadingAnOwnedObjectByReferenceResumes) {
    bool resumed = false;
    auto body = [](bool& out) -> Routine {
        auto box = std::make_shared<int>(0);
        // The posted function keeps its own copy of the shared pointer, so it changes the same int
        // that the conditions read.
        engine::Engine::get().post([box] { *box = 3; });
        co_await engine::waitUntil([&box] { return *box == 3; });
        // Already false when reached, since the wait above ended on the value 3, so this checks
        // that such a wait lets the routine go on.
        co_await engine::waitWhile([&box] { return *box != 3; });
        out = true;
    };
    eng().createNode("h")->addComponent<Host>()->startRoutine(body(resumed));
    eng().runFrames(4);
    EXPECT_TRUE(resumed);
}

}  // namespace
