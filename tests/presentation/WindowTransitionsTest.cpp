// The older windows' entry drop, their close clip and when their backdrop
// goes, on the shared animation service.
#include <gtest/gtest.h>

#include <string>

#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/UIPathDefines.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Opens windows through the manager, advances the engine in frames of 0.01 s and reads the body's
// height and scale, the backdrop's active state and the log at chosen moments. The drop starts in
// a window's first frame, so a test steps at least once after open() before it looks at the drop
// or closes the window. The node named "Panel" is the body that moves and shrinks, and "mask" is
// the backdrop.
constexpr float kStep = 0.01f;

class WindowAnimationTest : public WindowTest {
protected:
    // Gives null when the manager's table of open windows has no entry of this type, so callers
    // check the result before using it.
    engine::Node* open(EnumUIType type) {
        data().bUiIsOpen = false;
        windows().OpenUI(type);
        return windowOf(type);
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) eng().step(kStep);
    }
};

TEST_F(WindowAnimationTest, TheBodyDropsInOvershootsAndSettles) {
    engine::Node* window = open(EnumUIType::PlayUI);
    ASSERT_NE(window, nullptr);
    engine::Node* panel = window->findChild("Panel");
    engine::Node* mask = window->findChild("mask");
    // Hidden by hand so that the check after the first step proves the window itself switches the
    // backdrop on.
    mask->setActive(false);

    eng().step(kStep);  // the window's first frame starts the drop
    EXPECT_TRUE(mask->activeSelf());
    EXPECT_FLOAT_EQ(panel->localPosition().y, 1500);
    steps(10);  // 0.1 s
    EXPECT_LT(panel->localPosition().y, 1500);
    EXPECT_GT(panel->localPosition().y, 0);
    steps(10);  // 0.2 s
    // The lowest point of the overshoot, 50 below the resting height of 0; the body then climbs
    // back and rests at 0.3 s.
    EXPECT_NEAR(panel->localPosition().y, -50, 0.01);
    steps(5);
    EXPECT_LT(panel->localPosition().y, 0);
    EXPECT_GT(panel->localPosition().y, -50);
    steps(5);  // 0.3 s
    EXPECT_NEAR(panel->localPosition().y, 0, 0.01);
    // Half a second more shows that nothing moves the body again once it has settled.
    steps(50);
    EXPECT_FLOAT_EQ(panel->localPosition().y, 0);
    EXPECT_FLOAT_EQ(panel->localPosition().x, 0);
}

TEST_F(WindowAnimationTest, TheSevenDayRewardAndTheShopDoNotDropIn) {
    for (EnumUIType type : {EnumUIType::SignReward7UI, EnumUIType::ChinaShopUI}) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(type)));
        engine::Node* window = open(type);
        ASSERT_NE(window, nullptr);
        // At 0.1 s a dropping body is still between 1500 and 0, as the test above shows, so a
        // height of 0 here means there was no drop.
        eng().runFor(0.1, kStep);
        EXPECT_FLOAT_EQ(window->findChild("Panel")->localPosition().y, 0);
    }
}

TEST_F(WindowAnimationTest, ABackdropGoesAtOnceForGuideReadAndWinWindowsAndALittleLaterForOthers) {
    const struct {
        EnumUIType type;
        bool atOnce;
    } cases[] = {
        {EnumUIType::WinUI, true},      {EnumUIType::TipWinUI, true},   {EnumUIType::ReadyGoUI, true},
        {EnumUIType::GuideMaxUI, true}, {EnumUIType::PlayUI, false},    {EnumUIType::LoseUI, false},
        {EnumUIType::BuyLivesUI, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        // Empties the table of open windows, so that each case looks up and closes only its own
        // window.
        windows().CloseUIAll();
        engine::Node* window = open(c.type);
        ASSERT_NE(window, nullptr);
        eng().step(kStep);
        engine::Node* mask = window->findChild("mask");
        ASSERT_TRUE(mask->activeSelf());
        window->getComponent<BaseUI>()->CloseUI();
        EXPECT_EQ(mask->activeSelf(), !c.atOnce);
        // Together with the next run this brackets the delay: a backdrop that lingers is still on
        // at 0.09 s and off by 0.11 s.
        eng().runFor(0.09, kStep);
        EXPECT_EQ(mask->activeSelf(), !c.atOnce);
        eng().runFor(0.02, kStep);
        EXPECT_FALSE(mask->activeSelf());
    }
}

TEST_F(WindowAnimationTest, EveryWindowKeepsItsTemplatesName) {
    for (int i = 0; i < UIPathDefines::kKindCount; ++i) {
        const auto type = static_cast<EnumUIType>(i);
        SCOPED_TRACE(std::string(UIPathDefines::Name(type)));
        windows().CloseUIAll();
        engine::Node* window = open(type);
        if (!window) continue;  // kinds the manager never opens as asked (the loading window)
        const auto tree = eng().resources().loadJson(UIPathDefines::GetPrefabPathByType(type));
        ASSERT_TRUE(tree.has_value());
        // The fallback "?" makes a template without a name fail here instead of passing unnoticed.
        EXPECT_EQ(window->name(), tree->value("name", std::string("?")));
    }
}

TEST_F(WindowAnimationTest, TheCloseClipShrinksTheBody) {
    engine::Node* window = open(EnumUIType::BuyLivesUI);
    ASSERT_NE(window, nullptr);
    // Longer than the 0.3 s entry, so the shrinking is measured from a settled body at full scale.
    eng().runFor(0.4, kStep);
    engine::Node* panel = window->findChild("Panel");
    ASSERT_FLOAT_EQ(panel->localScale().x, 1);

    window->getComponent<BaseUI>()->CloseUI();
    // Far enough into the clip for the scale to fall below half, while the window still exists and
    // panel can be read.
    eng().runFor(0.3, kStep);
    auto* animator = panel->getComponent<engine::Animator>();
    EXPECT_EQ(animator->currentStateName(), "Close");
    EXPECT_LT(panel->localScale().x, 0.5f);
    EXPECT_LT(panel->localScale().y, 0.5f);
}

TEST_F(WindowAnimationTest, AWindowGoneBeforeItsBackdropHidesIsNoFault) {
    engine::Node* window = open(EnumUIType::BuyLivesUI);
    ASSERT_NE(window, nullptr);
    eng().step(kStep);
    // Created after the window has opened, so only what is logged from the release onwards counts.
    engine::LogRecorder log;
    service().ReleaseAnimation(window, EnumUIType::BuyLivesUI, false, false, false);
    // Destroys the window while the backdrop's delayed hiding, about 0.1 s after the release, is
    // still to come. The 1 s run carries the service past that moment with the node gone; it must
    // log no error or exception, and the manager must no longer report the window as open.
    eng().destroyImmediate(window);
    eng().runFor(1.0, kStep);
    EXPECT_EQ(log.count(engine::LogKind::Error), 0u);
    EXPECT_EQ(log.count(engine::LogKind::Exception), 0u);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::BuyLivesUI));
}

}  // namespace
