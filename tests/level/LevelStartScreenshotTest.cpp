// The level-start panel of level 61 with its guide arrow, and the win screen
// with three stars, drawn in English and in Japanese. Every shown text has
// its string and a font face for every character; the pictures are written as
// PNGs (to $BUBBLE_SCREENSHOT_DIR when set, to look at).
#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "level/PassLevel.h"
#include "level/PlayPanel.h"
#include "level/WinPanmove.h"
#include "presentation/panels/UI.h"
#include "tests/support/ScreenshotFixture.h"

namespace {

using LevelStartScreenshotTest = testsupport::ScreenshotTest;

TEST_F(LevelStartScreenshotTest, StartPanelOfLevel61AndAThreeStarWinInBothLanguages) {
    const struct {
        const char* system;
        const char* suffix;
        const char* start;
        const char* next;
    } cases[] = {{"English", "en", "Play", "Next"}, {"Japanese", "ja", "スタート", "次へ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        ASSERT_NO_FATAL_FAILURE(startGameIn(c.system));
        eng().runFor(1.0);

        DataManager::Instance().SaveUserDate("DB_iNowPassLevelID", 60);
        DataManager::Instance().SaveUserDate("DB_Skill_Count_2", 3);
        LevelManager::Instance().iNowSelectLevelIndex = 61;
        UI::Instance().OpenPanel(UIPanelType::Play);
        eng().runFor(0.9);
        ASSERT_TRUE(PlayPanel::panel);
        PlayPanel& panel = *PlayPanel::panel;
        EXPECT_EQ(panel.ClickGuide, 3);
        EXPECT_TRUE(panel.detail.GuideImg_Image->node().activeInHierarchy());
        EXPECT_EQ(panel.detail.PlayUIStarBtnText_Text->text(), c.start);
        checkTextsAndSave(&panel.node(), std::string("start_61_") + c.suffix + ".png");
        UI::Instance().ClosePanel(false);

        DataManager::Instance().dBubble = DataManager::Instance().LoadData("Bubble");
        LevelManager::Instance().iNowSelectLevelIndex = 101;
        eng().loadScene("GameScene");
        ASSERT_TRUE(eng().runUntil([] { return PassLevel::action && PassLevel::action->bGameStart; }, 30));
        LevelManager::Instance().iNowStar = 3;
        LevelManager::Instance().iNowScore = 12480;
        ASSERT_TRUE(WinPanmove::action);
        WinPanmove& screen = *WinPanmove::action;
        screen.moveready();
        eng().runFor(1.0);
        screen.movepanel();
        eng().runFor(2.5);
        EXPECT_EQ(screen.ButtonNextText->text(), c.next);
        EXPECT_EQ(screen.scoreTexten->text(), "12480");
        checkTextsAndSave(&screen.node(), std::string("win_3stars_") + c.suffix + ".png");
    }
}

}  // namespace
