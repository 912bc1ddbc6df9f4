// The older windows' click gate and the living buttons, driven by taps on the
// manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/UiSystem.h"
#include "presentation/windows/BaseUI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// A power of two, so frame times add up exactly.
constexpr float kDt = 1.0f / 256;

// A window with two buttons whose handlers go through the click convention.
class TwoButtonUI : public BaseUI {
public:
    // Holds the labels in the order their handlers acted, so comparing the whole vector checks the
    // count as well as the order.
    std::vector<std::string> acted;
    EnumUIType GetUIType() const override { return EnumUIType::TestTwo; }
};

// Buttons are exercised in two ways: by calling the service directly, and by real pointer presses
// that go through the input system. All time passes in steps of kDt, so a test can name the exact
// frame on which something must happen.
class BaseUIAnimationButtonsTest : public WindowTest {
protected:
    engine::TweenSystem& tweens() { return engine::TweenSystem::of(eng()); }
    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
    void run(double seconds) { eng().runFor(seconds, kDt); }
    // Runs to the first frame at or after `time`.
    void runTo(double time) {
        while (eng().time() < time - 1e-9) eng().step(kDt);
    }

    // The position is local to the parent. In twoButtonWindow the centres at 300 and -300 are 600
    // apart while each button is 120 high, so a tap can hit only one of them.
    engine::Node* button(const char* name, engine::Node* parent, engine::Vec3 at) {
        engine::Node* n = eng().createNode(name, parent);
        n->setLocalPosition(at);
        n->setSize({200, 120});
        n->addComponent<engine::ui::Image>();
        return n;
    }
    engine::Node* canvas() { return eng().find("Canvas"); }

    TwoButtonUI* twoButtonWindow() {
        engine::Node* root = eng().createNode("TwoButtonUI", canvas());
        root->setSize({1080, 1920});
        auto* window = root->addComponent<TwoButtonUI>();
        for (const auto& [name, y] : {std::pair{"Ok", 300.0f}, std::pair{"Cancel", -300.0f}}) {
            engine::Node* b = button(name, root, {0, y, 0});
            // The label is copied into a string and captured by value, since the handler runs long
            // after the loop's own variables are gone.
            std::string label = name;
            b->addComponent<engine::ui::Button>()->onClick.add([window, b, label] {
                // The window is passed as the owner of the delayed action; when it is destroyed
                // before the wait ends, the action is dropped, so the raw window pointer is not
                // used after its life.
                BaseUIAnimation::ClickThen(*window, b, [window, label] { window->acted.push_back(label); });
            });
        }
        eng().step(kDt);
        return window;
    }

    // A missing screen point is recorded as a failure and replaced by the origin, so the test goes
    // on. An ASSERT is not possible here because the function returns a value.
    engine::Vec2 screenPoint(engine::Node* n) {
        auto p = engine::ui::UiSystem::of(eng()).screenPointOf(*n);
        EXPECT_TRUE(p.has_value()) << n->path();
        return p.value_or(engine::Vec2{});
    }
    // The pointer event is taken up by the frame stepped right after it, so the effects of the
    // press can be checked as soon as this returns.
    void pressOn(engine::Node* n) {
        input().pointerDown(screenPoint(n));
        eng().step(kDt);
    }
    void releaseOn(engine::Node* n) {
        input().pointerUp(screenPoint(n));
        eng().step(kDt);
    }
    // A tap; answers the time of the frame that took the release.
    double tap(engine::Node* n) {
        // Press and release fall on two successive frames, so a tap takes 2/256 s. Deadlines in
        // the tests are counted from the second of these, the frame on which the click is taken.
        pressOn(n);
        releaseOn(n);
        return eng().time();
    }

    // The tolerance covers x and y only; z must stay at 1, because these tweens are expected to
    // leave depth alone.
    static void expectScale(engine::Node* n, float x, float y, float tolerance = 1e-5f) {
        EXPECT_NEAR(n->localScale().x, x, tolerance);
        EXPECT_NEAR(n->localScale().y, y, tolerance);
        EXPECT_FLOAT_EQ(n->localScale().z, 1);
    }
};

}  // namespace

// ------------------------------------------------------------------ the click gate

TEST_F(BaseUIAnimationButtonsTest, ASecondTapWithinHalfASecondIsIgnoredAndOneAfterItIsTaken) {
    // The gate stays shut for 0.5 s, so the two rows fall clearly on either side: 0.2 s is refused
    // and 0.6 s is accepted.
    const struct {
        double secondTapAfter;
        std::vector<std::string> acted;
    } cases[] = {
        {0.2, {"Ok"}},
        {0.6, {"Ok", "Cancel"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.secondTapAfter);
        TwoButtonUI* window = twoButtonWindow();
        const double first = tap(window->node().findChild("Ok"));
        runTo(first + c.secondTapAfter);
        tap(window->node().findChild("Cancel"));
        // Long enough for the short delay between an accepted tap and its action; without it,
        // Cancel would not have acted yet in the second row.
        run(0.2);
        EXPECT_EQ(window->acted, c.acted);
        run(1);  // the gate is open again for the next case
        EXPECT_TRUE(BaseUIAnimation::bClickButton);
        // The next row builds its own window in the same place, so this one has to go or two
        // buttons would lie on top of each other.
        eng().destroy(&window->node());
    }
}

TEST_F(BaseUIAnimationButtonsTest, TheHandlerActsThirtyMillisecondsAfterItsTapAndTheGateOpensAtHalfASecond) {
    TwoButtonUI* window = twoButtonWindow();
    const double tapped = tap(window->node().findChild("Ok"));
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    // runTo stops on the first frame at or after its target. With a wait of 0.03 s, 0.03 * 256 =
    // 7.68, so the action is due on the 8th frame after the tap, and this stops on the 7th.
    runTo(tapped + BaseUIAnimation::btnAnimationTime - kDt);
    EXPECT_TRUE(window->acted.empty());
    runTo(tapped + BaseUIAnimation::btnAnimationTime);
    EXPECT_EQ(window->acted, std::vector<std::string>{"Ok"});

    // Half a second is exactly 128 frames, so the gate must still be shut on the 127th and open on
    // the 128th.
    runTo(tapped + 0.5 - kDt);
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    runTo(tapped + 0.5);
    EXPECT_TRUE(BaseUIAnimation::bClickButton);
}

TEST_F(BaseUIAnimationButtonsTest, AHandlerThatFindsTheGateShutLeavesItAsItIs) {
    TwoButtonUI* window = twoButtonWindow();
    engine::Node* ok = window->node().findChild("Ok");

    // Shut by someone else: the tap neither acts, squashes nor opens the gate later.
    BaseUIAnimation::bClickButton = false;
    tap(ok);
    // A refused click must not start the squash either, so no tween may exist on the button.
    EXPECT_FALSE(tweens().isTweening(ok));
    run(1);
    EXPECT_TRUE(window->acted.empty());
    EXPECT_FALSE(BaseUIAnimation::bClickButton);

    // Shut by a click: a refused tap does not keep it shut longer.
    BaseUIAnimation::bClickButton = true;
    const double first = tap(window->node().findChild("Cancel"));
    // If the refused tap at 0.3 s restarted the half second, the gate would open only at about 0.8
    // s. Finding it open at 0.5 s rules that out.
    runTo(first + 0.3);
    tap(ok);
    runTo(first + 0.5);
    EXPECT_TRUE(BaseUIAnimation::bClickButton);
    run(0.5);
    EXPECT_EQ(window->acted, std::vector<std::string>{"Cancel"});
}

TEST_F(BaseUIAnimationButtonsTest, AHandlerWhoseWindowIsGoneBeforeTheWaitEndsDoesNotAct) {
    TwoButtonUI* window = twoButtonWindow();
    int acted = 0;
    // The return value tells whether the gate let the click through. It is true here, so the
    // missing action below is due to the destroyed window and not to a refusal.
    EXPECT_TRUE(BaseUIAnimation::ClickThen(*window, window->node().findChild("Ok"), [&] { ++acted; }));
    eng().destroy(&window->node());
    run(0.1);
    EXPECT_EQ(acted, 0);
}

TEST_F(BaseUIAnimationButtonsTest, AWindowsCloseButtonClosesItThroughTheGate) {
    windows().OpenUI(EnumUIType::TestOne);
    engine::Node* window = windowOf(EnumUIType::TestOne);
    ASSERT_NE(window, nullptr);
    eng().step(kDt);
    // The animator sits on the Panel child, not on the window's root node.
    auto* panel = window->find("Panel")->getComponent<engine::Animator>();

    const double tapped = tap(window->find("Panel/CloseBtn"));
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    runTo(tapped + BaseUIAnimation::btnAnimationTime - kDt);
    EXPECT_NE(panel->getInteger("stateInt"), 2);
    runTo(tapped + BaseUIAnimation::btnAnimationTime);
    EXPECT_EQ(panel->getInteger("stateInt"), 2) << "the close clip starts";
    // The window stays registered as open while its closing clip plays, so IsOpen is checked only
    // after a full second.
    run(1);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::TestOne));
}

TEST_F(BaseUIAnimationButtonsTest, TheClickSquashIsAppliedLastToFirstAndEndsAtRestAfterItsBounce) {
    engine::Node* b = button("Btn", canvas(), {});
    const double clicked = eng().time();
    service().ClickButton(b);
    // All six tweens exist as soon as the call returns; they are not created one after another as
    // time passes.
    EXPECT_EQ(tweens().activeCount(b), 6u);

    // Were any of the squashes applied after the bounce, the button would stand
    // near 0.8 by now.
    runTo(clicked + 0.05);
    EXPECT_GT(b->localScale().x, 0.9f);
    EXPECT_LT(b->localScale().x, 1.0f);
    // 0.334 * 256 = 85.5, so the squash ends on the 86th frame. One frame earlier it must still be
    // running, and on the 86th the scale must be exactly 1.
    runTo(clicked + 0.334 - kDt);
    EXPECT_TRUE(tweens().isTweening(b));
    runTo(clicked + 0.334);
    expectScale(b, 1, 1, 0);
    EXPECT_FALSE(tweens().isTweening(b));
}

// ------------------------------------------------------------------ living buttons

TEST_F(BaseUIAnimationButtonsTest, AnIdleButtonBreathesOneWayThenTheOtherEverySecond) {
    engine::Node* b = button("Btn", canvas(), {});
    const double started = eng().time();
    service().CreateButton(b, true);
    // The breathing swings 2 percent around 1 with x and y opposed and changes sides each second.
    // The row at 9 s repeats the odd rows, which shows that the swing neither drifts nor grows.
    const struct {
        double at;
        float x, y;
    } rows[] = {{1, 0.98f, 1.02f}, {2, 1.02f, 0.98f}, {3, 0.98f, 1.02f}, {4, 1.02f, 0.98f}, {9, 0.98f, 1.02f}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.at);
        runTo(started + r.at);
        expectScale(b, r.x, r.y, 0.002f);
    }
    // A loop that left its finished tweens behind would have gathered many by now.
    EXPECT_LE(tweens().activeCount(b), 2u);
}

TEST_F(BaseUIAnimationButtonsTest, APressWobblesThenBreathesSquashedWhileHeld) {
    engine::Node* b = button("Btn", canvas(), {});
    service().CreateButton(b);
    // The press comes in the middle of a breath, so the exact scale of 1 checked below proves that
    // the press resets the button and does not start from the breathing scale.
    run(0.5);
    const double pressed = eng().time();
    service().ButtonDown(b);
    EXPECT_TRUE(service().bbtnDown);
    expectScale(b, 1, 1, 0);
    EXPECT_EQ(tweens().activeCount(b), 8u) << "the breathing is gone, the wobble alone runs";
    EXPECT_EQ(tweens().pausedCount(b), 0u);

    // The first eight rows are the turning points of the wobble, which ends at 0.689 s. From there
    // the held breathing takes over with one turn each second: 1.689, 2.689 and so on.
    const struct {
        double at;
        float x, y;
    } rows[] = {
        {0.122, 0.814f, 0.814f}, {0.209, 0.9f, 0.9f},   {0.289, 0.84f, 0.84f}, {0.369, 0.884f, 0.884f},
        {0.449, 0.854f, 0.854f}, {0.529, 0.884f, 0.884f}, {0.609, 0.87f, 0.87f}, {0.689, 0.884f, 0.884f},
        {1.689, 0.82f, 0.84f},   {2.689, 0.84f, 0.82f},   {3.689, 0.82f, 0.84f}, {4.689, 0.84f, 0.82f},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.at);
        runTo(pressed + r.at);
        // The wider tolerance is needed because a row's time seldom falls on a frame: 0.122 * 256
        // = 31.2, so the scale is read on frame 32, at 0.125 s.
        expectScale(b, r.x, r.y, 0.01f);
    }
    EXPECT_LE(tweens().activeCount(b), 2u);
}

TEST_F(BaseUIAnimationButtonsTest, LeavingAHeldButtonBouncesItBackToBreathing) {
    engine::Node* b = button("Btn", canvas(), {});
    service().CreateButton(b);
    service().ButtonDown(b);
    // At 1.2 s the wobble, which ends at 0.689 s, is over and the held breathing runs, so it is
    // the breathing that the release interrupts.
    run(1.2);
    const double released = eng().time();
    service().ButtonUp(b);
    EXPECT_FALSE(service().bbtnDown);
    EXPECT_EQ(tweens().pausedCount(b), 0u);

    // The bounce has three legs of 0.08 s each: up to 1.13, down to 0.9 and back to rest at 0.24
    // s.
    const struct {
        double at;
        float size;
    } rows[] = {{0.08, 1.13f}, {0.16, 0.9f}, {0.24, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.at);
        runTo(released + r.at);
        expectScale(b, r.size, r.size, 0.01f);
    }
    // Two breathing loops now share the button; it keeps within their swing.
    for (int i = 0; i < 10 * 256; ++i) {
        eng().step(kDt);
        // ASSERT and not EXPECT, so that a fault ends the test on its first frame instead of
        // reporting up to 2560 of them.
        ASSERT_GE(b->localScale().x, 0.98f - 1e-4f) << eng().time() - released;
        ASSERT_LE(b->localScale().x, 1.02f + 1e-4f) << eng().time() - released;
        // One breathing loop holds at most two tweens, so two loops may hold four.
        ASSERT_LE(tweens().activeCount(b), 4u);
    }
    EXPECT_TRUE(tweens().isTweening(b));
}

TEST_F(BaseUIAnimationButtonsTest, ReleasingAnIdleButtonChangesNothing) {
    engine::Node* left = button("Left", canvas(), {-300, 0, 0});
    engine::Node* right = button("Right", canvas(), {300, 0, 0});
    service().CreateButton(left);
    service().CreateButton(right);
    run(0.5);
    // The left button gets a release without any press before it. The right button is the
    // untouched control, and both scales must stay identical on every frame for three seconds.
    service().ButtonUp(left);
    EXPECT_FALSE(service().bbtnDown);
    for (int i = 0; i < 3 * 256; ++i) {
        eng().step(kDt);
        ASSERT_EQ(left->localScale(), right->localScale()) << eng().time();
    }
}

TEST_F(BaseUIAnimationButtonsTest, OpeningAWindowEndsTheHeldBreathingAtItsNextCompletion) {
    for (const bool openWindow : {false, true}) {
        SCOPED_TRACE(openWindow ? "a window opens" : "no window");
        engine::Node* b = button("Btn", canvas(), {});
        service().CreateButton(b);
        const double pressed = eng().time();
        service().ButtonDown(b);
        runTo(pressed + 1.2);  // held breathing, first half
        if (openWindow) windows().OpenUI(EnumUIType::TestOne);
        // Opening a window clears the held flag at once, but the running tweens do not look at it
        // until their loop completes.
        EXPECT_EQ(service().bbtnDown, !openWindow);

        // The wobble ends at 0.689 s and the two halves of the held breath take a second each, so
        // the loop completes at 2.689 s. The checks at 2.6 s and 2.75 s lie on either side of
        // that.
        runTo(pressed + 2.6);
        EXPECT_TRUE(tweens().isTweening(b)) << "the loop runs to its next completion";
        runTo(pressed + 2.75);
        EXPECT_EQ(tweens().isTweening(b), !openWindow);
        if (openWindow) {
            run(2);
            expectScale(b, 0.84f, 0.82f);  // it stays where the loop left it
        }
        // The manager, the shared data and the service outlive the row, so a flag left set here
        // would carry over into the next one.
        windows().CloseUIAll();
        data().bUiIsOpen = false;
        service().bbtnDown = false;
        eng().destroy(b);
        eng().step(kDt);
    }
}

TEST_F(BaseUIAnimationButtonsTest, TapsPressAndReleaseThroughThePointerAndLeaveNoPausedTween) {
    engine::Node* b = button("Btn", canvas(), {});
    b->addComponent<engine::ui::EventTrigger>();  // one already there is used, not doubled
    service().CreateButton(b);
    service().CreateButtonEvent(b);

    std::vector<engine::ui::EventTriggerType> entries;
    for (const auto& e : b->getComponent<engine::ui::EventTrigger>()->entries()) entries.push_back(e.type);
    // There is no entry for lifting the pointer; the release is handled through the exit entry.
    EXPECT_EQ(entries, (std::vector{engine::ui::EventTriggerType::PointerExit,
                                    engine::ui::EventTriggerType::PointerDown}));
    EXPECT_EQ(b->getComponents<engine::ui::EventTrigger>().size(), 1u);

    std::size_t settled = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE(round);
        pressOn(b);
        EXPECT_TRUE(service().bbtnDown);
        run(0.3);
        // The wobble stands at about 0.84 after 0.3 s, well under the limit.
        EXPECT_LT(b->localScale().x, 0.95f) << "squashed while held";
        releaseOn(b);  // the lift leaves the button too
        EXPECT_FALSE(service().bbtnDown);
        EXPECT_EQ(tweens().pausedCount(b), 0u);
        run(2);
        EXPECT_EQ(tweens().pausedCount(b), 0u);
        // The first round sets the number of tweens that later rounds must match, since the number
        // after a release is not the same as for a button that was never pressed.
        if (round == 0) settled = tweens().activeCount(b);
        EXPECT_EQ(tweens().activeCount(b), settled) << "nothing piles up on the button";
    }
}

TEST_F(BaseUIAnimationButtonsTest, AButtonStopsBreathingWhenTheServiceIsGone) {
    engine::Node* b = button("Btn", canvas(), {});
    service().CreateButton(b);
    run(0.5);
    eng().destroy(&service().node());
    // The button had breathed for 0.5 s and one loop lasts 2 s, so it ends about 1.5 s into this
    // run. A loop that did not notice the missing service would then start again.
    run(2.1);  // past the loop's end, which would start the next one
    EXPECT_FALSE(tweens().isTweening(b));
    pressOn(b);
    releaseOn(b);
    EXPECT_FALSE(tweens().isTweening(b));
}

// ------------------------------------------------------------------ the picture

TEST_F(BaseUIAnimationButtonsTest, AHeldLivingButtonIsDrawnSquashedInItsWindow) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    // The language is chosen and its table loaded before the window opens, so the texts are there
    // when the window fills itself.
    BaseUIAnimation::LanguageTp = LanguageType::English;
    service().LoadLanguage(InitGame::getLanguage(LanguageType::English));
    windows().OpenUI(EnumUIType::TestOne);
    engine::Node* window = windowOf(EnumUIType::TestOne);
    ASSERT_NE(window, nullptr);
    engine::Node* play = window->find("Panel/PlayBtn");
    ASSERT_NE(play, nullptr);
    service().CreateButton(play);
    run(1);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "living_button_at_rest.png"));

    pressOn(play);
    // The press wobble reaches about 0.814 at 0.122 s, so the picture is taken close to that
    // moment and the scale must be below 0.85.
    run(0.12);  // the deepest point of the press wobble
    EXPECT_LT(play->localScale().x, 0.85f);
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "living_button_squashed.png"));
    // Reading the file back shows that the picture was really written and has the full width.
    const auto picture = engine::readImageFile(screenshotDir() / "living_button_squashed.png");
    ASSERT_TRUE(picture.has_value());
    EXPECT_EQ(picture->width, 1080);
}
