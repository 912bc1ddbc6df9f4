// The older language window: its entries and the stored language's mark,
// applying a choice, and closing it.
#include <gtest/gtest.h>

#include "core/Util.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "presentation/windows/LanguageSelectUI.h"
#include "presentation/windows/LanguageUI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Length of one simulated frame in seconds, about 0.0167, so each step by it counts as a single
// frame.
constexpr float kFrame = 1.0f / 60;

// Stands in for the map's buttons: the override swallows the language refresh and only counts it,
// so a test can tell one refresh from none or two.
class CountingButtons : public BtnManager {
public:
    int refreshes = 0;
    void Reslanguage() override { ++refreshes; }
};

class LanguageUITest : public WindowTest {
protected:
    // The base fixture comes first because the camera node is created in the engine it sets up.
    void SetUp() override {
        WindowTest::SetUp();
        // The map's camera, away from the world's origin: the window's canvas follows it.
        engine::Node* eye = eng().createNode("MapCamera");
        eye->setPosition({3, -7, -10});
        eye->addComponent<engine::Camera>();
    }
    // Opens through the window manager, as the game does, and reads the window from the static
    // handle. The pointer is borrowed: once the window has closed, the handle is empty and a kept
    // pointer must not be used.
    LanguageUI* open() {
        windows().OpenUI(EnumUIType::LanguageUI);
        eng().step(kFrame);  // its first frame builds the list
        return LanguageUI::action.get();
    }
    // The position in this list doubles as the language index. The first test checks that, and the
    // later ones rely on it when they pick entries(window)[8] or [5].
    std::vector<LanguageSelectUI*> entries(LanguageUI* window) {
        return window->bg2Father->getComponentsInChildren<LanguageSelectUI>(true);
    }
    // The entries showing the stored language's look.
    std::vector<int> marked(LanguageUI* window) {
        // Collects every match rather than the first, so comparing with a one-element vector fails
        // both when no entry is marked and when two are.
        std::vector<int> out;
        for (LanguageSelectUI* e : entries(window))
            if (e->node().getComponent<engine::ui::Image>()->sprite() == e->UseBg) out.push_back(e->iLanguageIndex);
        return out;
    }
    // Holds the pointer down for one frame and then lifts it without stepping again, so the caller
    // must run the engine for the release to take effect. The default point has y 100, below the
    // body's lower edge at 410, and so counts as a tap outside.
    void press(engine::Vec2 at = {100, 100}) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(at);
        eng().step(kFrame);
        input.pointerUp(at);
    }
};

TEST_F(LanguageUITest, ListsTenLanguagesInTheirOwnNamesAndMarksTheStoredOne) {
    LanguageUI* window = open();
    ASSERT_NE(window, nullptr);
    const std::vector<LanguageSelectUI*> list = entries(window);
    // Has to stop the test on failure, since the loop below indexes ten entries without checking.
    ASSERT_EQ(list.size(), 10u);
    const char* names[] = {"简体中文", "English", "Français", "한국어", "Deutsch",
                           "日本語",   "Español", "Português", "Русский", "ไทย"};
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(list[static_cast<std::size_t>(i)]->iLanguageIndex, i);
        EXPECT_EQ(list[static_cast<std::size_t>(i)]->node().findChild("Name")->getComponent<engine::ui::Text>()->text(),
                  names[i]);
    }
    EXPECT_EQ(window->SetUILanguage->text(), "Choose a language");
    // Nothing stored: the first entry is the current one.
    EXPECT_EQ(marked(window), std::vector<int>{0});
    // The current entry takes its picture from LImgSelectUse and another entry from LImgSelect,
    // each at its own language index.
    EXPECT_EQ(list[0]->ImgSelect->sprite(), list[0]->LImgSelectUse[0]);
    EXPECT_EQ(list[1]->ImgSelect->sprite(), list[1]->LImgSelect[1]);
}

TEST_F(LanguageUITest, AStoredLanguageLowInTheListIsScrolledIntoView) {
    // Entry 6 stays unscrolled while 8 and 9 scroll. A stored name without an entry of its own
    // falls back to entry 0, as the last two rows show.
    const struct {
        const char* stored;
        int entry;
        bool scrolled;
    } cases[] = {{"Spanish", 6, false}, {"Russian", 8, true}, {"Thai", 9, true},
                 {"Traditional_Chinese", 0, false}, {"Elvish", 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // Each case needs a window that has never read another language, so the fixture is
        // rebuilt. Tearing down first keeps the calls paired, as the framework itself makes the
        // first SetUp and the last TearDown.
        TearDown();
        SetUp();
        data().SaveUserDate("DB_Language", c.stored);
        LanguageUI* window = open();
        EXPECT_EQ(marked(window), std::vector<int>{c.entry});
        EXPECT_EQ(LanguageUI::bDown, c.scrolled);
        // The scrolled list rests at exactly (16, 95). Comparing the whole condition with the flag
        // also proves that the other cases do not end up there.
        const engine::Vec3 at = window->bg2Father->localPosition();
        EXPECT_EQ(at.x == 16 && at.y == 95, c.scrolled);
    }
}

TEST_F(LanguageUITest, AChoiceIsStoredAndShownAtOnce) {
    RecordingMap& map = installMap();
    auto* buttons = eng().createNode("Buttons")->addComponent<CountingButtons>();
    BtnManager::action = buttons;
    LanguageUI* window = open();
    // The fixture's edition has bEnios set, which would turn any choice into English, so the
    // window gets a copy with the flag off.
    EditionFlags worldwide = kEdition;
    worldwide.bEnios = false;
    window->edition = worldwide;

    entries(window)[8]->ClickSelectLanguage();

    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::Simplified_Russian);
    EXPECT_EQ(BaseUIAnimation::Language, "Russian");
    EXPECT_EQ(data().GetUserDataS("DB_Language"), "Russian");
    // Guards the next line, because reading through an empty optional is undefined.
    ASSERT_TRUE(service().MyFontAsset.has_value());
    EXPECT_EQ(service().MyFontAsset->name, "European SDF");
    EXPECT_EQ(window->SetUILanguage->text(), "Выберите язык");
    EXPECT_EQ(marked(window), std::vector<int>{8});
    EXPECT_EQ(map.languageRefreshes, 1);
    EXPECT_EQ(buttons->refreshes, 1);

    // Thai too finds its texts.
    entries(window)[9]->ClickSelectLanguage();
    EXPECT_EQ(BaseUIAnimation::Language, "Thai");
    EXPECT_EQ(window->SetUILanguage->text(), "เลือกภาษา");
    EXPECT_EQ(service().MyFontAsset->name, "taiyu SDF");
}

TEST_F(LanguageUITest, TheEnglishIosEditionKeepsEnglishWhateverIsChosen) {
    LanguageUI* window = open();
    ASSERT_TRUE(window->edition.bEnios);
    // Starts from German so that the English seen afterwards must come from the click on entry 5,
    // Japanese.
    BaseUIAnimation::LanguageTp = LanguageType::Simplified_German;
    entries(window)[5]->ClickSelectLanguage();
    EXPECT_EQ(BaseUIAnimation::LanguageTp, LanguageType::English);
    EXPECT_EQ(data().GetUserDataS("DB_Language"), "English");
}

TEST_F(LanguageUITest, ATapOutsideTheWindowClosesIt) {
    open();
    engine::Node* panel = windowOf(EnumUIType::LanguageUI)->findChild("Panel");
    auto* animator = panel->getComponent<engine::Animator>();

    press();
    // Right after the tap the animator still holds 0; the closing state, 2, shows only once the
    // engine has run on.
    EXPECT_EQ(animator->getInteger("stateInt"), 0);
    eng().runFor(0.03);
    EXPECT_EQ(animator->getInteger("stateInt"), 2);
    // A second tap while it closes changes nothing more.
    press();
    eng().runFor(0.6);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::LanguageUI));
    EXPECT_FALSE(LanguageUI::action);
}

TEST_F(LanguageUITest, ATapOnTheWindowsBodyKeepsItAndOneBesideItClosesIt) {
    // The body is 900 x 1100 in the middle of the 1080 x 1920 screen: x 90 to
    // 990, y 410 to 1510 from the lower left (its close button in the top right
    // corner). The real hit test finds its collider.
    const struct {
        engine::Vec2 at;
        bool keeps;
    } cases[] = {{{540, 960}, true},  {{120, 440}, true},  {{120, 1480}, true},
                 {{60, 960}, false},  {{540, 380}, false}, {{540, 1560}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x << ", " << c.at.y);
        open();
        ASSERT_TRUE(windows().IsOpen(EnumUIType::LanguageUI));
        press(c.at);
        eng().runFor(0.6);
        EXPECT_EQ(windows().IsOpen(EnumUIType::LanguageUI), c.keeps);
        if (c.keeps) {
            // Asking the hit test again at the same point shows which node kept the window open.
            engine::Node* hit = Util::TouchChecker(c.at);
            ASSERT_NE(hit, nullptr);
            EXPECT_EQ(hit->name(), "LanguageUIbg");
            // A kept window has to be closed here, or the next case would not start from a fresh
            // one.
            windows().CloseUI(EnumUIType::LanguageUI);
            eng().runFor(0.6);
        }
        ASSERT_FALSE(windows().IsOpen(EnumUIType::LanguageUI));
    }
}

TEST_F(LanguageUITest, TheCloseButtonWaitsForTheClickGate) {
    LanguageUI* window = open();

    // With the gate shut the call is dropped rather than queued: the window is still open 0.6
    // seconds later.
    BaseUIAnimation::bClickButton = false;
    window->CloseLoseUI();
    eng().runFor(0.6);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::LanguageUI));

    BaseUIAnimation::bClickButton = true;
    window->CloseLoseUI();
    // An accepted close shuts the gate at once, before any frame runs, so a second click cannot
    // get through.
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    eng().runFor(0.6);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::LanguageUI));
}

TEST_F(LanguageUITest, ItOpensOverAnotherWindowAndLeavesItOpen) {
    windows().OpenUI(EnumUIType::PlayUI);
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
    EXPECT_TRUE(windows().IsOpen(EnumUIType::LanguageUI));
}

}  // namespace
