// The start of a first run drawn headless in English and in Simplified
// Chinese: the agreement panel (opened by the panel manager, as nothing in the
// game opens it), the title once agreed, and the loading overlay
// of the first scene change. Every text shows its string and every character
// has a font face (no boxes); the pictures are written as PNGs (to
// $BUBBLE_SCREENSHOT_DIR when set, to look at).
#include <string>

#include "app/GameSetup.h"
#include "core/InitGame.h"
#include "core/LoadingSceneUI.h"
#include "core/LoginScene.h"
#include "core/SceneManager.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/StartTipPanel.h"
#include "presentation/panels/UI.h"
#include "tests/support/GameFixture.h"

namespace {

class StartScreensScreenshotTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
    }
    // Every active text under `root` is filled and drawable, and the picture is written.
    void check(engine::Node* root, const std::string& file) {
        SCOPED_TRACE(file);
        ASSERT_NE(root, nullptr);
        engine::SdlFonts fonts(eng().resources());
        ASSERT_TRUE(fonts.available());
        int texts = 0;
        for (engine::ui::Text* text : root->getComponentsInChildren<engine::ui::Text>()) {
            if (!text->node().activeInHierarchy()) continue;
            SCOPED_TRACE(text->node().path());
            ++texts;
            EXPECT_FALSE(text->text().empty());
            EXPECT_TRUE(fonts.covers(text->text(), text->font(), static_cast<int>(text->fontSize())))
                << text->font() << ": " << text->text();
        }
        EXPECT_GT(texts, 0);
        ASSERT_TRUE(render_->saveScreenshot(screenshotDir() / file));
        const auto picture = engine::readImageFile(screenshotDir() / file);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1080);
    }
    engine::RenderSystem* render_ = nullptr;
};

TEST_F(StartScreensScreenshotTest, AgreementTitleAndLoadingOverlayInBothLanguages) {
    const struct {
        const char* system;
        const char* suffix;
        const char* play;
    } cases[] = {{"English", "en", "Play"}, {"ChineseSimplified", "zh", "开始游戏"}};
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
        UI::Instance().OpenPanel(UIPanelType::StartTipPanel);
        eng().runFor(0.5);

        ASSERT_TRUE(StartTipPanel::panel);
        check(&StartTipPanel::panel->node(), std::string("agreement_") + c.suffix + ".png");
        StartTipPanel::panel->OnS_btn001();
        StartTipPanel::panel->OnS_btn002();
        StartTipPanel::panel->Onokokbtn();
        eng().runFor(0.5);

        ASSERT_TRUE(LoginScene::action);
        EXPECT_EQ(LoginScene::action->T_Login_Play->text(), c.play);
        check(&LoginScene::action->node(), std::string("title_") + c.suffix + ".png");

        SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
        eng().runFrames(1);  // drawn before the loading scene takes over at the frame's end
        ASSERT_TRUE(LoadingSceneUI::action);
        check(&LoadingSceneUI::action->node(), std::string("loading_") + c.suffix + ".png");
    }
}

}  // namespace
