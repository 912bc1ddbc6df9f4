// One won level from the map and back, headless on the manual clock, as a
// player plays it: the map's next level button, the start panel with a
// booster chosen, the ready-go banner, the booster's ten extra bubbles,
// scripted shots that free the level's two elves, the win screen, Next, and
// the map again, with the win recorded in the store.
#include <gtest/gtest.h>

#include <string>

#include "board/BoardText.h"
#include "board/RemoveController.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "level/PlayPanel.h"
#include "level/PlaySkillSelect.h"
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

class LevelRoadTest : public GameSceneTest {
protected:
    DataManager& data() { return DataManager::Instance(); }
    int stored(const std::string& key) { return data().GetUserDataI(key); }
    bool until(const std::function<bool()>& done, double seconds = 20) { return eng().runUntil(done, seconds, kFrame); }
    // The map shows its level buttons.
    bool mapShown() { return until([] { return testsupport::MapButtonsShown(); }); }
    // The player taps the button of the level after the highest passed one.
    bool openNextLevelFromMap() { return testsupport::TapLevelButton(eng(), stored("DB_iNowPassLevelID") + 1, kFrame); }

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
    // The start-up runs, and the title hands over to the map.
    ASSERT_TRUE(until([] { return InitGame::bStartFlag && PayManager::action; }));
    data().SaveUserDate("DB_Skill_Count_3", 1);
    data().SaveUserDate("DB_GB", 40);
    const int lives = stored("DB_LoveCount");
    ASSERT_EQ(lives, data().iLoveMaxAll);
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    ASSERT_TRUE(mapShown());
    // The map's entry pop-ups come first; the player closes each.
    eng().runFor(1.0, kFrame);
    for (int i = 0; i < 5 && UI::Instance().GetTopPanelType() != UIPanelType::NONE; ++i) {
        UI::Instance().ClosePanel();
        eng().runFor(0.5, kFrame);
    }

    // The map's button opens level 1's start panel; booster 3 is chosen and the level started.
    ASSERT_TRUE(openNextLevelFromMap());
    ASSERT_TRUE(until([] { return PlayPanel::panel && PlayPanel::panel->isStarted(); }, 2));
    PlayPanel& panel = *PlayPanel::panel;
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

}  // namespace
}  // namespace boardtest
