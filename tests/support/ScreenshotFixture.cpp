/*
 * Starts the game without a window and checks a drawn screen. startGameIn must run first, because
 * checkTextsAndSave draws through the render_ it sets and reports a failure without it.
 */
#include "tests/support/ScreenshotFixture.h"

#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "engine/render/PixelImage.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"

namespace testsupport {

void ScreenshotTest::startGameIn(const std::string& systemLanguage) {
    restart();
    InitGame::bStartFlag = false;
    BaseUIAnimation::ResetStatics();
    // Set before InstallGame, so that the language is in place for whatever the installation
    // reads.
    eng().platform().systemLanguage = systemLanguage;
    InstallGame(eng());
    render_ = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render_, nullptr);
}

int ScreenshotTest::checkTextsAndSave(engine::Node* root, const std::string& file) {
    SCOPED_TRACE(file);
    if (!root || !render_) {
        ADD_FAILURE() << (root ? "no renderer" : "nothing to check");
        return 0;
    }
    engine::SdlFonts fonts(eng().resources());
    if (!fonts.available()) {
        ADD_FAILURE() << "no fonts";
        return 0;
    }
    int texts = 0;
    for (engine::ui::Text* text : root->getComponentsInChildren<engine::ui::Text>()) {
        // Hidden texts are neither checked nor counted, so the result can be 0 although root holds
        // texts.
        if (!text->node().activeInHierarchy()) continue;
        SCOPED_TRACE(text->node().path());
        ++texts;
        EXPECT_FALSE(text->text().empty());
        EXPECT_TRUE(fonts.covers(text->text(), text->font(), static_cast<int>(text->fontSize())))
            << text->font() << ": " << text->text();
    }
    EXPECT_TRUE(render_->saveScreenshot(screenshotDir() / file));
    // Reading the file back shows that a decodable picture was written, not just that the save
    // reported success.
    const auto picture = engine::readImageFile(screenshotDir() / file);
    EXPECT_TRUE(picture.has_value());
    if (picture) {
        EXPECT_EQ(picture->width, 1080);
    }
    return texts;
}

}  // namespace testsupport
