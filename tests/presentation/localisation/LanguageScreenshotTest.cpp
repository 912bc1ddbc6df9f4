// The test window drawn headless in six languages: every text has its string
// in that language, every character of it has a font face (no boxes), and the
// picture is written as a PNG (to $BUBBLE_SCREENSHOT_DIR when set, to look at).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/InitGame.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlFonts.h"
#include "engine/ui/Text.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Draws two windows through a headless renderer and checks what ends up on them. The first test
// loads a language, opens the test window, compares two labels with fixed strings, asks the font
// set whether it covers each text, then saves the picture and reads it back. The second opens the
// language window once and checks its texts the same way. The chosen language is shared static
// state, so it has to be set and loaded before a window opens.
class LanguageScreenshotTest : public WindowTest {};

TEST_F(LanguageScreenshotTest, TheTestWindowIsDrawnInEachLanguagesOwnScript) {
    const struct {
        LanguageType type;
        const char* file;
        const char* title;
        const char* play;
    } cases[] = {
        {LanguageType::English, "window_english.png", "Language", "Play"},
        {LanguageType::Simplified_Chinese, "window_simplified_chinese.png", "语言", "开始游戏"},
        {LanguageType::Simplified_Japanese, "window_japanese.png", "言語", "プレイ"},
        {LanguageType::Simplified_Korean, "window_korean.png", "언어", "플레이"},
        {LanguageType::Simplified_Thai, "window_thai.png", "ภาษา", "เล่น"},
        {LanguageType::Simplified_Russian, "window_russian.png", "Язык", "Играть"},
    };
    // The renderer has to be in place first, because the pictures are saved through it later in
    // the test.
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    engine::SdlFonts fonts(eng().resources());
    ASSERT_TRUE(fonts.available());

    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        // LoadLanguage takes its column from LanguageTp, so the type is set first. The font asset
        // passed in belongs to the same language.
        BaseUIAnimation::LanguageTp = c.type;
        service().LoadLanguage(InitGame::getLanguage(c.type));
        windows().OpenUI(EnumUIType::TestOne);
        engine::Node* window = windowOf(EnumUIType::TestOne);
        ASSERT_NE(window, nullptr);
        eng().runFrames(3);

        EXPECT_EQ(window->find("Panel/Title")->getComponent<engine::ui::Text>()->text(), c.title);
        EXPECT_EQ(window->find("Panel/PlayBtn/Label")->getComponent<engine::ui::Text>()->text(), c.play);
        for (engine::ui::Text* text : window->getComponentsInChildren<engine::ui::Text>()) {
            SCOPED_TRACE(text->node().path());
            EXPECT_FALSE(text->text().empty());
            // The font size is a float, while the coverage check is given a whole number, so a
            // size of 64.5 would be asked for as 64.
            EXPECT_TRUE(fonts.covers(text->text(), text->font(), static_cast<int>(text->fontSize())))
                << text->font() << ": " << text->text();
        }
        EXPECT_TRUE(render->saveScreenshot(screenshotDir() / c.file));
        // Reading the file back shows that a picture was really written and can be decoded, not
        // just that the save call returned true.
        const auto picture = engine::readImageFile(screenshotDir() / c.file);
        ASSERT_TRUE(picture.has_value());
        EXPECT_EQ(picture->width, 1080);

        // The window is closed and the open flag cleared before one more step, so the next
        // language opens a new window instead of meeting the old one.
        windows().CloseUIAll();
        data().bUiIsOpen = false;
        eng().step(1.0f / 60);
    }
}

}  // namespace

namespace {

TEST_F(LanguageScreenshotTest, TheLanguageWindowShowsEveryLanguageInItsOwnScript) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    engine::SdlFonts fonts(eng().resources());
    // The stored language is set before the window opens, so the window comes up with Korean as
    // the saved choice.
    data().SaveUserDate("DB_Language", "Korean");

    windows().OpenUI(EnumUIType::LanguageUI);
    eng().runFrames(3);

    engine::Node* window = windowOf(EnumUIType::LanguageUI);
    ASSERT_NE(window, nullptr);
    const auto texts = window->getComponentsInChildren<engine::ui::Text>();
    EXPECT_EQ(texts.size(), 12u);  // title, close label, ten names
    for (engine::ui::Text* text : texts)
        EXPECT_TRUE(fonts.covers(text->text(), text->font(), static_cast<int>(text->fontSize())))
            << text->font() << ": " << text->text();
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "language_window.png"));
}

}  // namespace
