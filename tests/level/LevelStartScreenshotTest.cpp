// The level-start panel of level 61 with its guide arrow, and the win screen
// with three stars, drawn in English and in Japanese. Every shown text has
// its string and a font face for every character; the pictures are written as
// PNGs (to $BUBBLE_SCREENSHOT_DIR when set, to look at).
#include <string>

#include "app/GameSetup.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Text.h"
#include "level/PassLevel.h"
#include "level/PlayPanel.h"
#include "level/WinPanmove.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "tests/support/GameFixture.h"

namespace {

class LevelStartScreenshotTest : public testsupport::EngineTest {
protected:
    void check(engine::Node* root, const std::string& file) {
        SCOPED_TRACE(file);
        ASSERT_NE(root, nullptr);
        engine::SdlFonts fonts(eng().resources());
        ASSERT_TRUE(fonts.available());
        for (engine::ui::Text* text : root->getComponentsInChildren<engine::ui::Text>()) {
            if (!text->node().activeInHierarchy()) continue;
            SCOPED_TRACE(text->node().path());
            EXPECT_FALSE(text->text().empty());
            EXPECT_TRUE(fonts.covers(text->text(), text->font(), static_cast<int>(text->fontSize())))
                << text->font() << ": " << text->text();
        }
        ASSERT_TRUE(render_->saveScreenshot(screenshotDir() / file));
        const auto picture = engine::readImageFile(screenshotDir() / file);
        ASSERT_TRUE(picture.has_value());
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(LevelStartScreenshotTest, StartPanelOfLevel61AndAThreeStarWinInBothLanguages) {
    const struct {
        const char* system;
        const char* suffix;
        const char* start;
        const char* next;
    } cases[] = {{"English", "en", "Play", "Next"}, {"Japanese", "ja", "スタート", "次へ"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        restart();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
        eng().platform().systemLanguage = c.system;
        InstallGame(eng());
        render_ = engine::RenderSystem::installHeadless(eng());
        ASSERT_NE(render_, nullptr);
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
        check(&panel.node(), std::string("start_61_") + c.suffix + ".png");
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
        check(&screen.node(), std::string("win_3stars_") + c.suffix + ".png");
    }
}

}  // namespace
