// The in-level feedback tweens of the shared animation service: the combo
// banner and its flag, the floating scores, the low-bubble pulse of the
// counter, the goal pulses, the tip's number pulse, the styled texts with
// their colour fade, the ranking overtake and the booster breathing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/LevelManager.h"
#include "engine/Log.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "level/GameUI.h"
#include "presentation/localisation/Gradient.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// The tests call one feedback method of the animation service on hand-made nodes, advance time in
// small fixed steps, and compare scales, positions and colours with the expected timetable. The
// fixture counts the time itself in elapsed_, and runTo takes absolute times on that count, so a
// loop over several cases sets it back to zero for each. Callbacks given to runTo sample every
// frame to catch peaks, turns and changes that a check at the end would miss. Several service
// methods also reach shared state, above all GameUI::action and the bubble count in LevelManager,
// which a test has to set up before the call.
constexpr float kDt = 0.005f;

class InLevelFeedbackTest : public WindowTest {
protected:
    // Counts the time the test has stepped, not the engine's own clock, and starts again when a
    // case sets elapsed_ to 0.
    double now() const { return elapsed_; }
    // Steps to t seconds after the test's start; `each` runs after every step.
    void runTo(double t, const std::function<void()>& each = {}) {
        // Half a step of slack keeps rounding from adding or dropping a frame: runTo(0.01) from
        // zero makes exactly two steps. The count goes up only after the callback, so inside
        // `each` now() is still one step behind the engine; the first callback reads 0 although
        // 0.005 s have passed.
        for (; elapsed_ + kDt / 2 < t; elapsed_ += kDt) {
            eng().step(kDt);
            if (each) each();
        }
    }
    engine::Node* node(const char* name, engine::Vec3 at = {}) {
        engine::Node* n = eng().createNode(name);
        n->setLocalPosition(at);
        return n;
    }
    // The display is put in GameUI::action because service methods such as Bubble_5 take no
    // argument and reach it there. The node owns the component, so the reference is valid only
    // until that node is destroyed.
    GameUI& display() {
        auto* ui = eng().createNode("GameUI")->addComponent<GameUI>();
        GameUI::action = ui;
        return *ui;
    }
    // How many tweens (a sequence counts once) run on the object.
    std::size_t tweensOn(engine::Node* n) { return engine::TweenSystem::of(eng()).activeCount(n); }

    double elapsed_ = 0;
    // Members and not locals, because the start functions in the table of
    // RepeatedStartsLeaveOnePulseOnTheObject are built before the nodes exist and read these when
    // they are called.
    engine::Node* tip_ = nullptr;
    engine::Node* number_ = nullptr;
};

// Unlike x and y alone, z is compared as well, since several of these animations leave it at 0 and
// not at 1.
void expectScale(engine::Node* n, engine::Vec3 s, float tolerance = 1e-4f) {
    EXPECT_NEAR(n->localScale().x, s.x, tolerance);
    EXPECT_NEAR(n->localScale().y, s.y, tolerance);
    EXPECT_NEAR(n->localScale().z, s.z, tolerance);
}

// ------------------------------------------------------------------ combo banner

TEST_F(InLevelFeedbackTest, ACombo1Point3SecondsAfterTheFirstShowsTheBannerAgainButNotOneAfterHalfASecond) {
    // The banner is out for 1.2 s, so a second combo after 0.5 s finds it still showing and adds
    // nothing, while one after 1.3 s brings it out again.
    const struct {
        double gap;
        int shows;
    } cases[] = {{0.5, 1}, {1.3, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.gap);
        elapsed_ = 0;
        engine::Node* banner = node("ComboViewObj", {670, 420, 0});
        banner->setActive(false);
        int shows = 0;
        bool wasActive = false;
        float leftmost = 670;
        const auto watch = [&] {
            // Only a change from inactive to active counts as a show; a banner that merely stays
            // active must not be counted on each frame.
            if (banner->activeSelf() && !wasActive) ++shows;
            wasActive = banner->activeSelf();
            leftmost = std::min(leftmost, banner->localPosition().x);
        };
        service().ComboMoveAni(banner);
        // Called by hand because ComboMoveAni activates the banner within the call, before any
        // step has run the callback.
        watch();
        runTo(0.5, watch);
        EXPECT_NEAR(banner->localPosition().x, 670 - 242, 1e-3);  // settled in
        runTo(c.gap, watch);
        service().ComboMoveAni(banner);
        watch();
        // The 1.5 s are longer than one appearance, so in both cases the last slide has finished
        // and the banner must be back at 670 and inactive.
        runTo(c.gap + 1.5, watch);

        EXPECT_EQ(shows, c.shows);
        // The banner overshoots to 252 left of its start before it settles at 242, so the leftmost
        // point is not the resting place.
        EXPECT_NEAR(leftmost, 670 - 252, 1e-3);
        EXPECT_FALSE(banner->activeSelf());
        EXPECT_NEAR(banner->localPosition().x, 670, 1e-3);
        EXPECT_FALSE(service().bComboObj);
        eng().destroy(banner);
    }
}

TEST_F(InLevelFeedbackTest, TheBannerIsOutFor1Point2Seconds) {
    engine::Node* banner = node("ComboViewObj", {670, 420, 0});
    service().ComboMoveAni(banner);
    // The flag and the banner are checked 0.01 s before and after 1.2 s, so they have to go
    // together.
    runTo(1.19);
    EXPECT_TRUE(service().bComboObj);
    EXPECT_TRUE(banner->activeSelf());
    runTo(1.21);
    EXPECT_FALSE(service().bComboObj);
    EXPECT_FALSE(banner->activeSelf());
}

TEST_F(InLevelFeedbackTest, ABannerDestroyedMidSlideDoesNotHoldBackTheNextCombo) {
    engine::Node* lost = node("ComboViewObj", {670, 420, 0});
    service().ComboMoveAni(lost);
    runTo(0.1);
    // With the node gone, its slide can no longer finish and clear the flag in the usual way. The
    // flag must fall all the same, or the next combo would be refused.
    eng().destroy(lost);
    runTo(0.2);
    EXPECT_FALSE(service().bComboObj);

    engine::Node* banner = node("ComboViewObj", {670, 420, 0});
    banner->setActive(false);
    service().ComboMoveAni(banner);
    EXPECT_TRUE(banner->activeSelf());
    runTo(0.6);
    EXPECT_NEAR(banner->localPosition().x, 670 - 242, 1e-3);
}

TEST_F(InLevelFeedbackTest, ALevelStartForgetsABannerLeftOutByTheLastLevel) {
    service().bComboObj = true;  // the banner went with the last level's scene mid-slide
    // The display is created after the flag was set, since it is the display's start that clears
    // it.
    display();
    eng().step(kDt);  // the display starts
    EXPECT_FALSE(service().bComboObj);
}

// ------------------------------------------------------------------ floating scores

TEST_F(InLevelFeedbackTest, ABucketScoreRisesFromTheBucketLineWhereverItStandsAndAPlainScoreByHalfAUnit) {
    // In the bucket rows the starting heights 2 and -6 both turn into -3.75, while the plain rows
    // keep their own height. In all rows endY lies 0.5 above startY.
    const struct {
        bool isMutong;
        engine::Vec3 from;
        float startY, endY;
        double popAt;  // when the pop begins
    } cases[] = {
        {true, {1.5f, 2, -11}, -3.75f, -3.25f, 0.05},
        {true, {-2, -6, -11}, -3.75f, -3.25f, 0.05},
        {false, {0.4f, 2, -11}, 2, 2.5f, 0.35},
        {false, {0.4f, -5, -11}, -5, -4.5f, 0.35},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.isMutong << " from y " << c.from.y);
        elapsed_ = 0;
        engine::Node* label = node("ScoreObj", c.from);
        service().BubbleScore(label, c.isMutong);
        EXPECT_FLOAT_EQ(label->localPosition().y, c.startY);
        EXPECT_FLOAT_EQ(label->localPosition().x, c.from.x);
        EXPECT_FLOAT_EQ(label->localPosition().z, c.from.z);
        expectScale(label, {0, 0, 0});
        // The label is invisible at scale zero until its pop begins; 0.01 s earlier nothing may
        // show yet.
        runTo(c.popAt - 0.01);
        expectScale(label, {0, 0, 0});
        float tallest = 0;
        // The pop takes 0.19 + 0.15 = 0.34 s. The height is sampled on the way, because the
        // stretch beyond 1.7 is gone by the end.
        runTo(c.popAt + 0.19 + 0.15, [&] { tallest = std::max(tallest, label->localScale().y); });
        EXPECT_GT(tallest, 1.7f);  // stretched tall before it settles
        expectScale(label, {1, 1, 0});
        EXPECT_NEAR(label->localPosition().y, c.startY, 1e-3);  // rests before it rises
        // After the pop the rise lasts one second, so a bucket score arrives at 0.05 + 0.34 + 1 =
        // 1.39 s and a plain one at 1.69 s.
        runTo(c.popAt + 0.34 + 1.0 + 0.01);
        EXPECT_FLOAT_EQ(label->localPosition().y, c.endY);
        eng().destroy(label);
    }
}

TEST_F(InLevelFeedbackTest, AScoreDigitFadesOverASecondAfterItsWait) {
    const struct {
        bool isMuTong;
        double wait;
    } cases[] = {{true, 0.39}, {false, 0.69}};
    // The waits match the end of the pop in the label's own animation: 0.05 + 0.34 = 0.39 s for
    // the bucket and 0.35 + 0.34 = 0.69 s otherwise. A digit therefore starts to fade as its label
    // starts to rise.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.isMuTong);
        elapsed_ = 0;
        engine::Node* digit = node("ScoreNumberObj");
        auto* image = digit->addComponent<engine::ui::Image>();
        image->setColor({1, 1, 1, 1});
        service().BubbleScoreNumber(digit, c.isMuTong);
        runTo(c.wait);
        EXPECT_FLOAT_EQ(image->alpha(), 1);
        // Halfway through, the alpha only has to lie well between the ends, so the test does not
        // depend on the easing curve.
        runTo(c.wait + 0.5);
        EXPECT_GT(image->alpha(), 0.1f);
        EXPECT_LT(image->alpha(), 0.9f);
        runTo(c.wait + 1.01);
        EXPECT_FLOAT_EQ(image->alpha(), 0);
        eng().destroy(digit);
    }
}

// ------------------------------------------------------------------ low-bubble warning

TEST_F(InLevelFeedbackTest, TheCounterPulsesWhileFiveOrFewerAreLeftAndRestsAtSixOrMore) {
    GameUI& ui = display();
    engine::Node* counter = node("BubbleCountText");
    // Bubble_5 gets no node; it finds the counter through the display, so the counter has to be
    // registered there first.
    ui.BubbleCountText = counter;
    LevelManager& level = LevelManager::Instance();

    // Six left: back to the rest scale in 0.3 s, no pulse.
    counter->setLocalScale({0.02f, 0.02f, 0.02f});
    level.iBubbleCount = 6;
    service().Bubble_anim(counter);
    runTo(0.31);
    // The counter's normal scale is 0.01 and not 1, which is why the tolerances in this test are
    // so small.
    expectScale(counter, {0.01f, 0.01f, 0.01f}, 1e-6f);
    float largest = 0;
    runTo(2, [&] { largest = std::max(largest, counter->localScale().x); });
    EXPECT_LE(largest, 0.01f + 1e-6f);

    // Five left: pulses up to 0.016 every 0.7 s until a sixth bubble comes.
    level.iBubbleCount = 5;
    const double start = now();
    service().Bubble_5();
    std::vector<double> peaks;
    // These hold the two samples before the current one. A peak is a middle sample that is higher
    // than the one before and not lower than the one after, and the limit of 0.0159 leaves out
    // small bumps below the full 0.016.
    float last = counter->localScale().x, before = last;
    runTo(start + 3, [&] {
        const float s = counter->localScale().x;
        // A peak is noticed one step late, but now() is one step behind inside the callback as
        // well, so the time stored is that of the peak itself.
        if (last > before && last >= s && last > 0.0159f) peaks.push_back(now() - start);
        before = last;
        last = s;
    });
    // Peaks at about 0.32, 1.02, 1.72 and 2.42 s fit into the 3 s. ASSERT stops the test before
    // the vector is indexed if there are fewer.
    ASSERT_GE(peaks.size(), 4u);
    EXPECT_NEAR(peaks[0], 0.32, 0.02);
    EXPECT_NEAR(peaks[1] - peaks[0], 0.7, 0.02);

    level.iBubbleCount = 6;
    // A round that has begun is allowed to finish. It takes 0.7 s, so after 0.8 s the counter must
    // be at rest, and only then does the measuring start again.
    runTo(start + 3.8);
    largest = 0;
    runTo(start + 6, [&] { largest = std::max(largest, counter->localScale().x); });
    EXPECT_LE(largest, 0.01f + 1e-6f);
    expectScale(counter, {0.01f, 0.01f, 0.01f}, 1e-6f);
}

TEST_F(InLevelFeedbackTest, TheCounterWarningDoesNothingWithoutTheDisplay) {
    // The count of 3 is low enough for a warning, so the absence of a display is the only reason
    // why nothing may start.
    LevelManager::Instance().iBubbleCount = 3;
    service().Bubble_5();
    service().Bubble_10();
    runTo(1);
    // Called without a node, activeCount covers the whole tween system, so a tween on any object
    // would be seen.
    EXPECT_EQ(engine::TweenSystem::of(eng()).activeCount(), 0u);
}

// ------------------------------------------------------------------ one pulse per object

TEST_F(InLevelFeedbackTest, RepeatedStartsLeaveOnePulseOnTheObject) {
    const struct {
        const char* what;
        std::function<engine::Node*()> start;  // starts once, returns the pulsing object
    } cases[] = {
        {"the tip's number",
         [this] {
             service().ShowTipBubbleObj(tip_, number_);
             return number_;
         }},
        {"the bubble counter",
         [this] {
             service().Bubble_5();
             return GameUI::action->BubbleCountText.get();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        elapsed_ = 0;
        tip_ = node("TipBubbleObj", {-700, 240, 0});
        tip_->setActive(false);
        number_ = node("TipBubbleObjNumber");
        display().BubbleCountText = node("BubbleCountText");
        // Four is within the warning range, so the counter keeps pulsing throughout the case.
        LevelManager::Instance().iBubbleCount = 4;

        engine::Node* pulsing = nullptr;
        // The starts are only 0.1 s apart, well inside one beat, so each of them meets a pulse
        // that is still running.
        for (int i = 0; i < 3; ++i) {
            pulsing = c.start();
            runTo(now() + 0.1);
        }
        EXPECT_EQ(tweensOn(pulsing), 1u);
        runTo(now() + 2.1);  // several rounds later, still one
        EXPECT_EQ(tweensOn(pulsing), 1u);

        // The pulses repeat without end, so they are killed before their nodes go, and the next
        // case begins with an empty tween system.
        engine::TweenSystem::of(eng()).killAll();
        for (engine::Node* n : {tip_, number_, GameUI::action->BubbleCountText.get(), &GameUI::action->node()})
            eng().destroy(n);
        eng().step(kDt);
    }
}

TEST_F(InLevelFeedbackTest, TheTipSlidesInForTwoAndAHalfSecondsWhileItsNumberBeats) {
    engine::Node* tip = node("TipBubbleObj", {-700, 240, 0});
    tip->setActive(false);
    engine::Node* number = node("TipBubbleObjNumber");
    service().ShowTipBubbleObj(tip, number);
    EXPECT_TRUE(tip->activeSelf());
    float farthest = -1000, beat = 0;
    runTo(0.3, [&] {
        farthest = std::max(farthest, tip->localPosition().x);
        beat = std::max(beat, number->localScale().x);
    });
    // The tip overshoots to 326 and comes back to 316, where it rests until it leaves. Both are
    // distances from its start at -700.
    EXPECT_NEAR(farthest, -700 + 326, 0.5);
    EXPECT_NEAR(beat, 1.5f, 0.005);
    // One beat takes 0.6 s: the number is at 1.5 after 0.3 s, back at 1 after 0.6 s and at 1.5
    // again after 0.9 s.
    expectScale(number, {1.5f, 1.5f, 1}, 0.005f);
    runTo(0.6);
    EXPECT_NEAR(tip->localPosition().x, -700 + 316, 1e-3);
    expectScale(number, {1, 1, 1}, 0.005f);
    runTo(0.9);
    EXPECT_NEAR(number->localScale().x, 1.5f, 0.005);  // the next beat
    // The tip must still be visible at 2.69 s and be hidden, back at its starting place, at 2.71
    // s.
    runTo(2.69);
    EXPECT_TRUE(tip->activeSelf());
    runTo(2.71);
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_NEAR(tip->localPosition().x, -700, 1e-3);
}

// ------------------------------------------------------------------ goal icons

TEST_F(InLevelFeedbackTest, AGoalPulseEndsAtOneAndTheFlyLevelsAt0Point7) {
    const struct {
        void (BaseUIAnimation::*pulse)(engine::Node*);
        float rest;
    } cases[] = {{&BaseUIAnimation::MubiaoIconAni, 1}, {&BaseUIAnimation::MubiaoIconAniFly2, 0.7f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rest);
        elapsed_ = 0;
        engine::Node* icon = node("mubiaoiCon");
        (service().*c.pulse)(icon);
        // The icon jumps to 1.6 within the call itself, before any frame has run.
        expectScale(icon, {1.6f, 1.6f, 0});
        float largest = 0, smallest = 10;
        runTo(0.5, [&] {
            largest = std::max(largest, icon->localScale().x);
            // The smallest scale is sampled only after 0.15 s, so it measures the dip that follows
            // the growth and not the opening frames.
            if (now() > 0.15) smallest = std::min(smallest, icon->localScale().x);
        });
        EXPECT_NEAR(largest, 2, 0.02);
        EXPECT_NEAR(smallest, 0.5f, 0.02);
        // Both pulses swing between 2 and 0.5 and differ only in the scale at which they come to
        // rest.
        expectScale(icon, {c.rest, c.rest, 0});
        eng().destroy(icon);
    }
}

// ------------------------------------------------------------------ styled texts and their colour fade

class StyledTextTest : public InLevelFeedbackTest {
protected:
    engine::ui::Text* styledText() {
        engine::Node* n = node("GameText", {0.2f, -1, 0});
        // The text starts inactive, so the check after ShowGameText proves that the call activates
        // it.
        n->setActive(false);
        n->addComponent<Gradient>();
        n->addComponent<engine::ui::Outline>()->effectColor = {1, 1, 1, 1};
        return n->addComponent<engine::ui::Text>();
    }
};

TEST_F(StyledTextTest, TheColourFadeTakes34StepsInTheKindsOwnColours) {
    const struct {
        int type;
        double after;
        Color32 top, bottom;  // items 1 and 2 of "KillBubble" + type
    } cases[] = {
        {1, 1.5, {255, 255, 255, 255}, {255, 214, 92, 255}},
        {4, 1, {255, 255, 255, 255}, {255, 120, 200, 255}},
        {10, 1.5, {255, 255, 210, 255}, {255, 215, 0, 255}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        elapsed_ = 0;
        engine::ui::Text* text = styledText();
        auto* gradient = text->node().getComponent<Gradient>();
        auto* outline = text->node().getComponent<engine::ui::Outline>();
        // The colour before the call serves as the baseline, so the first fade step, which brings
        // in the row's own colours, already counts as a change.
        const Color32 untouched = gradient->topColor;
        service().ShowGameText(c.type, text);
        EXPECT_TRUE(text->node().activeSelf());

        int steps = 0;
        double first = -1, last = -1;
        Color32 previous = untouched;
        runTo(c.after + 1, [&] {
            if (gradient->topColor == previous) return;
            ++steps;
            if (first < 0) first = now();
            last = now();
            previous = gradient->topColor;
        });
        // Alpha falls by 0.03 a step from 1. After 33 steps 0.01 is left, and the 34th brings it
        // to 0.
        EXPECT_EQ(steps, 34);
        EXPECT_NEAR(first, c.after, 0.011);
        // Each 0.01 s wait ends on a later frame, so the fade lasts at least 0.33 s.
        EXPECT_GE(last - first, 0.33 - 1e-6);
        // With frames of 0.005 s, a wait of 0.01 s takes two or three of them, so the 33 waits
        // last between 0.33 s and about 0.5 s.
        EXPECT_LT(last - first, 0.6);
        // Only the alpha has faded; red, green and blue must still be those of the row.
        EXPECT_EQ(gradient->topColor, (Color32{c.top.r, c.top.g, c.top.b, 0}));
        EXPECT_EQ(gradient->bottomColor, (Color32{c.bottom.r, c.bottom.g, c.bottom.b, 0}));
        EXPECT_FLOAT_EQ(outline->effectColor.a, 0);
        EXPECT_FLOAT_EQ(outline->effectColor.r, 1);
        eng().destroy(&text->node());
    }
}

TEST_F(StyledTextTest, TheFirstFadeStepIs0Point97AndAlphaRoundsHalfToEven) {
    engine::ui::Text* text = styledText();
    auto* gradient = text->node().getComponent<Gradient>();
    // The routine is started directly with no delay, so a single frame is enough to reach the
    // first fade step.
    service().startRoutine(service().IEColor(text, 0, &text->node(), 5));
    eng().step(kDt);
    // 0.97 * 255 = 247.35
    EXPECT_EQ(gradient->topColor, (Color32{240, 255, 240, 247}));
    EXPECT_EQ(gradient->bottomColor, (Color32{110, 230, 120, 247}));
    // The outline stores its alpha as a float and therefore keeps 0.97, while the gradient's byte
    // is rounded to 247.
    EXPECT_NEAR(text->node().getComponent<engine::ui::Outline>()->effectColor.a, 0.97f, 1e-5f);
}

TEST_F(StyledTextTest, AKindWithoutAStyleRowLogsAndLeavesTheColours) {
    engine::LogRecorder log;
    engine::ui::Text* text = styledText();
    auto* gradient = text->node().getComponent<Gradient>();
    const Color32 top = gradient->topColor;
    // The name looked up is "KillBubble" plus the number, so 42 asks for KillBubble42, and the log
    // must mention exactly that.
    service().startRoutine(service().IEColor(text, 0.1f, &text->node(), 42));
    runTo(1);
    EXPECT_EQ(gradient->topColor, top);
    EXPECT_TRUE(log.contains("KillBubble42"));
}

TEST_F(StyledTextTest, EachKindEntersAsItsRowSays) {
    // Kinds 0 and 11 have no entry of their own: they start at full size, shrink to 0.8 over five
    // seconds and do not fade. Kind 3 starts from nothing and ends 0.5 higher, at -0.5.
    const struct {
        int type;
        engine::Vec3 entry;     // scale right after the call
        double settled;         // when its entry has ended
        engine::Vec3 rest;      // scale then
        float y;                // local y then
        bool fades;
    } cases[] = {
        {1, {0.5f, 0.8f, 0}, 0.71, {1, 1, 0}, -1, true},
        {7, {0.5f, 0.8f, 0}, 0.71, {1, 1, 0}, -1, true},
        {3, {0, 0, 0}, 0.35 + 0.34 + 1.5 + 0.01, {1, 1, 0}, -0.5f, true},
        {9, {0.5f, 0.5f, 0}, 2.01, {1, 1, 0}, 0.3f, true},
        {0, {1, 1, 1}, 5.01, {0.8f, 0.8f, 1}, -1, false},
        {11, {1, 1, 1}, 5.01, {0.8f, 0.8f, 1}, -1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        elapsed_ = 0;
        engine::ui::Text* text = styledText();
        auto* gradient = text->node().getComponent<Gradient>();
        const Color32 top = gradient->topColor;
        service().ShowGameText(c.type, text);
        expectScale(&text->node(), c.entry);
        runTo(c.settled);
        expectScale(&text->node(), c.rest, 1e-3f);
        EXPECT_NEAR(text->node().localPosition().y, c.y, 1e-3);
        runTo(c.settled + 2);
        // The colour is compared two seconds after the entry has ended, when a fading kind has
        // changed it and one that does not fade must still have its first colour.
        EXPECT_EQ(gradient->topColor != top, c.fades);
        eng().destroy(&text->node());
        eng().step(kDt);
    }
}

TEST_F(StyledTextTest, TheFireAndTheRibbonGoWithTheirTextsForFiveSeconds) {
    GameUI& ui = display();
    engine::Node* holder = node("GameScene");
    // The display needs a parent of its own, because the fire is expected as its sibling under
    // that parent.
    ui.node().setParent(holder, true);

    engine::ui::Text* fireText = styledText();
    // The fire is compared in world coordinates, whereas the ribbon hangs under the display and
    // takes over the text's local x and y.
    fireText->node().setPosition({1, 2, 0});
    service().ShowGameText(1, fireText);
    engine::Node* fire = eng().find("fireTip");
    ASSERT_NE(fire, nullptr);
    EXPECT_EQ(fire->parent(), holder);  // beside the display
    EXPECT_NEAR(fire->position().x, 1, 1e-4);
    EXPECT_NEAR(fire->position().y, 2, 1e-4);

    engine::ui::Text* ribbonText = styledText();
    ribbonText->node().setLocalPosition({0.3f, 0.6f, 0});
    service().ShowGameText(2, ribbonText);
    engine::Node* ribbon = ui.node().findChild("caidai");
    ASSERT_NE(ribbon, nullptr);
    EXPECT_FLOAT_EQ(ribbon->localPosition().x, 0.3f);
    EXPECT_FLOAT_EQ(ribbon->localPosition().y, 0.6f);
    EXPECT_FLOAT_EQ(ribbon->localPosition().z, 2600);

    // Weak references, because both effects destroy themselves. No frame runs between the two
    // ShowGameText calls, so the same window from 4.9 to 5.1 s holds for both.
    engine::Weak<engine::Node> fireRef = fire, ribbonRef = ribbon;
    runTo(4.9);
    EXPECT_TRUE(fireRef);
    EXPECT_TRUE(ribbonRef);
    runTo(5.1);
    EXPECT_FALSE(fireRef);
    EXPECT_FALSE(ribbonRef);
}

// ------------------------------------------------------------------ friend ranking

TEST_F(InLevelFeedbackTest, TheRankingRowsSwapAndThenTheButtonsPopIn) {
    engine::Node* row1 = node("PanelObj1", {100, 50, 0});
    engine::Node* row2 = node("PanelObj2", {100, -120, 0});
    row1->setActive(false);
    row2->setActive(false);
    engine::ui::Image* arrows[2];
    engine::Node* rows[2] = {row1, row2};
    for (int i = 0; i < 2; ++i) {
        // The arrows are not passed to FaceBookRankAni, so it must find them below the rows by
        // this name.
        engine::Node* arrow = eng().createNode("jiantou", rows[i]);
        arrows[i] = arrow->addComponent<engine::ui::Image>();
        arrows[i]->setColor({1, 1, 1, 1});
    }
    engine::Node* ok = node("okbtn");
    engine::Node* share = node("sharebtn");

    service().FaceBookRankAni(row1, row2, ok, share);
    EXPECT_TRUE(row1->activeSelf());
    EXPECT_TRUE(row2->activeSelf());
    EXPECT_FALSE(ok->activeSelf());
    EXPECT_FALSE(share->activeSelf());

    // Row 1 climbs 100 from 50 before it drops to -40, and row 2 dips 100 from -120 before it
    // rises to 140. These turning points can be seen only by sampling each frame.
    float highest = 0, lowest = 0;
    runTo(2.3, [&] {
        highest = std::max(highest, row1->localPosition().y);
        lowest = std::min(lowest, row2->localPosition().y);
    });
    EXPECT_NEAR(highest, 150, 0.5);  // row 1 first rises, then drops below row 2
    EXPECT_NEAR(lowest, -220, 0.5);
    double shown = -1;
    runTo(2.3 + 2 * kDt, [&] {
        if (shown < 0 && share->activeSelf()) shown = now();
    });
    // Both rows end at x = 0.02 * 1080 = 21.6, whatever x they started from.
    const float edge = 0.02f * 1080;
    EXPECT_NEAR(row1->localPosition().x, edge, 1e-3);
    EXPECT_NEAR(row1->localPosition().y, -40, 1e-3);
    EXPECT_NEAR(row2->localPosition().x, edge, 1e-3);
    EXPECT_NEAR(row2->localPosition().y, 140, 1e-3);
    EXPECT_TRUE(ok->activeSelf());
    EXPECT_TRUE(share->activeSelf());

    ASSERT_GT(shown, 2.2);
    // The remaining times are counted from the moment the share button is seen active. It pops
    // first and is at its 1.2 peak after 0.29 s, while the ok button is still at zero and peaks
    // 0.7 s later.
    runTo(shown + 0.29);
    EXPECT_NEAR(share->localScale().x, 1.2f, 0.01f);
    expectScale(ok, {0, 0, 0});
    runTo(shown + 0.99);
    EXPECT_NEAR(ok->localScale().x, 1.2f, 0.01f);
    runTo(shown + 1.2);
    expectScale(ok, {1, 1, 1}, 1e-3f);
    expectScale(share, {1, 1, 1}, 1e-3f);
    for (auto* arrow : arrows) EXPECT_FLOAT_EQ(arrow->alpha(), 0);  // gone by 2.7 s
}

// ------------------------------------------------------------------ booster breathing

TEST_F(InLevelFeedbackTest, ABoosterBreathesUntilItsPulseIsClosed) {
    engine::Node* booster = node("SkillObj");
    service().PlaySkillAni(booster);
    // One extra frame makes sure that the end of the half breath has been reached: 1.1 after 0.3 s
    // and 1 again after 0.6 s.
    runTo(0.3 + kDt);
    EXPECT_NEAR(booster->localScale().x, 1.1f, 1e-3);
    EXPECT_NEAR(booster->localScale().z, 1.1f, 1e-3);
    runTo(0.6 + kDt);
    EXPECT_NEAR(booster->localScale().x, 1, 1e-3);
    // Stops in the middle of the second growth, which runs from 0.6 to 0.9 s, so the pulse is
    // closed while the scale is changing.
    runTo(0.75);

    engine::LogRecorder log;
    service().PlaySkillAniClose(booster);
    EXPECT_TRUE(log.contains("PlaySkillAniClose"));
    // Closing leaves the booster at whatever scale it has and does not bring it back to 1, so the
    // held value is the one to compare with later.
    const engine::Vec3 held = booster->localScale();
    runTo(2);
    EXPECT_FLOAT_EQ(booster->localScale().x, held.x);
}

}  // namespace
