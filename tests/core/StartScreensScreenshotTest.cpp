// The start of a first run drawn headless in English and in Simplified
// Chinese: the agreement panel (opened by the panel manager, as nothing in the
// game opens it), the title once agreed, and the loading overlay
// of the first scene change. Every text shows its string and every character
// has a font face (no boxes); the pictures are written as PNGs (to
// $BUBBLE_SCREENSHOT_DIR when set, to look at).
#include <string>

#include "core/InitGame.h"
#include "core/LoadingSceneUI.h"
#include "core/LoginScene.h"
#include "core/SceneManager.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/StartTipPanel.h"
#include "presentation/panels/UI.h"
#include "tests/support/ScreenshotFixture.h"

namespace {

class StartScreensScreenshotTest : public testsupport::ScreenshotTest {
protected:
    void SetUp() override {
        ScreenshotTest::SetUp();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
    }
};

TEST_F(StartScreensScreenshotTest, AgreementTitleAndLoadingOverlayInBothLanguages) {
    const struct {
        const char* system;
        const char* suffix;
        const char* play;
    } cases[] = {{"English", "en", "Play"}, {"ChineseSimplified", "zh", "开始游戏"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.suffix);
        ASSERT_NO_FATAL_FAILURE(startGameIn(c.system));
        eng().runFor(1.0);
        UI::Instance().OpenPanel(UIPanelType::StartTipPanel);
        eng().runFor(0.5);

        ASSERT_TRUE(StartTipPanel::panel);
        EXPECT_GT(checkTextsAndSave(&StartTipPanel::panel->node(), std::string("agreement_") + c.suffix + ".png"), 0);
        StartTipPanel::panel->OnS_btn001();
        StartTipPanel::panel->OnS_btn002();
        StartTipPanel::panel->Onokokbtn();
        eng().runFor(0.5);

        ASSERT_TRUE(LoginScene::action);
        EXPECT_EQ(LoginScene::action->T_Login_Play->text(), c.play);
        EXPECT_GT(checkTextsAndSave(&LoginScene::action->node(), std::string("title_") + c.suffix + ".png"), 0);

        SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
        eng().runFrames(1);  // drawn before the loading scene takes over at the frame's end
        ASSERT_TRUE(LoadingSceneUI::action);
        EXPECT_GT(checkTextsAndSave(&LoadingSceneUI::action->node(), std::string("loading_") + c.suffix + ".png"), 0);
    }
}

}  // namespace
