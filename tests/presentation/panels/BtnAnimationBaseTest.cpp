// The press, release and click behaviour of bound buttons, driven by taps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "presentation/panels/BtnAnimationBase.h"
#include "tests/presentation/PanelTestSupport.h"

using namespace paneltest;

namespace {

// Drives one bound button with simulated presses and counts what comes out. A press squashes the
// button and raises the long-press event, a release on the button queues a click, and the handler
// runs when the click's spring has ended. The tests step the engine by frames and compare the
// handler and press counters, the scale, the sounds and the log at chosen moments. The button kind
// sets the length of the spring and whether the button moves at all, so several tests run for both
// kinds.
class BtnAnimationBaseTest : public PanelSceneTest {
protected:
    // Puts a new button on the canvas and makes it the one the helpers look at. The handler and
    // the press event only raise counters, so a test can read how often each has run.
    BtnAnimationBase* makeButton(NewBtnType kind) {
        buttonNode_ = eng().createNode("Btn", canvas_);
        buttonNode_->setSize({200, 120});
        buttonNode_->addComponent<engine::ui::Image>();
        buttonNode_->addComponent<engine::ui::Button>();
        auto* b = buttonNode_->addComponent<BtnAnimationBase>();
        b->SetType(kind);
        b->SetAction([this] { ++fired_; }, "test button");
        // The count rises as soon as a press has been taken, without the finger being held, so it
        // serves to count accepted presses.
        b->m_OnLongpress.add([this] { ++presses_; });
        return b;
    }
    float scaleX() const { return buttonNode_->localScale().x; }
    // Runs until just before, or just past, a moment after the given time.
    void runUntil(double time) {
        while (eng().time() + kFrame / 2 < time) frames(1);
    }

    // Points at the button made last, and each makeButton call replaces it. The counters below are
    // not reset by that call.
    engine::Node* buttonNode_ = nullptr;
    int fired_ = 0;
    int presses_ = 0;
};

}  // namespace

TEST_F(BtnAnimationBaseTest, TheHandlerRunsOnceWhenTheClickSpringEnds) {
    struct Case {
        NewBtnType kind;
        double upTime;
    };
    for (const Case& c : {Case{NewBtnType::NONE, 0.2}, Case{NewBtnType::STATIC, 0.01}}) {
        SCOPED_TRACE(c.kind == NewBtnType::NONE ? "NONE" : "STATIC");
        // Each kind gets a fresh engine and scene, so nothing of the first button is left when the
        // second is timed.
        restart();
        buildScene();
        fired_ = 0;
        BtnAnimationBase* b = makeButton(c.kind);
        EXPECT_FLOAT_EQ(b->UpBtnTime, static_cast<float>(c.upTime));
        press(buttonNode_);
        release(buttonNode_);
        const double clicked = eng().time();  // the release was taken at the start of this frame
        EXPECT_EQ(b->pendingClicks(), 1);
        // One frame before the end of the spring. For a STATIC button this moment lies before the
        // click itself, as 0.01 s is shorter than a frame, so no frame is run here.
        runUntil(clicked + c.upTime - kFrame);
        EXPECT_EQ(fired_, 0) << "not before the spring ends";
        runUntil(clicked + c.upTime + kFrame);
        EXPECT_EQ(fired_, 1);
        // A further second shows that the handler does not run again once the click is used up.
        run(1.0);
        EXPECT_EQ(fired_, 1);
        EXPECT_EQ(b->pendingClicks(), 0);
    }
}

TEST_F(BtnAnimationBaseTest, OnlyANoneButtonSquashesAndBreathes) {
    for (NewBtnType kind : {NewBtnType::NONE, NewBtnType::STATIC}) {
        SCOPED_TRACE(kind == NewBtnType::NONE ? "NONE" : "STATIC");
        restart();
        buildScene();
        makeButton(kind);
        float lowest = 1, highest = 1;
        for (int i = 0; i < 150; ++i) {  // 2.5 s: longer than one breath
            frames(1);
            lowest = std::min(lowest, scaleX());
            highest = std::max(highest, scaleX());
        }
        if (kind == NewBtnType::NONE) {
            EXPECT_NEAR(highest, 1.04f, 0.01f);
            EXPECT_NEAR(lowest, 0.95f, 0.01f);
        } else {
            EXPECT_FLOAT_EQ(lowest, 1.0f);
            EXPECT_FLOAT_EQ(highest, 1.0f);
        }
        press(buttonNode_);
        frames(5);
        // The breath only goes down to about 0.95, so a value below 0.9 can only come from the
        // squash.
        if (kind == NewBtnType::NONE) EXPECT_LT(scaleX(), 0.9f) << "squashed";
        else EXPECT_FLOAT_EQ(scaleX(), 1.0f);
        EXPECT_EQ(buttonNode_->localScale().z, 1.0f);
        release(buttonNode_);
        run(0.3);
        // The tolerance is wide because the button may already be breathing again, up to about
        // 1.04.
        EXPECT_NEAR(scaleX(), 1.0f, 0.05f) << "back to rest";
    }
}

TEST_F(BtnAnimationBaseTest, APressDuringAPendingClickKeepsItsHandler) {
    makeButton(NewBtnType::NONE);
    tap(buttonNode_);
    // 0.05 s is well inside the 0.2 s spring of a NONE button, so the first click is still pending
    // when the second press comes.
    run(0.05);
    press(buttonNode_);  // stops the button's tweens to squash it
    run(0.3);
    EXPECT_EQ(fired_, 1) << "the first click's handler still ran";
    EXPECT_LT(scaleX(), 0.9f) << "and the held press squashes";
    release(buttonNode_);
    run(0.3);
    EXPECT_EQ(fired_, 2);
    EXPECT_EQ(presses_, 2);
}

TEST_F(BtnAnimationBaseTest, TwoQuickTapsRunTheHandlerTwiceWithOneClickSound) {
    startSound();
    makeButton(NewBtnType::NONE);
    tap(buttonNode_);
    // The second tap comes after 0.1 s, which is inside both the 0.2 s spring and the 300 ms sound
    // interval. So two clicks are pending together, but only one sound is played.
    run(0.1);
    tap(buttonNode_);
    run(0.5);
    EXPECT_EQ(fired_, 2);
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), 1) << "the click sound keeps its 300 ms interval";
    EXPECT_EQ(presses_, 2) << "the lifted finger left the button, so the second press counts";
}

TEST_F(BtnAnimationBaseTest, APressReleasedOutsideRunsNothing) {
    startSound();
    BtnAnimationBase* b = makeButton(NewBtnType::NONE);
    press(buttonNode_);
    // The button is 200 wide, so a point 400 to the side of its position is clear of its edge.
    const engine::Vec2 outside = screenPoint(buttonNode_) + engine::Vec2{400, 0};
    input().pointerMove(outside);
    frames(1);
    // Leaving the button is enough to clear both flags; the finger is still down at this point.
    EXPECT_FALSE(b->isPointDown);
    EXPECT_FALSE(b->isPointDownCheck);
    input().pointerUp(outside);
    frames(1);
    run(0.5);
    EXPECT_EQ(fired_, 0);
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), 0);
    press(buttonNode_);
    EXPECT_EQ(presses_, 2) << "ready for the next press at once";
}

TEST_F(BtnAnimationBaseTest, AButtonWithoutHandlerSoundsAndAnimatesOnly) {
    startSound();
    BtnAnimationBase* b = makeButton(NewBtnType::NONE);
    // Takes away the counting handler that makeButton set, so the click has nothing to call.
    b->SetAction(nullptr);
    engine::LogRecorder log;
    tap(buttonNode_);
    run(0.5);
    EXPECT_TRUE(log.contains("OnPointerClick4"));
    EXPECT_EQ(effectsPlayed("Audio/ButtonClick"), 1);
}

TEST_F(BtnAnimationBaseTest, AFailingHandlerIsLoggedNamingTheButton) {
    BtnAnimationBase* b = makeButton(NewBtnType::STATIC);
    // The label given with the handler is what the error line must contain, next to the
    // exception's own text. The throw must not get out of the engine's frame loop.
    b->SetAction([] { throw std::runtime_error("no coins"); }, "Shop/PayBtn");
    engine::LogRecorder log;
    QuietLog quiet;
    tap(buttonNode_);
    run(0.1);
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "Shop/PayBtn"));
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "no coins"));
}

TEST_F(BtnAnimationBaseTest, AButtonDestroyedBeforeItsHandlerRunsNothing) {
    makeButton(NewBtnType::NONE);
    tap(buttonNode_);
    // The click is still waiting for its spring here. The handler only touches the fixture's
    // counter, so a late run would show up as fired_ being 1.
    eng().destroy(buttonNode_);
    run(0.5);
    EXPECT_EQ(fired_, 0);
}
