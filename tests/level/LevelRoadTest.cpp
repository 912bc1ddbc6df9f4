// Levels from the map and back, headless on the manual clock, as a player
// plays them. A won level: the map's next level button, the start panel with
// a booster chosen, the ready-go banner, the booster's ten extra bubbles,
// scripted shots that free the level's two elves, the win screen, Next, and
// the map again, with the win recorded in the store. A lost level: the start
// panel, the level shot empty, the offer refused, the fail banner and panel,
// Restart, and the map reopening that level's start panel.
#include <gtest/gtest.h>

#include <string>

#include "board/rules/BoardText.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "level/GameUI.h"
#include "level/GuideMaxUIPanel.h"
#include "level/LosePanel.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "level/PassLevel.h"
#include "level/PlayPanel.h"
#include "level/PlaySkillSelect.h"
#include "level/TipFailPanel.h"
#include "level/WinPanmove.h"
#include "presentation/panels/UI.h"
#include "tests/board/GameSceneFixture.h"
#include "tests/support/MapLevelTap.h"

namespace boardtest {
namespace {

// Each elf sits in the top row beside a bubble of its colour: one more of that
// colour beneath them pops both and frees the elf.
constexpr const char* kTwoElves = R"(
palette: A=1 B=1
AJ  A  B  B  B  B  B  B  A  AJ  B
)";

// Two colours side by side: no landing beneath them touches two of one colour.
constexpr const char* kNoMatch = R"(
palette: A=1 B=1
A  B  A  B  A  B  A  B  A  B  A
)";

class LevelRoadTest : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        InitGame::bStartFlag = false;  // each road starts the game afresh
    }
    DataManager& data() { return DataManager::Instance(); }
    int stored(const std::string& key) { return data().GetUserDataI(key); }
    bool until(const std::function<bool()>& done, double seconds = 20) { return eng().runUntil(done, seconds, kFrame); }
    // The map shows its level buttons.
    bool mapShown() { return until([] { return testsupport::MapButtonsShown(); }); }

    // The start-up runs.
    void startUp() { ASSERT_TRUE(until([] { return InitGame::bStartFlag && PayManager::action; })); }
    // The title hands over to the map, and the player closes the map's entry pop-ups.
    void enterMap() {
        SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
        ASSERT_TRUE(mapShown());
        eng().runFor(1.0, kFrame);
        for (int i = 0; i < 5 && UI::Instance().GetTopPanelType() != UIPanelType::NONE; ++i) {
            UI::Instance().ClosePanel();
            eng().runFor(0.5, kFrame);
        }
    }
    // On the map, the player taps the button of the level after the highest
    // passed one; returns its start panel once it is up.
    PlayPanel* openStartPanelFromMap() {
        if (!testsupport::TapLevelButton(eng(), stored("DB_iNowPassLevelID") + 1, kFrame)) return nullptr;
        if (!until([] { return PlayPanel::panel && PlayPanel::panel->isStarted(); }, 2)) return nullptr;
        return PlayPanel::panel.get();
    }

    // Makes the front bubble `key` and finds a touch that lands it in one of `cells`.
    bool aimAtOneOf(const char* key, std::initializer_list<Cell> cells, engine::Vec2& touch) {
        BubbleObj* b = front();
        const int kind = spawner().kinds().find(key);
        if (!b || kind < 0) return false;
        spawner().board().SetKind(b->state(), kind);
        b->ShowKind();
        // From straight up outwards, as a player aims; only aims the shooter takes.
        for (float off = 0.0f; off <= 70.0f; off += 0.25f)
            for (float degrees : {90.0f - off, 90.0f + off}) {
                touch = aimPoint(degrees);
                if (!LandingPredictor::Fires(directionFor(touch))) continue;
                const Cell landing = predictFor(touch).landing;
                for (Cell c : cells)
                    if (landing == c) return true;
            }
        return false;
    }
};

TEST_F(LevelRoadTest, FromTheMapThroughAWonLevelBackToTheMap) {
    ASSERT_NO_FATAL_FAILURE(startUp());
    data().SaveUserDate("DB_Skill_Count_3", 1);
    data().SaveUserDate("DB_GB", 40);
    const int lives = stored("DB_LoveCount");
    ASSERT_EQ(lives, data().iLoveMaxAll);
    ASSERT_NO_FATAL_FAILURE(enterMap());

    // The map's button opens level 1's start panel; booster 3 is chosen and the level started.
    PlayPanel* opened = openStartPanelFromMap();
    ASSERT_NE(opened, nullptr);
    PlayPanel& panel = *opened;
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 1);
    PlaySkillSelect* extra = nullptr;
    for (auto& t : panel.skills)
        if (t && t->iSkillType == 3) extra = t.get();
    ASSERT_NE(extra, nullptr);
    extra->ClickSelectSkill();
    EXPECT_EQ(stored("DB_Skill_Select_3"), 1);
    panel.OnStartBtn();

    // The game scene: the life is spent as the board starts, the banner
    // closes, the booster is spent and adds its bubbles.
    ASSERT_TRUE(until([] { return PassLevel::action && PassLevel::action->bGameStart; }, 30));
    EXPECT_EQ(stored("DB_LoveCount"), lives - 1);
    EXPECT_EQ(stored("DB_Skill_Count_3"), 0);
    EXPECT_EQ(stored("DB_Skill_Select_3"), 0);
    const int shots = LevelManager::Instance().iBubbleCount;
    ASSERT_TRUE(until([] { return GameUI::action && !GameUI::action->bUseSkill; }, 10));
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, shots + 10);
    ASSERT_TRUE(runUntilReady());
    // The first level teaches with its big guide panel: the player closes it.
    ASSERT_TRUE(GuideMaxUIPanel::panel);
    GuideMaxUIPanel::panel->OnClose();
    eng().runFor(0.6, kFrame);

    // Two shots free the two elves.
    layOut(kTwoElves);
    LevelManager::Instance().iLevelCount = 2;
    PassLevel::action->iMubiaoSum = 2;
    LevelManager::Instance().iBubbleCount = 3;
    engine::Vec2 touch;
    ASSERT_TRUE(aimAtOneOf("A", {{1, 0}}, touch));
    tap(touch);
    ASSERT_TRUE(until([] { return PassLevel::action->iNowMubiaoTmpCount >= 1; }, 10));
    ASSERT_TRUE(runUntilReady());
    ASSERT_TRUE(aimAtOneOf("A", {{1, 8}, {1, 9}}, touch));
    const int before = LevelManager::Instance().iBubbleCount;
    tap(touch);
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, before - 1) << "fired";
    until([] { return PassLevel::bWin; }, 10);
    ASSERT_TRUE(PassLevel::bWin) << PassLevel::action->iNowMubiaoTmpCount << " freed\n" << BoardText::Dump(spawner().board());

    // The sweep fires what is left; the win decision brings the win screen up.
    ASSERT_TRUE(until([] { return PassLevel::action->iCheckWinCalls > 0; }, 30));
    WinPanmove* screen = WinPanmove::action.get();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->moveReadyCalls, 1);
    if (!screen->Movepanel1->activeSelf()) screen->movepanel();  // the win decision's hand-over
    ASSERT_TRUE(until([screen] { return screen->WinRecorded(); }, 2));
    const int stars = LevelManager::Instance().iNowStar;
    const int score = LevelManager::Instance().iNowScore;
    EXPECT_GT(GameUI::action->iSkillCountText, 0) << "the shots scored";
    screen->Nextbtn();

    // Back on the map, with the win in the store.
    ASSERT_TRUE(mapShown());
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 1);
    EXPECT_EQ(stored("DB_LevelStar_1"), stars);
    EXPECT_EQ(stored("DB_LevelScore_1"), score);
    EXPECT_EQ(stored("DB_GB"), 40 + WinPanmove::CoinsForStars(stars));
    EXPECT_EQ(stored("DB_LoveCount"), lives) << "the win gives the life back";
    EXPECT_TRUE(LevelManager::Instance().bLastWin);
    EXPECT_TRUE(testsupport::MapButtonsShown()) << "the map shows level 2's page";
    EXPECT_TRUE(until([] { return WinPanmove::RunningCountUps() == 0; }, 1)) << "the count-up ends with the game scene";
}

TEST_F(LevelRoadTest, FromTheMapThroughALostLevelBackToItsStartPanel) {
    ASSERT_NO_FATAL_FAILURE(startUp());
    data().SaveUserDate("DB_iNowPassLevelID", 4);
    UserManager::Instance().LoadNowPassLevelNumber();
    ASSERT_NO_FATAL_FAILURE(enterMap());
    const int lives = stored("DB_LoveCount");

    // The map's button opens level 5's start panel, and the level starts.
    PlayPanel* start = openStartPanelFromMap();
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 5);
    start->OnStartBtn();
    ASSERT_TRUE(until([] { return PassLevel::action && PassLevel::action->bGameStart; }, 30));
    EXPECT_EQ(stored("DB_LoveCount"), lives - 1);
    ASSERT_TRUE(runUntilReady());

    // The last bubble is shot and matches nothing; the offer comes and is refused.
    layOut(kNoMatch);
    LevelManager::Instance().iBubbleCount = 1;
    spawner().initReadyBubble(false, true);
    BubbleObj* last = front();
    ASSERT_NE(last, nullptr);
    spawner().board().SetKind(last->state(), spawner().kinds().find("A"));
    last->ShowKind();
    tap(aimPoint(90.0f));
    ASSERT_TRUE(until([] { return bool(NowBuyBubbleUIPanel::panel); }, 10));
    EXPECT_EQ(LevelManager::Instance().iBubbleCount, 0);
    EXPECT_FALSE(PassLevel::bWin);
    step(2);
    NowBuyBubbleUIPanel::panel->OnCloseButton();

    // The fail banner, then the fail panel; Restart once it has popped in.
    ASSERT_TRUE(until([] { return bool(TipFailPanel::panel); }, 2));
    ASSERT_TRUE(until([] { return LosePanel::panel && LosePanel::panel->isStarted(); }, 3));
    EXPECT_TRUE(LevelManager::Instance().bLoseGame);
    eng().runFor(1.1, kFrame);
    LosePanel::panel->OnRestartBtn();
    EXPECT_TRUE(LevelManager::Instance().bRstart);

    // Back on the map, which reopens level 5's start panel by itself.
    ASSERT_TRUE(until([this] { return eng().activeSceneName() == "MapScene"; }, 5));
    ASSERT_TRUE(until([] { return PlayPanel::panel && PlayPanel::panel->isStarted(); }, 3))
        << "the map reopens the lost level's start panel";
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::Play);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 4) << "nothing passed";
    EXPECT_EQ(stored("DB_LoveCount"), lives - 1) << "the lost life stays lost";
    EXPECT_EQ(LevelManager::Instance().iFailure, 1);
    EXPECT_FALSE(LevelManager::Instance().bRstart) << "the map took the request";
}

}  // namespace
}  // namespace boardtest
