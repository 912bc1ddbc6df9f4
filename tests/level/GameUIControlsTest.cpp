// The level's controls on the game scene: the low-shots tip and buy-shots
// button, the opener of the out-of-shots offer, the pause button, the back
// key, the developer keys, the bucket booster opener, the boss reward and the
// one grant of extra shots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/DeveloperCommands.h"
#include "core/InitGame.h"
#include "engine/input/Input.h"
#include "level/GameGuide.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "level/PauseUI.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class RecordingPause : public PauseUI {
public:
    int quits = 0;
    void clickquit2() override { ++quits; }
};

class RecordingFlow : public PassLevel {
public:
    int liuhanKilled = 0;
    void KillLiuhan() override { ++liuhanKilled; }
};

class GameUIControlsTest : public LevelPlayTest {
protected:
    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
    void pressKey(engine::Key key) {
        input().keyDown(key);
        step();
        input().keyUp(key);
        step();
    }
    RecordingPause& installPause() {
        auto* pause = eng().createNode("PauseUI")->addComponent<RecordingPause>();
        PauseUI::action = pause;
        return *pause;
    }
};

TEST_F(GameUIControlsTest, TheLowShotsTipAndButtonComeOnceAtExactlyTen) {
    playLevel();
    const struct {
        const char* name;
        int start;
        int grant;        // granted after the first cut
        int cutsToTen;    // cuts after the grant that bring the count to 10
        bool firstShows;  // the first cut reaches 10
    } cases[] = {
        {"from eleven: shown at once, not again after a grant", 11, 5, 5, true},
        {"from eight: only once a grant lifts the count above ten", 8, 5, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        level().isNew = true;
        level().iBubbleCount = c.start;
        ui().bBubbleBuyTipText = true;
        level().CutBubble();
        EXPECT_EQ(bool(ui()._BuyBubbleBtnObj), c.firstShows);
        GameUI::GrantBubbles(c.grant);
        EXPECT_FALSE(ui()._BuyBubbleBtnObj) << "a grant takes the button away";
        for (int i = 0; i < c.cutsToTen; ++i) level().CutBubble();
        EXPECT_EQ(level().iBubbleCount, 10);
        EXPECT_EQ(bool(ui()._BuyBubbleBtnObj), !c.firstShows) << "once a level";
        EXPECT_FALSE(level().isNew);
        EXPECT_FALSE(ui().bBubbleBuyTipText);
        EXPECT_EQ(textAt(ui().BubbleBuyTipText.get(), ""), "Bubbles left");
        ui().KillNowBuyBubble();
        step();
    }
}

TEST_F(GameUIControlsTest, TheBuyShotsButtonRunsTheAdvertOffer) {
    playLevel();
    static int presses = 0;
    presses = 0;
    GameUI::ClickBuyBubble10 = [] { ++presses; };
    ui().CreateNowBuyBubble();
    ui().CreateNowBuyBubble();  // never two
    engine::Node* button = ui()._BuyBubbleBtnObj.get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->parent(), ui().ControlsObj.get());
    button->getComponent<engine::ui::Button>()->onClick.invoke();
    EXPECT_EQ(presses, 1);
    GameUI::ClickBuyBubble10 = nullptr;
    ui().KillNowBuyBubble();
    ui().KillNowBuyBubble();  // nothing left to remove
    step();
    EXPECT_TRUE(button == nullptr || eng().find("BuyBubbleBtnObj") == nullptr);
}

TEST_F(GameUIControlsTest, TheOpenerWaitsThenOpensTheOfferUnlessTheLevelIsWon) {
    const struct {
        bool fly;
        bool winMeanwhile;
        double wait;
    } cases[] = {{false, false, 0.6}, {true, false, 1.1}, {false, true, 0.6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fly " << c.fly << ", won meanwhile " << c.winMeanwhile);
        playLevel();
        data().bAutoOpen = false;
        level().bflylevel = c.fly;
        ui().CreateNowBuyBubble();
        ui().startRoutine(ui().OpenBuyBubbleUI());
        run(c.wait - 0.05);
        EXPECT_EQ(top(), UIPanelType::NONE);
        if (c.winMeanwhile) PassLevel::bWin = true;
        run(0.1);
        EXPECT_EQ(top(), c.winMeanwhile ? UIPanelType::NONE : UIPanelType::NowBuyBubbleUI);
        EXPECT_EQ(data().bAutoOpen, !c.winMeanwhile);
        EXPECT_EQ(bool(ui()._BuyBubbleBtnObj), c.winMeanwhile);
        level().bflylevel = false;
    }
}

TEST_F(GameUIControlsTest, GrantingShotsAddsOrDealsTheQueueAfresh) {
    playLevel();
    auto* flow = eng().find("GameLevel")->addComponent<RecordingFlow>();
    PassLevel::action = flow;
    // Some left: added, and the queue keeps its bubbles.
    level().iBubbleCount = 3;
    level().iBubbleUseCount = 4;
    BubbleObj* front = this->front();
    GameUI::GrantBubbles(5);
    EXPECT_EQ(level().iBubbleCount, 8);
    EXPECT_EQ(level().iBubbleUseCount, 0);
    EXPECT_EQ(this->front(), front);
    EXPECT_EQ(flow->liuhanKilled, 1);
    EXPECT_EQ(textAt(ui().BubbleCountText.get(), ""), "8");

    // None left: the last shot took the queue, which is dealt afresh.
    level().iBubbleCount = 0;
    spawner().initReadyBubble(false, true);
    step();
    EXPECT_EQ(this->front(), nullptr);
    GameUI::GrantBubbles(5);
    EXPECT_EQ(level().iBubbleCount, 5);
    ASSERT_NE(this->front(), nullptr);
    EXPECT_NE(this->second(), nullptr);
    EXPECT_EQ(flow->liuhanKilled, 2);

    // None left while the queue still holds a bubble: it goes, and the new queue is the only one.
    level().iBubbleCount = -1;
    const engine::Weak<BubbleObj> held = this->front();
    GameUI::GrantBubbles(5);
    step();
    EXPECT_EQ(level().iBubbleCount, 5);
    EXPECT_FALSE(held);
    ASSERT_NE(this->front(), nullptr);
    EXPECT_NE(this->front(), held.get());
}

TEST_F(GameUIControlsTest, PauseOpensTheQuitPanelOnlyWhenNothingElseHoldsIt) {
    playLevel();
    const struct {
        const char* name;
        void (*arrange)(GameUIControlsTest&);
    } refused[] = {
        {"before the board's hand-over", [](GameUIControlsTest&) { BubbleSpawner::IsWait = false; }},
        {"with a panel open", [](GameUIControlsTest& t) { t.panels().OpenPanel(UIPanelType::BuyGangUI); }},
        {"after a win", [](GameUIControlsTest&) { PassLevel::bWin = true; }},
        {"with an older window open", [](GameUIControlsTest& t) { t.data().bUiIsOpen = true; }},
        {"while the click gate is shut", [](GameUIControlsTest&) { BaseUIAnimation::bClickButton = false; }},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        c.arrange(*this);
        level().bRstart = false;
        ui().PauseBtn();
        EXPECT_NE(top(), UIPanelType::QuitUI);
        EXPECT_FALSE(level().bRstart);
        // Back to a level at play.
        while (panels().GetPanelCount() > 0) panels().ClosePanel(false);
        BubbleSpawner::IsWait = true;
        PassLevel::bWin = false;
        data().bUiIsOpen = false;
        BaseUIAnimation::bClickButton = true;
    }
    // The scene's button is wired to it.
    engine::Node* pause = ui().PauseBtnObj.get();
    ASSERT_NE(pause, nullptr);
    pause->getComponent<engine::ui::Button>()->onClick.invoke();
    EXPECT_EQ(top(), UIPanelType::QuitUI);
    EXPECT_TRUE(level().bRstart);
    EXPECT_EQ(sound_->played.back(), "ButtonClick");
    ui().PauseBtn();  // the quit panel is open: nothing more
    EXPECT_EQ(panels().GetPanelCount(), 1);

    // The event mode has a pause panel of its own.
    panels().ClosePanel(false);
    run(0.6);  // the click gate opens again
    level().bRstart = false;
    eventMode();
    ui().PauseBtn();
    EXPECT_EQ(top(), UIPanelType::FuBenPausePanel);
    EXPECT_FALSE(level().bRstart);
}

TEST_F(GameUIControlsTest, TheBackKeyClosesAGuideOrAPanelElseAsksToQuit) {
    playLevel();
    RecordingPause& pause = installPause();
    GameGuide* guide = GameGuide::Instance.get();
    ASSERT_NE(guide, nullptr);
    for (UIPanelType guidePanel : {UIPanelType::GuideMaxPanel, UIPanelType::GuideMinPanel}) {
        panels().OpenPanel(UIPanelType::BuyGangUI);
        panels().OpenPanel(guidePanel);
        guide->isCanShoot = false;
        pressKey(engine::Key::Escape);
        EXPECT_TRUE(guide->isCanShoot);
        EXPECT_EQ(top(), UIPanelType::BuyGangUI) << "only the guide closes";
        pressKey(engine::Key::Escape);
        EXPECT_EQ(panels().GetPanelCount(), 0);
        EXPECT_EQ(pause.quits, 0);
    }
    pressKey(engine::Key::Escape);
    EXPECT_EQ(pause.quits, 1);

    // A won level is not left by the key; the event mode opens its own pause panel.
    PassLevel::bWin = true;
    pressKey(engine::Key::Escape);
    EXPECT_EQ(pause.quits, 1);
    EXPECT_EQ(panels().GetPanelCount(), 0);
    PassLevel::bWin = false;
    eventMode();
    pressKey(engine::Key::Escape);
    EXPECT_EQ(top(), UIPanelType::FuBenPausePanel);
    EXPECT_EQ(pause.quits, 1);
}

TEST_F(GameUIControlsTest, DeveloperKeysWorkOnlyInDebugBuildsAndOncePerLevel) {
    playLevel();
    RecordingPause& pause = installPause();
    input().keyDown(engine::Key::U);
    step(3);
    input().keyUp(engine::Key::U);
    step();
    EXPECT_EQ(pause.quits, DeveloperCommands::kBuilt ? 1 : 0) << "held for three frames, it acts once";
    pressKey(engine::Key::U);
    EXPECT_EQ(pause.quits, DeveloperCommands::kBuilt ? 1 : 0);

    pressKey(engine::Key::L);
    EXPECT_EQ(PassLevel::bWin, DeveloperCommands::kBuilt);
    EXPECT_EQ(top(), DeveloperCommands::kBuilt ? UIPanelType::TipWin : UIPanelType::NONE);
}

TEST_F(GameUIControlsTest, TheFirstTouchOfLevelOneLetsThePlayerShoot) {
    playLevel(1);
    GameGuide* guide = GameGuide::Instance.get();
    ASSERT_NE(guide, nullptr);
    guide->isCanShoot = false;
    input().pointerDown({540, 300});
    step();
    input().pointerUp({540, 300});
    step();
    EXPECT_TRUE(guide->isCanShoot);
}

TEST_F(GameUIControlsTest, TheBucketBoosterOpenerRefusesWhileAWindowIsOpenOrTheLevelIsWon) {
    playLevel();
    PassLevel::bWin = true;
    ui().BuyGang(2);
    EXPECT_EQ(top(), UIPanelType::NONE);
    PassLevel::bWin = false;
    ui().BuyGang(4);
    EXPECT_EQ(top(), UIPanelType::BuyGangUI);
    EXPECT_EQ(ui().iGangType, 4);
}

// The boss reward with a table of rows: the diamonds it grants (whatever cell
// each paying row draws, give or take what a broken cell withholds), whether a
// pop-up shows, and the change to the flower scene 4.5 s after the win.
void bossReward(GameUIControlsTest& t, const char* table, int diamonds, int brokenCells) {
    SCOPED_TRACE(table);
    t.playLevel();
    t.data().dDataHua6 = t.data().LoadData("hua6", table);
    t.setGold(0);
    t.ui().BossReward();
    t.run(1.9);
    EXPECT_EQ(t.gold(), 0);
    t.run(0.2);
    EXPECT_GE(t.gold(), diamonds);
    EXPECT_LE(t.gold(), diamonds + brokenCells);
    EXPECT_EQ(t.service_->popUps.size(), diamonds > 0 ? 1u : 0u);
    t.data().ChangeSceneType = EnumSceneType::GameScene;
    t.run(2.3);
    EXPECT_EQ(t.data().ChangeSceneType, EnumSceneType::GameScene);
    // The flower scene is asked for; without one the scene registry goes to the map.
    EXPECT_TRUE(t.eng().runUntil([&t] { return t.data().ChangeSceneType == EnumSceneType::HuaScene; }, 0.3,
                                 GameUIControlsTest::kFrame));
}

TEST_F(GameUIControlsTest, ABossRewardRowOfThresholdHundredNeverPays) {
    bossReward(*this, "t,\nid,inumber,sReward,\n1,100,3|5F3|5F3|5F3|5,\n2,100,3|5F3|5F3|5F3|5,\n", 0, 0);
}

TEST_F(GameUIControlsTest, ABossRewardRowOfThresholdZeroAlwaysPaysAndABrokenCellIsSkipped) {
    // Row 2 has one cell only; row 3's first cell is broken.
    bossReward(*this, "t,\nid,inumber,sReward,\n1,0,3|5F3|5F3|5F3|5,\n2,0,3|7,\n3,0,xF3|1,\n", 12, 1);
}

}  // namespace
}  // namespace leveltest
