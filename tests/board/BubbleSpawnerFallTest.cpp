// The settle check after a shot: a poll every 0.18 s (0.1 s, a look, 0.08 s)
// until no removal and no flying shot-count change is left, and with no shots
// left the out-of-bubbles offer, opened once.
#include <gtest/gtest.h>

#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"

namespace boardtest {
namespace {

// Starts the settle check by hand on a ready level and follows it through two signals:
// isCheckMove, which drops when the board counts as settled, and the counter in ui, which rises
// when the offer is asked for. The fixture leaves ten shots, so a test that wants the offer lowers
// the count itself. Asking and opening are separate moments: the request comes as the check
// settles, the panel only after a further wait, and a won level gets the request without the
// panel.
class SettleCheckTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        loadLevel(101);
        ASSERT_TRUE(runUntilReady());
        ui = countOffers();
        step();
        LevelManager::Instance().iBubbleCount = 10;
    }

    // As a resolution starts it: on the resolver's object.
    void startSettleCheck() {
        // The flag has to be up before the routine starts; a check that begins with it down ends
        // without asking for anything.
        spawner().isCheckMove = true;
        RemoveController::Instance->startRoutine(spawner().checkMove());
    }
    // Runs `seconds` of frames from now.
    void runFor(double seconds) { eng().runFor(seconds, kFrame); }

    CountingUI* ui = nullptr;
};

TEST_F(SettleCheckTest, ABoardAtRestSettlesAfterOnePoll) {
    startSettleCheck();
    runFor(0.16);
    EXPECT_TRUE(spawner().isCheckMove);
    runFor(0.04);
    EXPECT_FALSE(spawner().isCheckMove);
    runFor(1.0);
    EXPECT_EQ(ui->asked, 0);  // shots are left
}

TEST_F(SettleCheckTest, ItKeepsPollingWhileSomethingStillMoves) {
    engine::Node* flying = eng().createNode("AddAndCutObj");
    PassLevel::action->AddAndCutObj = flying;
    // Either holder having a child is enough to keep the check polling, so each is tried alone.
    const std::pair<const char*, engine::Node*> holders[] = {{"a removal", spawner().RemoveParent.get()},
                                                             {"a flying shot-count change", flying}};
    for (auto [what, holder] : holders) {
        SCOPED_TRACE(what);
        engine::Node* moving = eng().createNode("moving", holder);
        startSettleCheck();
        runFor(2.0);
        EXPECT_TRUE(spawner().isCheckMove);
        // Gone between two polls: the next full poll settles the board.
        eng().destroy(moving);
        // Just over two polls (2 x 0.18 = 0.36 s), which leaves room for the poll under way and
        // one whole poll after it.
        runFor(0.37);
        EXPECT_FALSE(spawner().isCheckMove);
    }
}

TEST_F(SettleCheckTest, OutOfShotsOpensTheOfferOnceAfterTheDisplaysWait) {
    struct Case {
        int shots;
        bool flyLevel;
        double wait;
    };
    // Counts below zero must act like zero, and a fly level adds half a second to the wait.
    const Case cases[] = {{0, false, 0.6}, {-1, false, 0.6}, {-7, false, 0.6}, {0, true, 1.1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots, fly level " << c.flyLevel);
        // The previous case leaves its panel open and bAutoOpen set, and either would spoil the
        // checks below.
        UI::Instance().ClearUI();
        ui->asked = 0;
        DataManager::Instance().bAutoOpen = false;
        LevelManager::Instance().iBubbleCount = c.shots;
        LevelManager::Instance().bflylevel = c.flyLevel;
        startSettleCheck();
        runFor(0.19);
        EXPECT_FALSE(spawner().isCheckMove);
        EXPECT_EQ(ui->asked, 1);
        // Brackets the opening: with a 0.6 s wait the check settles near 0.18 s and the panel is
        // due near 0.78 s, between the looks at 0.74 s and 0.84 s.
        runFor(c.wait - 0.05);
        EXPECT_NE(UI::Instance().GetTopPanelType(), UIPanelType::NowBuyBubbleUI);
        runFor(0.1);
        EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::NowBuyBubbleUI);
        EXPECT_TRUE(DataManager::Instance().bAutoOpen);
        runFor(2.0);
        EXPECT_EQ(ui->asked, 1);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 1);
    }
    LevelManager::Instance().bflylevel = false;
}

TEST_F(SettleCheckTest, TwoOverlappingChecksOpenTheOfferOnce) {
    // The last shot lands while the previous shot's check still polls.
    startSettleCheck();
    runFor(0.1);
    // Reaches zero before the first check settles, so both routines run with no shots left and
    // still may make only one request between them.
    LevelManager::Instance().iBubbleCount = 0;
    startSettleCheck();
    runFor(3.0);
    EXPECT_FALSE(spawner().isCheckMove);
    EXPECT_EQ(ui->asked, 1);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 1);
}

TEST_F(SettleCheckTest, AWonLevelOpensNoOffer) {
    LevelManager::Instance().iBubbleCount = 0;
    PassLevel::bWin = true;
    startSettleCheck();
    runFor(2.0);
    EXPECT_EQ(ui->asked, 1);
    EXPECT_NE(UI::Instance().GetTopPanelType(), UIPanelType::NowBuyBubbleUI);
    EXPECT_FALSE(DataManager::Instance().bAutoOpen);
    // bWin is static, so it would otherwise stay set after this test.
    PassLevel::bWin = false;
}

TEST_F(SettleCheckTest, ACheckStartedWithNothingPendingEndsAtOnce) {
    // With shots left no offer would come anyway; zero makes the missing request prove something.
    LevelManager::Instance().iBubbleCount = 0;
    spawner().isCheckMove = false;
    RemoveController::Instance->startRoutine(spawner().checkMove());
    runFor(1.0);
    EXPECT_EQ(ui->asked, 0);
}

}  // namespace
}  // namespace boardtest
