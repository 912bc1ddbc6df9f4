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
    // Whether the picture is mostly one colour around a screen point (logical pixels, y down).
    static bool goldNear(const engine::PixelImage& image, int x, int y) {
        const float sx = static_cast<float>(image.width) / 1080.0f;
        const float sy = static_cast<float>(image.height) / 1920.0f;
        for (int dy = -24; dy <= 24; dy += 4)
            for (int dx = -24; dx <= 24; dx += 4) {
                const int px = static_cast<int>(static_cast<float>(x + dx) * sx);
                const int py = static_cast<int>(static_cast<float>(y + dy) * sy);
                if (px < 0 || py < 0 || px >= image.width || py >= image.height) continue;
                if (image.red(px, py) > 200 && image.green(px, py) > 160 && image.blue(px, py) < 90) return true;
            }
        return false;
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
