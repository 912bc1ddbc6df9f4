// The level's buy-shots button: its rewarded advert for five more shots, in a
// level of the game scene on the manual clock.
#include "board/FindPath.h"
#include "core/InLevelDisplay.h"
#include "engine/ui/Button.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "level/PauseUI.h"
#include "map/OpenScript.h"
#include "tests/level/LevelPlayFixture.h"

using namespace leveltest;

namespace {

// Starts a level with ten shots, puts up the buy-shots button and waits until a rewarded advert is
// ready, so that a test begins with an offer that can be taken. A test presses the button through
// its click event, then reads the shot count, the number of adverts shown and `indexads` of the
// OpenScript under the button, which is 1 after an accepted press and 0 after a refused one. The
// flags that refuse a press are static, so TearDown resets them before the base fixture cleans up.
class BuyBubbleAdvertTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        playLevel();
        level().iBubbleCount = 10;
        ui().CreateNowBuyBubble();
        step();
        run(0.6);  // an advert has loaded
        ASSERT_TRUE(AdvertFront::IsRewardedReady());
    }
    void TearDown() override {
        InLevelGoal::bWin = false;
        FindPath::bpath = FindPath::bpath2 = false;
        PauseUI::action = nullptr;
        LevelPlayTest::TearDown();
    }
    engine::Node* button() { return ui()._BuyBubbleBtnObj.get(); }
    // Null once the button is gone, so a test can ask for it at any point.
    OpenScript* entry() { return button() ? button()->getComponentInChildren<OpenScript>() : nullptr; }
    void press() { button()->getComponent<engine::ui::Button>()->onClick.invoke(); }
};

TEST_F(BuyBubbleAdvertTest, OneAdvertGivesExactlyFiveShotsAndTheButtonGoes) {
    ASSERT_NE(entry(), nullptr);
    const int before = shows("rewarded");
    press();
    EXPECT_EQ(entry()->advert.indexads, 1);
    EXPECT_EQ(shows("rewarded"), before + 1);
    // Stops at the first change from 10, so the check after it shows that the five arrive in one
    // grant: 10 + 5 = 15.
    ASSERT_TRUE(eng().runUntil([this] { return level().iBubbleCount != 10; }, 3.0, kFrame));
    EXPECT_EQ(level().iBubbleCount, 15);
    EXPECT_EQ(level().iBubbleUseCount, 0);
    step();
    EXPECT_EQ(button(), nullptr) << "the offer is used once";
    // Time for a second grant to show itself, were there one.
    run(2.0);
    EXPECT_EQ(level().iBubbleCount, 15);
}

TEST_F(BuyBubbleAdvertTest, ThePressIsIgnoredWhenWonPausedFlyingOrOutOfShots) {
    auto* pause = eng().createNode("PauseUI")->addComponent<PauseUI>();
    const struct {
        const char* name;
        void (*set)(bool);
    } cases[] = {
        {"won", [](bool on) { InLevelGoal::bWin = on; }},
        {"paused", [](bool on) { PauseUI::action->bPause = on; }},
        {"path found", [](bool on) { FindPath::bpath = on; }},
        {"character flying", [](bool on) { FindPath::bpath2 = on; }},
        {"no shots left", [](bool on) { LevelManager::Instance().iBubbleCount = on ? 0 : 10; }},
    };
    // The "paused" case writes through `action`, so it has to be set before the loop.
    PauseUI::action = pause;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = shows("rewarded");
        c.set(true);
        press();
        EXPECT_EQ(entry()->advert.indexads, 0);
        EXPECT_EQ(shows("rewarded"), before);
        // Cleared before the next case; otherwise the next refusal could be due to this state.
        c.set(false);
    }
    press();
    EXPECT_EQ(entry()->advert.indexads, 1) << "and taken again once play goes on";
}

TEST_F(BuyBubbleAdvertTest, ACompletionItDidNotStartAddsNothing) {
    ASSERT_TRUE(AdvertFront::ShowRewarded());  // another screen's advert
    run(2.0);
    EXPECT_EQ(level().iBubbleCount, 10);
    EXPECT_NE(button(), nullptr);
}

// Both offers are up at the same time. If each took the one completion, the count would be 20.
TEST_F(BuyBubbleAdvertTest, ItsOwnAdvertIsNotTakenByTheOutOfShotsOffer) {
    panels().OpenPanel(UIPanelType::NowBuyBubbleUI);
    step(2);
    ASSERT_TRUE(NowBuyBubbleUIPanel::panel);
    press();
    ASSERT_TRUE(eng().runUntil([this] { return level().iBubbleCount != 10; }, 3.0, kFrame));
    run(0.5);
    EXPECT_EQ(level().iBubbleCount, 15) << "five, not ten";
    EXPECT_TRUE(ui().adbuy) << "the offer's own advert is still there";
    ASSERT_TRUE(NowBuyBubbleUIPanel::panel);
    EXPECT_FALSE(NowBuyBubbleUIPanel::panel->IsClosing());
}

// The press is accepted and its advert is running when the button is removed, so the completion
// must find nobody to pay: the count stays at 10.
TEST_F(BuyBubbleAdvertTest, AButtonThatIsGoneHearsNoMore) {
    OpenScript* first = entry();
    ASSERT_NE(first, nullptr);
    press();
    ui().KillNowBuyBubble();  // the level moved on before the advert ended
    step();
    run(2.0);
    EXPECT_EQ(level().iBubbleCount, 10);
}

}  // namespace
