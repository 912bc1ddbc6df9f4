// The win screen, from its template, on the manual clock: coins by stars, the
// score's count-up, the stars' timing, the win recorded once, the once-only
// milestone, Next with and without an interstitial, and the event mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/template/TemplateLibrary.h"
#include "level/GameUI.h"
#include "core/FuBenDataManager.h"
#include "core/platform/AdvertFront.h"
#include "level/WinPanmove.h"
#include "tests/level/LevelStartSupport.h"

namespace levelstart {
namespace {

// Runs the win screen, built from its template, on a clock that run() advances, so that each delay
// can be checked from both sides. The fixture puts the result into LevelManager and the progress
// into the stored user data. movepanel() brings the screen up, half a second later the win and its
// coins are recorded, and Nextbtn() leads to the map, after an interstitial if one is ready. In
// the event mode the same call opens an event panel instead. Tests that repeat a case build
// another screen from the template and destroy it afterwards.
class WinScreenTest : public LevelStartTest {
protected:
    void SetUp() override {
        LevelStartTest::SetUp();
        game = eng().createNode("InitGame")->addComponent<InitGame>();
        engine::Node* scene = eng().createNode("GameScene");
        engine::Node* level = eng().createNode("GameLevel", scene);
        display = level->addComponent<GameUI>();
        engine::Node* bg = eng().createNode("GameBG", scene);
        // The background starts at a dim 0.4, so that movepanel() raising it to full colour can be
        // seen.
        bg->addComponent<engine::SpriteRenderer>()->setColor({0.4f, 0.4f, 0.4f, 1});
        display->GameBG = bg;
        screen = engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/WinPanmove", scene)->getComponent<WinPanmove>();
        // The frames let the new components start before the level's result is filled in.
        frames(2);
        LevelManager& lv = LevelManager::Instance();
        lv.iNowSelectLevelIndex = 12;
        lv.iNowScore = 4000;
        lv.iNowStar = 3;
        // With 11 levels passed, level 12 is a first win, and recording it moves the stored
        // progress from 11 to 12.
        setPassed(11);
        UserManager::Instance().LoadNowPassLevelNumber();
    }
    // The advert front with its first adverts loaded (the stand-in answers after 0.5 s).
    void createAdverts() {
        eng().createNode("AdvertFront")->addComponent<AdvertFront>();
        run(0.6);
    }
    // Counts the reportScore calls whose first argument is this score. The bridge's list covers
    // the whole test, so callers must compare the count before and after their step.
    std::size_t reportsOf(const std::string& score) {
        std::size_t n = 0;
        for (const auto& c : eng().bridge().calls())
            n += c.target == "GameServices" && c.method == "reportScore" && !c.args.empty() && c.args[0] == score;
        return n;
    }
    int coins() { return stored("DB_GB"); }
    // A text that is gone reads as "?", so a missing object fails the comparison instead of being
    // dereferenced.
    std::string text(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "?"; }

    InitGame* game = nullptr;
    GameUI* display = nullptr;
    WinPanmove* screen = nullptr;
};

TEST_F(WinScreenTest, TheScreenWaitsHiddenWithItsNextText) {
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(WinPanmove::action.get(), screen);
    EXPECT_FALSE(screen->Movepanel1->activeSelf());
    EXPECT_FALSE(screen->ButtonNext->activeSelf());
    EXPECT_FALSE(screen->yanhua1->activeSelf());
    EXPECT_EQ(text(screen->ButtonNextText), "Next");
    // Its ribbon stands over the shooter: it shows only once the sweep has used the last bubble.
    engine::Node* ribbon = screen->MoveObj->find("WinRibbon");
    ASSERT_NE(ribbon, nullptr);
    // activeInHierarchy also covers a hidden parent, which activeSelf on the ribbon alone would
    // miss.
    EXPECT_FALSE(ribbon->activeInHierarchy());
    screen->moveready();
    EXPECT_TRUE(ribbon->activeInHierarchy());
    run(1.05);
    EXPECT_NEAR(screen->MoveObj->position().y, -8.8f, 1e-3f);
}

TEST_F(WinScreenTest, CoinsFollowTheStars) {
    struct Case {
        int stars, coins;
        const char* shown;
    };
    // Only 1, 2 and 3 stars pay. 0 and the values outside the range, 4 and -1, give nothing and
    // still show "+0".
    for (const Case c : {Case{0, 0, "+0"}, Case{1, 50, "+50"}, Case{2, 100, "+100"}, Case{3, 200, "+200"},
                         Case{4, 0, "+0"}, Case{-1, 0, "+0"}}) {
        SCOPED_TRACE(c.stars);
        // A balance of 7 shows that the coins are added and not just set: two stars make 7 + 100 =
        // 107.
        data().SaveUserDate("DB_GB", 7);
        LevelManager::Instance().iNowStar = c.stars;
        screen->AddGB();
        EXPECT_EQ(coins(), 7 + c.coins);
        EXPECT_EQ(text(screen->addgold), c.shown);
    }
}

TEST_F(WinScreenTest, TheScreenComesUpRecordsTheWinOnceAtHalfASecondAndStarsLandInTurn) {
    data().SaveUserDate("DB_GB", 0);
    screen->movepanel();
    // No frame has run since movepanel(), so everything checked up to the next run() happens
    // within the call itself.
    EXPECT_FALSE(display->node().activeSelf());
    EXPECT_EQ(display->GameBG->getComponent<engine::SpriteRenderer>()->color().r, 1.0f);
    EXPECT_TRUE(screen->Movepanel1->activeSelf());
    EXPECT_TRUE(screen->yanhua2->activeSelf());
    EXPECT_EQ(text(screen->scoreTexten), "4000");
    EXPECT_EQ(text(screen->LevelTexten), "Level");
    EXPECT_EQ(text(screen->LevelNumberen), "12");
    // The label announces the coins right away, although the balance stays at 0 until the win is
    // recorded.
    EXPECT_EQ(text(screen->addgold), "+200");
    // 0.45 s and 0.55 s lie on either side of the half-second mark at which the record, the coins
    // and the Next button come together.
    run(0.45);
    EXPECT_FALSE(screen->WinRecorded());
    EXPECT_FALSE(screen->ButtonNext->activeSelf());
    // The coins come with the record, never before it: a play left meanwhile would keep them unrecorded.
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 11);
    EXPECT_EQ(coins(), 0);
    run(0.1);  // 0.55 s
    EXPECT_EQ(coins(), 200);
    EXPECT_TRUE(screen->WinRecorded());
    EXPECT_TRUE(screen->ButtonNext->activeSelf());
    EXPECT_TRUE(LevelManager::Instance().bLastWin);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 12);
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
    EXPECT_EQ(stored("DB_LevelScore_12"), 4000);
    EXPECT_NE(std::find(sound_->played.begin(), sound_->played.end(), "ui_win"), sound_->played.end());
    // Each star jumps in at 0.5, 0.9 and 1.3 s after the screen came up.
    auto scaleOf = [](const engine::Weak<engine::Node>& star) { return star->localScale().x; };
    // Star 1 started at 0.5 s and is well grown 0.05 s later. The stars still to come are already
    // active but held at scale 0, so the scale and not the active state tells whose turn it is.
    EXPECT_GT(scaleOf(screen->Start1), 0.7f);
    EXPECT_TRUE(screen->Start3->activeSelf());
    EXPECT_FLOAT_EQ(scaleOf(screen->Start2), 0.0f);
    run(0.3);  // 0.85 s
    EXPECT_FLOAT_EQ(scaleOf(screen->Start2), 0.0f);
    run(0.1);  // 0.95 s
    // A scale above 1 means that the star overshoots as it lands; it settles at 1 in the end.
    EXPECT_GT(scaleOf(screen->Start2), 1.0f);
    EXPECT_FLOAT_EQ(scaleOf(screen->Start3), 0.0f);
    run(0.4);  // 1.35 s
    EXPECT_GT(scaleOf(screen->Start3), 1.0f);
    run(1.0);
    for (auto* star : {&screen->Start1, &screen->Start2, &screen->Start3})
        EXPECT_NEAR((*star)->localScale().x, 1.0f, 1e-4f);
    // Coins and stars are read again after all timers have run out, which would expose a second
    // record or payment.
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
}

TEST_F(WinScreenTest, NoStarsStillShowNextAndRecordTheWin) {
    // Without stars nothing is paid and no star shows, but the level still counts as passed and
    // the player can go on.
    LevelManager::Instance().iNowStar = 0;
    data().SaveUserDate("DB_GB", 5);
    screen->movepanel();
    run(0.55);
    EXPECT_TRUE(screen->WinRecorded());
    EXPECT_TRUE(screen->ButtonNext->activeSelf());
    EXPECT_FALSE(screen->Start1->activeSelf());
    EXPECT_EQ(text(screen->addgold), "+0");
    EXPECT_EQ(coins(), 5);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 12);
}

TEST_F(WinScreenTest, StarsEarnedByTheSweepAfterTheScreenCameUpArePaidShownAndStored) {
    data().SaveUserDate("DB_GB", 0);
    LevelManager& lv = LevelManager::Instance();
    // Two stars stand when the screen comes up, and the third is earned at 0.3 s, before the
    // record at 0.5 s. The payment must therefore be 200 and not 100: the record takes the values
    // of its own moment.
    lv.iNowStar = 2;
    screen->movepanel();
    run(0.3);
    lv.iNowScore = 9000;  // the sweep's last bubbles land and earn the third star
    lv.iNowStar = 3;
    run(0.25);
    EXPECT_EQ(coins(), 200);
    EXPECT_EQ(text(screen->addgold), "+200");
    EXPECT_TRUE(screen->Start3->activeSelf());
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
    EXPECT_EQ(stored("DB_LevelScore_12"), 9000);
}

TEST_F(WinScreenTest, ARisingScoreIsCountedUpInTenthsAndEndsExactly) {
    struct Case {
        int rise;
        std::vector<int> shown;  // after each 0.1 s step
    };
    // A step is a tenth of the rise with the fraction dropped, but at least 1. A rise of 25 gives
    // steps of 2, so 4002, 4004, 4006; a rise of 5 gives steps of 1 and then rests at 4005.
    for (const Case& c : {Case{5, {4001, 4002, 4003, 4004, 4005, 4005}}, Case{25, {4002, 4004, 4006}}}) {
        SCOPED_TRACE(c.rise);
        LevelManager::Instance().iNowScore = 4000;
        WinPanmove* fresh =
            engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/WinPanmove")->getComponent<WinPanmove>();
        frames(1);
        fresh->winUIload();
        // The score is raised only after winUIload() has started from 4000; raised earlier, it
        // would leave nothing to count up.
        LevelManager::Instance().iNowScore = 4000 + c.rise;
        run(0.1);  // the first wait
        for (int expected : c.shown) {
            EXPECT_EQ(fresh->iNowScores, expected);
            EXPECT_EQ(text(fresh->scoreTexten), std::to_string(expected));
            run(0.1);
        }
        run(2.0);
        // 25 is not a multiple of the step of 2, so this also shows that the last step is cut to
        // land on 4025 and not beyond it.
        EXPECT_EQ(fresh->iNowScores, 4000 + c.rise);
        eng().destroy(&fresh->node());
        run(0.5);
    }
}

TEST_F(WinScreenTest, NoCountUpOutlivesItsScreen) {
    // The number is shared by all win screens, so the test measures against its value at the start
    // and does not assume 0.
    const int before = WinPanmove::RunningCountUps();
    for (int win = 0; win < 3; ++win) {
        WinPanmove* fresh =
            engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/WinPanmove")->getComponent<WinPanmove>();
        frames(1);
        fresh->winUIload();
        run(0.5);
        // Getting before + 1 in each round, and not a growing number, shows that the previous
        // screen's count-up ended with it.
        EXPECT_EQ(WinPanmove::RunningCountUps(), before + 1);
        eng().destroy(&fresh->node());
        run(0.5);
    }
    EXPECT_EQ(WinPanmove::RunningCountUps(), before);
}

TEST_F(WinScreenTest, LevelFifteenIsReportedOncePerInstallation) {
    LevelManager::Instance().iNowSelectLevelIndex = 15;
    screen->move2();
    // This stored mark is what keeps the second move2() from reporting again.
    EXPECT_EQ(TestScript::Instance().GetInt(Keys::Unprefixed("arrive_15")), 1);
    screen->move2();
    EXPECT_EQ(events("arrive_15"), 1);
    LevelManager::Instance().iNowSelectLevelIndex = 16;
    // With the mark cleared, the level number 16 is the only thing left to hold the report back.
    TestScript::Instance().SetInt(Keys::Unprefixed("arrive_15"), 0);
    screen->move2();
    EXPECT_EQ(events("arrive_15"), 1);
}

TEST_F(WinScreenTest, NextWithoutAnInterstitialGoesToTheMapAtOnceAndOnlyOnce) {
    screen->movepanel();
    run(0.6);
    screen->Nextbtn();
    // The second press comes before any frame has run, so the screen itself has to remember that
    // it is already leaving.
    screen->Nextbtn();
    frames(2);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
}

TEST_F(WinScreenTest, NextWithAnInterstitialWaitsForItsCompletionAndRunsOnce) {
    createAdverts();
    ASSERT_TRUE(AdvertFront::IsInterstitialReady());
    screen->movepanel();
    run(0.6);
    screen->Nextbtn();
    // Pressed again while the advert is up, Next must neither skip the wait nor add a second scene
    // change.
    screen->Nextbtn();
    run(0.5);
    EXPECT_EQ(sceneChanges, 0) << "the advert is still showing";
    run(0.7);  // watched for 1 s: it completes
    EXPECT_EQ(sceneChanges, 1);
    // A later interstitial shown elsewhere completes without the continuation.
    run(0.6);
    // Another advert may not have loaded yet, so this part runs only when one is ready.
    if (AdvertFront::IsInterstitialReady()) {
        ASSERT_TRUE(AdvertFront::ShowInterstitial());
        run(1.2);
    }
    EXPECT_EQ(sceneChanges, 1);
}

TEST_F(WinScreenTest, TheLeaderboardGetsTheShownScoreOnlyWhenSignedIn) {
    createAdverts();
    for (bool signedIn : {false, true}) {
        SCOPED_TRACE(signedIn);
        // The sign-in state reaches the advert front as a bridge message, and a frame passes
        // before the screen relies on it.
        eng().bridge().send("AdvertFront", "OnGamesSignIn", signedIn ? "1" : "0");
        frames(1);
        WinPanmove* fresh =
            engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/WinPanmove")->getComponent<WinPanmove>();
        frames(1);
        fresh->iNowScores = 3210;  // the count-up has got this far
        // 3210 differs from the level's score of 4000, so a report of it proves that the shown
        // number is sent.
        const std::size_t before = reportsOf("3210");
        fresh->NextbtnDoSomething();
        EXPECT_EQ(reportsOf("3210") - before, signedIn ? 1u : 0u);
        eng().destroy(&fresh->node());
        frames(1);
    }
}

TEST_F(WinScreenTest, TheEventModeOpensTheNextStepOrTheRewardHalfASecondLater) {
    struct Case {
        int step;
        UIPanelType opens;
        int advances;
    };
    auto* event = eng().createNode("FuBenDataManager")->addComponent<FuBenDataManager>();
    FuBenDataManager::THIS = event;
    // 4 is the last step that advances: it becomes 5 and opens the start panel. 5 is the first
    // that opens the reward and stays unchanged, and 9 stands for the steps beyond it.
    for (const Case c : {Case{4, UIPanelType::FuBenStartPanel, 1}, Case{5, UIPanelType::FuBenSendRewardPanel, 0},
                         Case{9, UIPanelType::FuBenSendRewardPanel, 0}}) {
        SCOPED_TRACE(c.step);
        data().SaveUserDate("FuBenProccessConfig", c.step);
        data().SaveUserDate("DB_GB", 0);
        game->gameSceneType = GameSceneType::fuben;
        engine::Node* boardNode = eng().createNode("BubbleSpawner");
        auto* board = boardNode->addComponent<BubbleSpawner>();
        board->setEnabled(false);  // only its win-sweep flag is read here
        BubbleSpawner::Instance = board;
        // Raised here so that movepanel() can be seen to lower it.
        board->showFuBenStartPanel = true;
        LevelManager::Instance().iNowStar = 2;
        WinPanmove* fresh =
            engine::TemplateLibrary::of(eng()).instantiate("Prefabs/Game/WinPanmove")->getComponent<WinPanmove>();
        frames(1);
        // In this mode the coins are paid within the call and not with a record half a second
        // later, and the usual panel stays hidden.
        fresh->movepanel();
        EXPECT_EQ(coins(), 100) << "the coins come in the event mode too";
        EXPECT_FALSE(fresh->Movepanel1->activeSelf());
        EXPECT_FALSE(board->showFuBenStartPanel);
        // The panel count is read at 0.45 s and the top panel at 0.55 s, on either side of the
        // half-second delay.
        run(0.45);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
        run(0.1);
        EXPECT_EQ(UI::Instance().GetTopPanelType(), c.opens);
        EXPECT_EQ(stored("FuBenProccessConfig"), c.step + c.advances) << "only a step of 4 or less advances";
        // The event panel takes the place of the usual ending, so no win is recorded and Next
        // never appears.
        EXPECT_FALSE(fresh->WinRecorded());
        EXPECT_FALSE(fresh->ButtonNext->activeSelf());
        // The panel has to be closed before the next round, which expects a panel count of 0 at
        // 0.45 s; the screen and the board are rebuilt for each step.
        UI::Instance().ClosePanel(false);
        frames(2);
        eng().destroy(&fresh->node());
        eng().destroy(boardNode);
        frames(1);
    }
}

}  // namespace
}  // namespace levelstart
