// What the map shows and opens after each way back from a level: the page of
// the four page components and the level-start panel that follows, with the
// return flags as the win record and the quit and fail panels leave them.
#include <functional>
#include <optional>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/UserManager.h"
#include "map/BtnManager.h"
#include "map/Map1.h"
#include "map/MapEntryPage.h"
#include "map/MapManagerUI.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/FireBase.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

LevelManager& level() { return LevelManager::Instance(); }

// The win record of a level, as the win screen makes it.
void win(int id) {
    level().iNowSelectLevelIndex = id;
    level().iNowStar = 3;
    level().iNowScore = 5000;
    InitGame::Action->WInData();
    level().bLastWin = true;
}

void lose(int id) {
    level().iNowSelectLevelIndex = id;
    level().bLoseGame = true;
}

// The quit panel's leaving: a restart sets every page correction, a plain quit only some.
void quit(int id, bool restart) {
    level().iNowSelectLevelIndex = id;
    LevelManager& l = level();
    l.bRstart3 = l.bRstart6 = l.bRstart7 = true;
    if (restart) {
        l.bRstart = true;
        l.bRstart2 = l.bRstart4 = l.bRstart5 = true;
    } else {
        l.bExit = true;
        l.bRstart2 = l.bRstart4 = l.bRstart5 = false;
    }
}

// A level loaded from the map leaves these as a play would.
void playedFromMap() {
    level().bFirstInMap = false;
    level().bExit = level().bLastWin = level().bLoseGame = level().bGoNextMap = level().bRstart = false;
}

struct Case {
    const char* name;
    int passed, playerPage;
    std::function<void()> leave;
    int page;
    std::optional<UIPanelType> opens;  // what comes on top by itself, if anything
    double at;
    int levelShown;
    bool levelButtonsOpenTheChapter = false;  // the level-button layer's part of a first chapter win
    bool saleFires = false;
};

class MapEntryPageTest : public MapSceneTest {};

TEST_F(MapEntryPageTest, ReturnFlagsChooseOnePageAndTheNextStart) {
    const Case cases[] = {
        {"first entry from the title", 35, 3, [] { level().bFirstInMap = true; }, 3, std::nullopt, 0, 0},
        {"won 7 again", 20, 1, [] { playedFromMap(); win(7); }, 0, UIPanelType::Play, 0.3, 8},
        {"lost 11", 20, 1, [] { playedFromMap(); lose(11); }, 1, std::nullopt, 0, 0},
        {"restart of 10 from the quit panel", 20, 1, [] { playedFromMap(); quit(10, true); }, 0, UIPanelType::Play, 0.3,
         10},
        {"restart of 11 from the fail panel", 20, 1,
         [] {
             playedFromMap();
             lose(11);
             level().bRstart = true;
         },
         1, UIPanelType::Play, 0.3, 11},
        {"restart of 14, no sale", 20, 1,
         [] {
             playedFromMap();
             lose(14);
             level().bRstart = true;
         },
         1, UIPanelType::Play, 0.3, 14},
        {"restart of 14, the lives sale fires", 20, 1,
         [] {
             playedFromMap();
             lose(14);
             level().bRstart = true;
         },
         1, UIPanelType::BuyLivesChinaUI, 0.3, 14, false, true},
        {"plain quit of 11", 20, 1, [] { playedFromMap(); quit(11, false); }, 1, std::nullopt, 0, 0},
        {"first win of 10", 9, 0, [] { playedFromMap(); win(10); }, 1, UIPanelType::Play, 0.2 + 1.5 + 0.1 + 0.3 + 0.5,
         11, true},
        {"first win of 600", 599, 25, [] { playedFromMap(); win(600); }, 25, std::nullopt, 0, 0},
        {"win of 600 again", 600, 25, [] { playedFromMap(); win(600); }, 25, std::nullopt, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UI::Instance().ClosePanel(false, true);
        setPlayer(c.passed, c.playerPage);
        c.leave();
        BaseUIAnimation::BuyLiveSaleRule = [&c](bool bAuto) { return !bAuto && c.saleFires; };
        enterMap();
        ASSERT_TRUE(MapUI::action && MapManagerUI::action && BtnManager::action && Map1::_map1);
        EXPECT_EQ(MapUI::action->iMapIndex, c.page);
        EXPECT_EQ(MapManagerUI::action->iMapIndex, c.page);
        EXPECT_EQ(BtnManager::action->iMapIndex, c.page);
        EXPECT_EQ(Map1::_map1->iMapIndex, c.page);
        EXPECT_FALSE(level().bRstart2 || level().bRstart4 || level().bRstart5 || level().bRstart6);
        if (c.levelButtonsOpenTheChapter) {
            // The layer's open-next-level routine: after 0.2 s the unlock cloud, the button unlocked at once.
            run(0.2);
            MapManagerUI::action->PlayMapCloud(c.page);
            level().bOpenNewLevel = false;
            level().iNowSelectLevelIndex += 1;
        }
        run(4);
        if (!c.opens) {
            EXPECT_TRUE(opened.empty()) << "opened " << UIPanelTypeName(opened.front().type);
            continue;
        }
        ASSERT_FALSE(opened.empty());
        EXPECT_EQ(opened.front().type, *c.opens);
        // Each zoom step waits at least 0.01 s: a frame or two of 0.01 s.
        const double slack = c.levelButtonsOpenTheChapter ? 30 * kFrame : 0;
        EXPECT_GE(opened.front().at, c.at - 0.06);
        EXPECT_LE(opened.front().at, c.at + 0.06 + slack);
        EXPECT_EQ(opened.front().level, c.levelShown);
        EXPECT_EQ(opened.size(), 1u);
        if (c.saleFires) {
            EXPECT_EQ(DataManager::Instance().EBuyLiveSale, EnumUIType::PlayUI);
        }
    }
}

TEST_F(MapEntryPageTest, AStartDueWhileAPanelIsOpenIsSkipped) {
    // The day's first entry of a player without the monthly pass: its offer at
    // 0.2 s lies on top when the start panel of 0.3 s is due.
    TestScript::Instance().SetInt(Keys::PerDeviceDay("TodayFirstShowMonthSub"), 0);
    playedFromMap();
    win(7);
    enterMap();
    run(2);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().type, UIPanelType::MonthDingYuePanel);
    EXPECT_NEAR(opened.front().at, 0.2, 0.06);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::Play));
}

TEST_F(MapEntryPageTest, AReplayedWinAfterACloudDownloadOpensNothing) {
    playedFromMap();
    win(7);
    FireBase::bDownloadFacebookData = true;
    enterMap();
    run(1);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(FireBase::bDownloadFacebookData);
}

TEST_F(MapEntryPageTest, TheChapterCloudZoomsInThirtySteps) {
    playedFromMap();
    win(10);
    enterMap();
    MapManagerUI* pages = MapManagerUI::action.get();
    ASSERT_NE(pages, nullptr);
    // A page that starts below its largest scale grows a thirtieth of what is left each step.
    pages->node().setLocalScale({0.7f, 0.7f, 0.7f});
    pages->SetMapMaxAni();
    std::vector<float> scales;
    for (int i = 0; i < 120; ++i) {
        run(kFrame);
        const float s = pages->node().localScale().x;
        if (scales.empty() || scales.back() != s) scales.push_back(s);
    }
    ASSERT_EQ(scales.size(), 31u);
    EXPECT_NEAR(scales[1], 0.7f + 0.3f / 30, 1e-5);
    EXPECT_LT(scales.back(), 1.0f);
}

}  // namespace
