/*
 * Checks the tween system by running the engine in fixed steps and comparing node, colour and
 * plain float values with results worked out by hand. Tweens are made through the engine's
 * TweenSystem, configured by chained setters, and advance when frames are stepped. The tests cover
 * easing, delays, sequences, loops, killing, pausing, destroyed targets and callbacks. Two rules
 * run through them: a tween reads its start value when it begins to move, not when it is made, and
 * tweens on one property apply in creation order, so the newest one shows. Local variables
 * captured by callbacks must outlive the frames that may call them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Graphic.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"
#include "tests/support/GameFixture.h"

using engine::Ease;
using engine::LoopType;
using engine::Node;
using engine::Vec3;

namespace {

// A power of two, so frame times add up exactly and a due time falls on a frame.
constexpr float kDt = 1.0f / 64.0f;

class TweenTest : public testsupport::EngineTest {
protected:
    engine::TweenSystem& tweens() { return engine::TweenSystem::of(eng()); }
    Node* node(const char* name = "N") { return eng().createNode(name); }
    // Durations that are multiples of 1/64 give whole frames: 0.25 is 16 frames, 0.375 is 24.
    void run(double seconds) { eng().runFor(seconds, kDt); }
    void frame() { eng().step(kDt); }
};

TEST_F(TweenTest, EasesEndExactlyAndFollowTheNamedCurves) {
    struct Row {
        Ease ease;
        float t;
        float expected;
    };
    // Each expected value follows from the curve's formula: InQuad at 0.5 is 0.5 squared, OutQuad
    // is 1 - 0.25, OutCubic is 1 - 0.125, and OutSine at 1/3 is sin(30 degrees) = 0.5.
    const Row rows[] = {
        {Ease::Linear, 0.25f, 0.25f},  {Ease::InQuad, 0.5f, 0.25f},   {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InCubic, 0.5f, 0.125f}, {Ease::OutCubic, 0.5f, 0.875f}, {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 1.0f / 3.0f, 0.5f},
    };
    for (const auto& r : rows)
        EXPECT_NEAR(engine::evaluateEase(r.ease, r.t), r.expected, 1e-5) << engine::easeName(r.ease);
    // The loop counts on the eases being numbered without gaps from 0 with InOutBounce last; an
    // ease added after it would go untested. The ends are compared exactly because a finished
    // tween must land on its target without rounding error.
    for (int e = 0; e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const auto ease = static_cast<Ease>(e);
        EXPECT_EQ(engine::evaluateEase(ease, 0.0f), 0.0f) << engine::easeName(ease);
        EXPECT_EQ(engine::evaluateEase(ease, 1.0f), 1.0f) << engine::easeName(ease);
        EXPECT_EQ(engine::easeFromName(engine::easeName(ease)), ease);
    }
    EXPECT_GT(engine::evaluateEase(Ease::OutBack, 0.7f), 1.0f);  // overshoots
    EXPECT_LT(engine::evaluateEase(Ease::InBack, 0.2f), 0.0f);
}

TEST_F(TweenTest, MadeInOneFrameMovesFromTheNextAndEndsOnTheDueFrame) {
    Node* n = node();
    bool done = false;
    double doneAt = -1;
    tweens().localMoveX(n, 10, 0.5f).setEase(Ease::Linear).onComplete([&] {
        done = true;
        doneAt = eng().time();
    });
    EXPECT_EQ(n->localPosition().x, 0);
    frame();
    // One frame covers 1/64 of a second out of 0.5, so x is 10 / 32 = 0.3125.
    EXPECT_FLOAT_EQ(n->localPosition().x, 10 * kDt / 0.5f);
    // Thirty frames, which with the one above makes 31; the tween is due on the 32nd, at 32/64 =
    // 0.5.
    run(0.5 - 2 * kDt);
    EXPECT_FALSE(done);
    frame();
    EXPECT_TRUE(done);
    EXPECT_DOUBLE_EQ(doneAt, 0.5);
    EXPECT_EQ(n->localPosition().x, 10);
    EXPECT_EQ(tweens().activeCount(), 0u);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartValueWhenTheDelayEnds) {
    // A window body drops from 1500 to -50, then settles to 0 with a second,
    // delayed tween made at the same moment.
    Node* panel = node("Panel");
    panel->setLocalPosition({0, 1500, 0});
    tweens().localMoveY(panel, -50, 0.2f).setEase(Ease::OutSine);
    auto& settle = tweens().localMoveY(panel, 0, 0.1f).setEase(Ease::InSine).setDelay(0.2f);
    // The setters hand back a general tween reference; the cast reaches startValue, and its float
    // must match the single coordinate being tweened.
    auto* settleTween = static_cast<engine::PropertyTween<float>*>(&settle);

    // Four steps of 0.05 reach 0.2, where the drop ends and the delay runs out in the same frame.
    // The settle tween has to read its start after the drop has written -50.
    for (int i = 0; i < 4; ++i) eng().step(0.05f);
    EXPECT_NEAR(panel->localPosition().y, -50, 1e-4);
    EXPECT_FLOAT_EQ(settleTween->startValue(), -50);
    eng().step(0.05f);
    // One more step is half of the 0.1 duration, hence progress 0.5. Steps of 0.05 have no exact
    // binary form, so the comparison allows a small error.
    EXPECT_NEAR(panel->localPosition().y, -50 + 50 * engine::evaluateEase(Ease::InSine, 0.5f), 1e-4);
    eng().step(0.05f);
    EXPECT_EQ(panel->localPosition().y, 0);

    // The same holds when something else moves the value during the delay.
    Node* other = node("Other");
    tweens().localMoveX(other, 10, 0.25f).setDelay(0.5f).setEase(Ease::Linear);
    run(0.25);
    other->setLocalPosition({4, 0, 0});
    // The first 0.25 uses up the delay and the remaining 0.125 is half the duration: 4 + (10 - 4)
    // / 2 = 7. A start value taken at creation would give 5.
    run(0.25 + 0.125);
    EXPECT_FLOAT_EQ(other->localPosition().x, 7);
}

TEST_F(TweenTest, SequenceTimesItsMembersAsTheTimelineSays) {
    // A [0, 0.5], interval to 0.75, B [0.75, 1.25], C joined with B [0.75, 1.0],
    // D inserted at 0.125 for 0.25 with its own 0.125 delay [0.25, 0.5],
    // a callback at the end (1.25) and one inserted at 0.375.
    std::vector<std::pair<std::string, double>> events;
    // The returned callback keeps its own copy of the label but refers to the events vector, which
    // therefore has to outlive the run.
    auto mark = [&](std::string what) { return [&events, what, this] { events.emplace_back(what, eng().time()); }; };
    Node* a = node("A");
    Node* b = node("B");
    auto& seq = tweens().sequence();
    seq.append(tweens().localMoveX(a, 1, 0.5f).onComplete(mark("A")));
    seq.appendInterval(0.25f);
    seq.append(tweens().localMoveX(b, 1, 0.5f).onStart(mark("B start")).onComplete(mark("B")));
    // A join starts together with the last appended member, so C begins at 0.75 like B and, being
    // shorter, doesn't move the end.
    seq.join(tweens().localMoveY(b, 1, 0.25f).onComplete(mark("C")));
    seq.insert(0.125f, tweens().localMoveZ(a, 1, 0.25f).setDelay(0.125f).onStart(mark("D start")).onComplete(mark("D")));
    seq.appendCallback(mark("end callback"));
    seq.insertCallback(0.375f, mark("inner callback"));
    seq.onComplete(mark("sequence"));
    // 0.5 for A, 0.25 for the interval and 0.5 for B; the joined and inserted members fit inside
    // that span.
    EXPECT_DOUBLE_EQ(seq.cycleDuration(), 1.25);

    run(2);
    // Order matters among equal times too: A comes before D at 0.5, and at 1.25 the last member
    // finishes first, then the end callback, then the sequence itself.
    const std::vector<std::pair<std::string, double>> expected = {
        {"D start", 0.25}, {"inner callback", 0.375}, {"A", 0.5},          {"D", 0.5},
        {"B start", 0.75}, {"C", 1.0},               {"B", 1.25},          {"end callback", 1.25},
        {"sequence", 1.25},
    };
    EXPECT_EQ(events, expected);
    EXPECT_EQ(a->localPosition(), (Vec3{1, 0, 1}));
    EXPECT_EQ(b->localPosition(), (Vec3{1, 1, 0}));
}

TEST_F(TweenTest, SequenceMembersStartWhereTheMemberBeforeThemEnded) {
    Node* n = node();
    auto& seq = tweens().sequence();
    seq.append(tweens().localMoveX(n, 5, 0.25f).setEase(Ease::Linear));
    seq.append(tweens().localMoveX(n, 10, 0.25f).setEase(Ease::Linear));
    // Half way through the second member: 5 + (10 - 5) / 2 = 7.5. Had that member read its start
    // when it was made, x would be 5.
    run(0.375);
    EXPECT_FLOAT_EQ(n->localPosition().x, 7.5f);
}

TEST_F(TweenTest, SequenceLoopsRestartAndYoyo) {
    Node* r = node("R");
    auto& restart = tweens().sequence();
    int restartCallbacks = 0;
    restart.append(tweens().localMoveX(r, 4, 0.25f).setEase(Ease::Linear));
    restart.appendCallback([&] { ++restartCallbacks; });
    restart.setLoops(3, LoopType::Restart);

    Node* y = node("Y");
    auto& yoyo = tweens().sequence();
    yoyo.append(tweens().localMoveX(y, 4, 0.25f).setEase(Ease::Linear));
    yoyo.setLoops(2, LoopType::Yoyo);

    // One and a half cycles of 0.25. Restart has jumped back to 0 and climbed to 2; yoyo has come
    // down from 4 to 2.
    run(0.25 + 0.125);
    EXPECT_FLOAT_EQ(r->localPosition().x, 2);  // second cycle, from the start again
    EXPECT_FLOAT_EQ(y->localPosition().x, 2);  // on its way back
    // By 0.875 both are finished: three restart cycles end at 0.75 and two yoyo cycles at 0.5. An
    // even number of yoyo cycles ends at the start value.
    run(0.5);
    EXPECT_EQ(r->localPosition().x, 4);
    EXPECT_EQ(y->localPosition().x, 0);
    // An appended callback fires once per cycle, the last one included.
    EXPECT_EQ(restartCallbacks, 3);
}

TEST_F(TweenTest, KillStopsWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expectedX;
        int completions;
    };
    // After 0.25 of 1 second x is 2.5. A plain kill leaves it there without a completion; a
    // completing kill jumps to 10 and reports once.
    for (const Case c : {Case{false, 2.5f, 0}, Case{true, 10.0f, 1}}) {
        Node* n = node();
        int completions = 0;
        tweens().localMoveX(n, 10, 1.0f).setEase(Ease::Linear).onComplete([&] { ++completions; });
        run(0.25);
        EXPECT_EQ(tweens().kill(n, c.complete), 1);
        // Running well past the original end shows that a killed tween neither moves nor completes
        // later.
        run(1);
        EXPECT_FLOAT_EQ(n->localPosition().x, c.expectedX) << c.complete;
        EXPECT_EQ(completions, c.completions) << c.complete;
        EXPECT_FALSE(tweens().isTweening(n));
    }
}

TEST_F(TweenTest, KillByTargetLeavesOtherTargetsAndCompletesEndlessLoopsAtTheirCycleEnd) {
    Node* a = node("A");
    Node* b = node("B");
    int aDone = 0;
    tweens().localMoveX(a, 1, 0.5f).setEase(Ease::Linear).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++aDone; });
    tweens().localMoveX(b, 1, 1.0f).setEase(Ease::Linear);
    run(0.75);  // a is half way back
    // An endless loop has no final end, so completing it means finishing the current cycle. That
    // cycle runs backward from 1 to 0, so x becomes 0.
    EXPECT_EQ(tweens().kill(a, true), 1);
    EXPECT_EQ(a->localPosition().x, 0);  // the end of its backward cycle
    EXPECT_EQ(aDone, 1);
    EXPECT_TRUE(tweens().isTweening(b));
}

TEST_F(TweenTest, TargetDestroyedMeansNoCompletion) {
    Node* n = node("Dies");
    Node* m = node("Dies too");
    // The fade targets a component, not a node, so this also covers a target that goes away with
    // the node owning it.
    auto* g = m->addComponent<engine::Graphic>();
    int completions = 0;
    tweens().localMoveX(n, 10, 0.5f).onComplete([&] { ++completions; });
    tweens().fade(g, 0, 0.5f).onComplete([&] { ++completions; });
    // The first member's node stays alive, so the sequence is still playing when it comes to the
    // member whose target is gone. It must then end without its own completion and without logging
    // an error.
    Node* keep = node("Keep");
    auto& seq = tweens().sequence();
    seq.append(tweens().localMoveX(keep, 1, 0.25f));
    seq.append(tweens().localMoveY(n, 1, 0.25f));  // reached after n is gone
    seq.onComplete([&] { ++completions; });
    engine::LogRecorder log;

    run(0.125);
    eng().destroy(n);
    eng().destroy(m);
    run(1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().activeCount(), 0u);
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    EXPECT_EQ(log.count(engine::LogKind::Exception), 0u);
}

TEST_F(TweenTest, TweensOnOnePropertyApplyInCreationOrder) {
    Node* n = node();
    auto& slow = tweens().scale(n, 0.5f, 1.0f).setEase(Ease::Linear);
    auto& fast = tweens().scale(n, 2.0f, 0.5f).setEase(Ease::Linear);
    frame();
    // The older one moved first, so the newer one started from there, and its value shows.
    const float slowAfterOne = 1.0f - 0.5f * kDt;
    const float fastStart = static_cast<engine::PropertyTween<Vec3>&>(fast).startValue().x;
    EXPECT_FLOAT_EQ(fastStart, slowAfterOne);
    EXPECT_FLOAT_EQ(n->localScale().x, fastStart + (2.0f - fastStart) * kDt / 0.5f);
    // Brings the total to 0.75 seconds, past the fast tween's end at 0.5 but short of the slow
    // one's at 1.
    run(0.75 - kDt);
    // The newer one ended at 2; the older one goes on along its own line.
    EXPECT_FLOAT_EQ(n->localScale().x, 1.0f - 0.5f * 0.75f);
    EXPECT_TRUE(slow.isActive());

    // A button squash: six scale tweens made together, the last (back to 1 with
    // a bounce) wins each frame and decides where it ends.
    Node* button = node("Btn");
    const float targets[][3] = {{0.7f, 0.7f, 0.1f},     {0.7f, 0.95f, 0.1167f}, {0.8f, 0.7f, 0.1167f},
                                {0.75f, 0.85f, 0.083f}, {0.8f, 0.8f, 0.083f}};
    for (const auto& t : targets) tweens().scale(button, Vec3{t[0], t[1], 1}, t[2]);
    // Made after the other five, so it is applied last in a frame and its value is the one left on
    // the button.
    auto& back = static_cast<engine::PropertyTween<Vec3>&>(
        tweens().scale(button, Vec3{1, 1, 1}, 0.334f).setEase(Ease::OutBounce));
    run(0.0625);
    const Vec3 from = back.startValue();
    EXPECT_LT(from.x, 1.0f);  // the other five had moved it first
    EXPECT_NEAR(button->localScale().y, from.y + (1 - from.y) * engine::evaluateEase(Ease::OutBounce, 0.0625f / 0.334f),
                1e-5);
    // All six are over by now, the longest lasting 0.334, and the exact comparison shows that no
    // earlier tween wrote after the bounce.
    run(0.5);
    EXPECT_EQ(button->localScale(), (Vec3{1, 1, 1}));
}

TEST_F(TweenTest, LoopsAndStepCallbacks) {
    struct Case {
        int loops;
        LoopType type;
        double at;
        float expectedX;
    };
    // At 0.375 a 0.25 cycle is half way through its second pass, so x is 5 in both directions. At
    // 2.0 the finite loops are done: yoyo ends at 0 after two cycles and at 10 after three. The
    // endless one is 4.5 cycles in at 1.125.
    const Case cases[] = {
        {3, LoopType::Restart, 0.375, 5},  {3, LoopType::Restart, 2.0, 10}, {2, LoopType::Yoyo, 0.375, 5},
        {2, LoopType::Yoyo, 2.0, 0},       {3, LoopType::Yoyo, 2.0, 10},    {-1, LoopType::Restart, 1.125, 5},
    };
    for (const auto& c : cases) {
        Node* n = node();
        int steps = 0;
        tweens().localMoveX(n, 10, 0.25f).setEase(Ease::Linear).setLoops(c.loops, c.type).onStepComplete([&] {
            ++steps;
        });
        run(c.at);
        EXPECT_FLOAT_EQ(n->localPosition().x, c.expectedX) << c.loops << " at " << c.at;
        // The step count is checked just for finite loops that have run out: three loops need 0.75
        // seconds. The last cycle counts as a step as well.
        if (c.loops > 0 && c.at >= 0.25 * c.loops) {
            EXPECT_EQ(steps, c.loops);
        }
        // Without this the endless tween would carry on into later cases, and its callback would
        // refer to a counter that is gone.
        tweens().killAll();
    }
}

TEST_F(TweenTest, RelativeMovesAddToTheStartValue) {
    Node* n = node();
    n->setLocalPosition({1, 2, 3});
    tweens().localMove(n, Vec3{10, 0, 0}, 0.25f).setRelative();
    tweens().localRotate(n, 90, 0.25f).setRelative();
    // Set after the tween is made but before its first frame, so the relative turn starts from 30
    // and ends at 120; a start read at creation would end at 90.
    n->setLocalRotation(30);
    run(0.25);
    EXPECT_EQ(n->localPosition(), (Vec3{11, 2, 3}));
    EXPECT_FLOAT_EQ(n->localRotation(), 120);
}

TEST_F(TweenTest, RotationTakesTheShortWayUnlessAskedNotTo) {
    Node* fast = node();
    Node* literal = node();
    // From 0, a target of 270 is reached by turning -90, so the angle goes negative and stays
    // there instead of wrapping. FastBeyond360 below takes 720 literally as two full turns.
    tweens().localRotate(fast, 270, 0.25f);
    tweens().localRotate(literal, 720, 0.25f, engine::RotateMode::FastBeyond360).setEase(Ease::Linear);
    run(0.125);
    EXPECT_LT(fast->localRotation(), 0);
    EXPECT_FLOAT_EQ(literal->localRotation(), 360);
    run(0.125);
    EXPECT_FLOAT_EQ(fast->localRotation(), -90);
    EXPECT_FLOAT_EQ(literal->localRotation(), 720);
}

TEST_F(TweenTest, WorldMovesKeepToTheWorldUnderAMovedParent) {
    Node* parent = node("Parent");
    parent->setLocalPosition({100, 0, 0});
    Node* child = eng().createNode("Child", parent);
    // The child starts at world x 100 under its parent, so reaching world 50 means a local x of
    // -50.
    tweens().moveX(child, 50, 0.25f);
    run(0.25);
    EXPECT_FLOAT_EQ(child->position().x, 50);
    EXPECT_FLOAT_EQ(child->localPosition().x, -50);
}

TEST_F(TweenTest, PauseAndPlayByTarget) {
    Node* a = node("A");
    Node* b = node("B");
    tweens().localMoveX(a, 1, 0.5f).setEase(Ease::Linear);
    tweens().localMoveX(b, 1, 0.5f).setEase(Ease::Linear);
    run(0.125);
    EXPECT_EQ(tweens().pause(a), 1);
    // The paused tween holds at 0.125 / 0.5 = 0.25 while the other reaches 0.375 / 0.5 = 0.75.
    run(0.25);
    EXPECT_FLOAT_EQ(a->localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(b->localPosition().x, 0.75f);
    EXPECT_EQ(tweens().play(a), 1);
    // Exactly the time that was left at the pause; the paused quarter second isn't made up.
    run(0.375);
    EXPECT_EQ(a->localPosition().x, 1);
}

TEST_F(TweenTest, CountsOfOneTargetSeePausedTweensAndForgetKilledOnes) {
    Node* a = node("A");
    Node* b = node("B");
    tweens().localMoveX(a, 1, 0.5f);
    tweens().scale(a, 2, 0.5f).setDelay(1);  // waiting in its delay still counts
    tweens().localMoveX(b, 1, 0.5f);
    run(0.125);
    EXPECT_EQ(tweens().activeCount(a), 2u);
    EXPECT_EQ(tweens().pausedCount(a), 0u);
    // Pausing doesn't take a tween out of activeCount; pausedCount is the part of it that stands
    // still, the delayed one included.
    tweens().pause(a);
    EXPECT_EQ(tweens().activeCount(a), 2u);
    EXPECT_EQ(tweens().pausedCount(a), 2u);
    EXPECT_EQ(tweens().pausedCount(b), 0u);
    EXPECT_EQ(tweens().kill(a), 2);
    EXPECT_EQ(tweens().activeCount(a), 0u);
    EXPECT_EQ(tweens().pausedCount(a), 0u);
    EXPECT_EQ(tweens().activeCount(b), 1u);
    EXPECT_EQ(tweens().activeCount(nullptr), 0u);

    // Gives b one paused tween beside its running one, so both kinds are present when the node
    // goes.
    tweens().localMoveY(b, 1, 0.5f).pause();
    eng().destroyImmediate(b);  // a dead target's tweens are not counted, paused or not
    EXPECT_EQ(tweens().activeCount(b), 0u);
    EXPECT_EQ(tweens().pausedCount(b), 0u);
}

TEST_F(TweenTest, ColourAndFadeDriveAGraphic) {
    Node* n = node();
    auto* g = n->addComponent<engine::Graphic>();
    g->setColor({1, 0, 0, 1});
    tweens().color(g, {0, 0, 1, 1}, 0.25f).setEase(Ease::Linear);
    tweens().fade(g, 0, 0.5f).setEase(Ease::Linear);
    run(0.125);
    // Red is half way from 1 to 0. The colour tween alone would hold alpha at 1, but the fade is a
    // quarter done, giving 0.75.
    EXPECT_FLOAT_EQ(g->color().r, 0.5f);
    EXPECT_FLOAT_EQ(g->color().a, 0.75f);  // the fade was made later and wins the alpha
    run(0.375);
    // The fade outlasts the colour tween by 0.25 seconds and leaves the blue alone, so it changes
    // nothing but alpha.
    EXPECT_EQ(g->color(), (engine::Color{0, 0, 1, 0}));
}

TEST_F(TweenTest, FloatThroughGetterAndSetterDiesWithItsGivenTarget) {
    float value = 0;
    Node* owner = node();
    int completions = 0;
    // A plain variable has no node whose end could stop the tween, so setTarget ties it to the
    // owner's life.
    tweens()
        .to([&] { return value; }, [&](const float& v) { value = v; }, 8.0f, 0.5f)
        .setEase(Ease::Linear)
        .setTarget(owner)
        .onComplete([&] { ++completions; });
    run(0.25);
    EXPECT_FLOAT_EQ(value, 4);
    eng().destroy(owner);  // at the end of the next frame, which still moves it
    frame();
    const float last = value;
    run(0.5);
    EXPECT_FLOAT_EQ(value, last);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, PathPassesThroughItsPoints) {
    Node* straight = node();
    // The path begins at the node's current position, the origin, which isn't in the list: two
    // legs of 10, and at half time the node is at the corner.
    tweens().path(straight, {{10, 0, 0}, {10, 10, 0}}, 1.0f, engine::PathType::Linear).setEase(Ease::Linear);
    Node* curved = node();
    auto& curve = tweens().path(curved, {{5, 5, 0}, {10, 0, 0}}, 1.0f).setEase(Ease::Linear);
    run(0.5);
    // Even speed: half the length of a 10 + 10 path is its corner.
    EXPECT_NEAR(straight->position().x, 10, 1e-4);
    EXPECT_NEAR(straight->position().y, 0, 1e-4);
    EXPECT_NEAR(curved->position().x, 5, 0.05);
    EXPECT_NEAR(curved->position().y, 5, 0.05);
    // The two straight chords measure 2 * sqrt(50), about 14.14, so a curve through the same
    // points must be longer than 14.1.
    EXPECT_GT(static_cast<engine::PathTween&>(curve).length(), 14.1f);
    run(0.5);
    EXPECT_EQ(straight->position(), (Vec3{10, 10, 0}));
    EXPECT_EQ(curved->position(), (Vec3{10, 0, 0}));
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSettable) {
    EXPECT_EQ(tweens().defaultEase(), Ease::OutQuad);
    Node* n = node();
    auto& first = tweens().localMoveX(n, 1, 1.0f);
    // A tween takes the default when it is made: changing it affects later tweens and sequences
    // but not the first one.
    tweens().setDefaultEase(Ease::Linear);
    auto& second = tweens().localMoveY(n, 1, 1.0f);
    EXPECT_EQ(first.ease(), Ease::OutQuad);
    EXPECT_EQ(second.ease(), Ease::Linear);
    EXPECT_EQ(tweens().sequence().ease(), Ease::Linear);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensAndAFailingOneIsLogged) {
    Node* n = node();
    engine::LogRecorder log;
    int loops = 0;
    // Each completion starts the next tween from inside the callback: scale 2 after the first, 3
    // after the second, and nothing after the third, all within 0.75 seconds. The function refers
    // to itself, so it must stay in scope for the run.
    std::function<void()> breathe = [&] {
        if (++loops < 3) tweens().scale(n, 1.0f + loops, 0.25f).onComplete(breathe);
    };
    tweens().scale(n, 1.0f, 0.25f).onComplete(breathe);
    // Throws at 0.25, in the frame where the first breathe fires; the chain still reaching 3 shows
    // that the exception doesn't stop the update.
    tweens().localMoveX(n, 1, 0.25f).onComplete([] { throw std::runtime_error("boom"); });
    run(1);
    EXPECT_EQ(loops, 3);
    EXPECT_FLOAT_EQ(n->localScale().x, 3);
    EXPECT_TRUE(log.contains(engine::LogKind::Exception, "boom"));
}

TEST_F(TweenTest, SequenceMembersAreControlledThroughTheirSequence) {
    Node* n = node();
    engine::LogRecorder log;
    auto& member = tweens().localMoveX(n, 1, 0.25f);
    auto& seq = tweens().sequence();
    seq.append(member);
    // Once appended, a tween belongs to its sequence and ignores its own kill.
    member.kill();
    EXPECT_TRUE(member.isActive());
    EXPECT_EQ(tweens().kill(n), 0);  // the sequence has no target of its own
    seq.setTarget(n);
    // Starts the sequence, after which its list of members is closed.
    run(0.125);
    seq.append(tweens().localMoveY(n, 1, 0.25f));  // too late: it already plays
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "already plays"));
    // The sequence, and the late tween, which stayed a tween of its own.
    EXPECT_EQ(tweens().kill(n), 2);
}

}  // namespace
