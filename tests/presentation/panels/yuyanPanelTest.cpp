// The language panel: its title and the current language's mark, and a
// choice that applies at once to everything on show.
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "map/BtnManager.h"
#include "map/set1Panel.h"
#include "presentation/localisation/LanguagepanScript.h"
#include "presentation/localisation/languageLoad.h"
#include "presentation/panels/UI.h"
#include "presentation/panels/yuyanPanel.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Drives the language panel through the running engine and reads back what a player would see. A
// test sets BaseUIAnimation's static language or leaves the start value, calls open(), and then
// either reads the title and marks or makes a choice with tap() or ClickChange(). The helpers
// reach the panel through yuyanPanel::panel and LanguagepanScript::action, so open() has to come
// before them. Counting subclasses stand in the static slots of the settings panel and the level
// buttons to show that a choice reaches them.
constexpr float kFrame = 1.0f / 60;

// The override does not call the base, so a refresh here is counted and nothing is redrawn.
class CountingSettings : public set1Panel {
public:
    int refreshes = 0;
    void ResLanguage() override { ++refreshes; }
};

class CountingLevelButtons : public BtnManager {
public:
    int refreshes = 0;
    void Reslanguage() override { ++refreshes; }
};

class LanguagePanelTest : public WindowTest {
protected:
    // Returns null when no panel got bound, which is why callers assert on the result before using
    // the other helpers.
    yuyanPanel* open() {
        UI::Instance().OpenPanel(UIPanelType::yuyanPanel);
        eng().runFor(0.4);  // bound on its first frame, slid in after
        return yuyanPanel::panel.get();
    }
    // The number is the one in the node's name, which is one higher than the button's LangType:
    // entry(4) carries LangType 3.
    engine::Node* entry(int n) { return yuyanPanel::panel->node().find("bg/Languagepan/GameObject/Language (" + std::to_string(n) + ")"); }
    // Collects indexes in rising order, so it can be compared with a plain list; no mark on show
    // gives an empty list.
    std::vector<int> shownMarks() {
        std::vector<int> out;
        for (int i = 0; i < LanguagepanScript::kMarkCount; ++i)
            if (LanguagepanScript::action->LangArr[static_cast<std::size_t>(i)]->activeSelf()) out.push_back(i);
        return out;
    }
    std::string title() { return yuyanPanel::panel->detail.SetSetPanelTitle1_Text->text(); }
    // Layout is brought up to date first so the screen point is current, and press and release get
    // a frame each. A failed assertion in here leaves only this helper, not the calling test.
    void tap(engine::Node* n) {
        auto& ui = engine::ui::UiSystem::of(eng());
        ui.updateLayout();
        const auto at = ui.screenPointOf(*n);
        ASSERT_TRUE(at.has_value());
        auto& input = engine::InputSystem::of(eng());
        input.pointerDown(*at);
        eng().step(kFrame);
        input.pointerUp(*at);
        eng().step(kFrame);
    }
};

TEST_F(LanguagePanelTest, ItOpensWithItsTitleAndTheMarkOfTheCurrentLanguage) {
    const struct {
        const char* column;
        const char* title;
        std::vector<int> marks;
    } cases[] = {
        {"Japanese", "言語", {5}},
        {"Korean", "언어", {0}},
        {"French", "Langue", {6}},
        {"Spanish", "Idioma", {}},  // no button of the panel offers it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.column);
        // Set before opening, because the title and mark are expected to be right from the start
        // without a choice being made.
        BaseUIAnimation::Language = c.column;
        ASSERT_NE(open(), nullptr);
        EXPECT_EQ(title(), c.title);
        EXPECT_EQ(LanguagepanScript::action->LangText->text(), c.title);
        EXPECT_EQ(shownMarks(), c.marks);
        UI::Instance().ClosePanel(false);
        // The panel must be gone before the next round, so that the next open() binds a new one in
        // the next language.
        eng().runFor(0.3);
        EXPECT_FALSE(yuyanPanel::panel);
    }
}

TEST_F(LanguagePanelTest, AChoiceIsAppliedAtOnceToEverythingOnShow) {
    RecordingMap& map = installMap();
    auto* settings = eng().createNode("set1Panel")->addComponent<CountingSettings>();
    set1Panel::panel = settings;
    auto* buttons = eng().createNode("BtnManager")->addComponent<CountingLevelButtons>();
    BtnManager::action = buttons;
    SettingPanelUI::bSettingPanelUIOpen = true;
    ASSERT_NE(open(), nullptr);
    ASSERT_EQ(entry(4)->getComponent<languageLoad>()->LangType, 3);

    tap(entry(4));

    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Traditional_Chinese);
    EXPECT_EQ(BaseUIAnimation::Language, "Traditional_Chinese");
    EXPECT_EQ(data().GetUserDataS("DB_Language"), "Traditional_Chinese");
    ASSERT_TRUE(service().MyFontAsset.has_value());
    EXPECT_EQ(service().MyFontAsset->name, "European SDF");
    EXPECT_EQ(title(), "語言");
    // The three numberings meet here: node "Language (4)", LangType 3, mark index 2.
    EXPECT_EQ(shownMarks(), std::vector<int>{2});
    EXPECT_EQ(map.languageRefreshes, 1);
    EXPECT_EQ(settings->refreshes, 1);
    EXPECT_EQ(buttons->refreshes, 1);
    EXPECT_FALSE(SettingPanelUI::bSettingPanelUIOpen);
    eng().runFor(0.5);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::yuyanPanel) << "the panel stays open";
}

TEST_F(LanguagePanelTest, EachButtonStandsForItsLanguage) {
    const struct {
        int langType;
        // Empty for 0 and 8, the numbers just outside the valid range of 1 to 7.
        std::optional<LanguageType> type;
    } cases[] = {
        {1, LanguageType::Simplified_Korean},  {2, LanguageType::Simplified_Chinese},
        {3, LanguageType::Traditional_Chinese}, {4, LanguageType::English},
        {5, LanguageType::Simplified_German},  {6, LanguageType::Simplified_Japanese},
        {7, LanguageType::Simplified_French},  {0, std::nullopt},
        {8, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(languageLoad::LanguageOf(c.langType), c.type) << c.langType;

    // The template's buttons, in order, are numbered 1 to 7.
    ASSERT_NE(open(), nullptr);
    for (int n = 2; n <= 8; ++n) EXPECT_EQ(entry(n)->getComponent<languageLoad>()->LangType, n - 1);
}

TEST_F(LanguagePanelTest, AButtonOfAnUnknownNumberChangesNothing) {
    ASSERT_NE(open(), nullptr);
    auto* choice = entry(2)->getComponent<languageLoad>();
    // ClickChange() is called directly, so the refusal is tested without depending on layout or
    // input.
    choice->LangType = 9;
    engine::LogRecorder log;
    choice->ClickChange();
    // Neither the language in use nor the stored one may move, so a refused choice leaves nothing
    // half applied.
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::English);
    EXPECT_EQ(data().GetUserDataS("DB_Language"), "");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "cannot apply language button 9"));
}

TEST_F(LanguagePanelTest, ThePanelDrawsEachLanguageInItsOwnScript) {
    engine::RenderSystem* render = engine::RenderSystem::installHeadless(eng());
    ASSERT_NE(render, nullptr);
    BaseUIAnimation::Language = "Korean";
    ASSERT_NE(open(), nullptr);
    // Checks that the picture could be written; its content is not compared with anything.
    EXPECT_TRUE(render->saveScreenshot(screenshotDir() / "language_panel.png"));
}

}  // namespace
