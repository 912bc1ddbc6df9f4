// The older level-start window on level 16 with its guide, the pause and
// quit panel with one switch off, and the level-won panel with three stars,
// drawn headless over a level. The pictures are written to
// $BUBBLE_SCREENSHOT_DIR when set, to look at.
#include <gtest/gtest.h>

#include "core/UserManager.h"
#include "engine/render/RenderSystem.h"
#include "level/PlayUI.h"
#include "level/QuitUIPanel.h"
#include "level/WinPanel.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class PauseWinScreenshotTest : public LevelPlayTest {
protected:
    void SetUp() override {
        LevelPlayTest::SetUp();
        render = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render, nullptr);
        data().dDataLevelTypeAndRemark = data().LoadData("levelTypeAndRemark");
        auto* game = eng().createNode("InitGame")->addComponent<InitGame>();
        game->setEnabled(false);  // its start-up is not under test
        InitGame::Action = game;
    }
    engine::RenderSystem* render = nullptr;
};

TEST_F(PauseWinScreenshotTest, TheOlderStartWindowTheQuitPanelAndTheWonPanelWithThreeStars) {
    playLevel();
    data().ChangeSceneType = EnumSceneType::GameScene;

    // The quit panel with the music off.
    data().SaveUserDate("DB_MusicSwitch", 0);
    ui().PauseBtn();
    run(0.6);
    ASSERT_TRUE(QuitUIPanel::panel);
    ASSERT_TRUE(shoot(*render, "pause_1_quit_panel_music_off.png").has_value());
    QuitUIPanel::panel->OnButton2();
    run(0.5);

    // The level-won panel, set up, its three stars landed.
    level().iNowStar = 3;
    level().iNowScore = 5230;
    PassLevel::bWin = true;
    panels().OpenPanel(UIPanelType::WinPanel);
    run(0.4);
    auto* won = static_cast<WinPanel*>(panels().GetPanel(UIPanelType::WinPanel));
    ASSERT_NE(won, nullptr);
    won->InitUI();
    run(2.5);
    const auto stars = shoot(*render, "pause_2_won_panel_three_stars.png");
    ASSERT_TRUE(stars.has_value());
    // The stars at the panel's (-200, 160), (0, 200) and (200, 160).
    EXPECT_TRUE(goldNear(*stars, 540 - 200, 960 - 160));
    EXPECT_TRUE(goldNear(*stars, 540, 960 - 200));
    EXPECT_TRUE(goldNear(*stars, 540 + 200, 960 - 160));
    panels().ClearUI();
    eng().destroy(&won->node());
    step();

    // The older start window on level 16 at its first opening.
    for (int id = 0; id <= 6; ++id) data().SaveUserDate("DB_SkillOpen_" + std::to_string(id), 1);
    data().SaveUserDate("DB_Skill_Count_2", 3);
    data().SaveUserDate("DB_iNowPassLevelID", 15);
    UserManager::Instance().LoadNowPassLevelNumber();
    level().iNowSelectLevelIndex = 16;
    data().bUiIsOpen = false;
    UIManager::Instance().OpenUI(EnumUIType::PlayUI);
    run(1.0);
    ASSERT_TRUE(PlayUI::action);
    EXPECT_EQ(PlayUI::action->ClickGuide, 1);
    ASSERT_TRUE(shoot(*render, "pause_3_older_start_window_level16_guide.png").has_value());
}

}  // namespace
}  // namespace leveltest
