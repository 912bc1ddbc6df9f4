// The level-reward window: each of its three closes claims once, a claim needs
// the level buttons and a score for the level before, and a flagged level's
// chest opens nothing.
#include <functional>
#include <string>

#include "core/DataManager.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "map/BtnManager.h"
#include "map/LevelRewardUI.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Opens the reward window for one level, closes it in different ways and checks what the claim
// left behind: the grant event, the level's stored flag and the diamond balance. Each pass calls
// enter() for a clean map and UI, then openWindow(), which fills the DataManager fields before the
// window opens. The window is reached through the static LevelRewardUI::action, which must be
// empty again once it has closed.
constexpr int kLevel = 15;

class LevelRewardTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        // Counting the events exposes a double claim, which the flag cannot do because it would
        // read 1 either way.
        eng().events().listen("addRewardAll", [this] { ++grants_; });
    }
    void enter() {
        UI::Instance().ClearUI();
        UIManager::Instance().CloseUIAll();
        DataManager::Instance().bUiIsOpen = false;
        enterMap();
        // Zeroed last, so a grant made while the map was being entered is not counted.
        grants_ = 0;
    }
    // The chest of level 15: 10 diamonds, the level before passed.
    void openWindow(int score = 1200) {
        // For level 15 this writes DB_LevelScore_14. A score of 0 stands for a level before that
        // was not passed.
        storeInt("DB_LevelScore_" + std::to_string(kLevel - 1), score);
        DataManager& data = DataManager::Instance();
        data.iLevelRewardLevelID = kLevel;
        data.iLevelRewardID = 3;
        data.iLevelRewardCount = 10;
        data.bUiIsOpen = false;
        UIManager::Instance().OpenUI(EnumUIType::LevelRewardUI);
        run(0.1);
    }
    void press(engine::Vec2 at) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(at);
        // A frame between down and up lets the press and the release be handled separately.
        run(kFrame);
        input.pointerUp(at);
        run(kFrame);
    }
    // The screen point of the window's body.
    engine::Vec2 onTheWindow() {
        // The body's world position is converted to screen pixels, so the tap lands on the window
        // wherever the layout puts it. The window must be open when this is called.
        engine::Node* body = LevelRewardUI::action->node().findDeep("LevelRewardUIBody");
        return engine::Camera::main()->worldToScreenPoint(body->position(),
                                                            engine::ui::UiSystem::of(eng()).screenSize());
    }
    int flag() { return storedInt(LevelRewardUI::FlagKey(kLevel)); }
    int grants_ = 0;
};

TEST_F(LevelRewardTest, EveryCloseClaimsOnce) {
    const struct {
        const char* how;
        std::function<void(LevelRewardUI&)> close;
    } cases[] = {
        {"a tap outside", [](LevelRewardUI&) {}},
        {"the reward button", [](LevelRewardUI& w) { w.ClickRewardBtn(); }},
        {"the close button", [](LevelRewardUI& w) { w._CloseLevelRewardUI(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // The previous pass left the flag at 1, which would make the reward unavailable.
        storeInt(LevelRewardUI::FlagKey(kLevel), 0);
        enter();
        openWindow();
        ASSERT_TRUE(LevelRewardUI::action);
        // Read after the window has opened, so the difference of 10 comes from the claim alone.
        const int diamonds = storedInt("DB_GOLD");
        // The tap needs the fixture's press(), which the table's functions cannot reach, so its
        // entry is empty and the case is picked by name.
        if (std::string(c.how) == "a tap outside") {
            press({5000, 5000});
            press({5000, 5000});  // a second quick tap during the close
        } else {
            c.close(*LevelRewardUI::action);
        }
        // Lets the closing finish; only then is the window gone and a late second claim counted.
        run(1.0);
        EXPECT_EQ(grants_, 1);
        EXPECT_EQ(flag(), 1);
        EXPECT_EQ(storedInt("DB_GOLD"), diamonds + 10);
        EXPECT_FALSE(LevelRewardUI::action);
    }
}

TEST_F(LevelRewardTest, ATapOnTheWindowKeepsItOpen) {
    enter();
    openWindow();
    ASSERT_TRUE(LevelRewardUI::action);
    press(onTheWindow());
    run(0.5);
    EXPECT_TRUE(LevelRewardUI::action);
    EXPECT_EQ(grants_, 0);
}

TEST_F(LevelRewardTest, NothingIsGrantedWithoutTheButtonsOrTheLevelBefore) {
    // Each case breaks one condition and keeps the other good, so a refusal can be traced to that
    // condition.
    const struct {
        const char* why;
        bool buttons;
        int score;
    } cases[] = {{"no level-button layer", false, 1200}, {"the level before has no score", true, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        storeInt(LevelRewardUI::FlagKey(kLevel), 0);
        enter();
        // Removed at once and not at the end of the frame, so the layer is already gone when the
        // button is clicked.
        if (!c.buttons) eng().destroyImmediate(&BtnManager::action->node());
        openWindow(c.score);
        ASSERT_TRUE(LevelRewardUI::action);
        LevelRewardUI::action->ClickRewardBtn();
        run(1.0);
        EXPECT_EQ(grants_, 0);
        // The window closes without granting, so the flag must stay 0 or the reward would be used
        // up for nothing.
        EXPECT_EQ(flag(), 0);
        EXPECT_FALSE(LevelRewardUI::action);
    }
}

TEST_F(LevelRewardTest, TheWindowShowsTheReward) {
    enter();
    openWindow();
    ASSERT_TRUE(LevelRewardUI::action);
    LevelRewardUI& window = *LevelRewardUI::action;
    // Reward kind 3 picks the icon ending in 3, and the count 10 becomes the text X10.
    EXPECT_EQ(window.SkillIcon->sprite().path, "Img/SigninUI/Max_signin_icon_3");
    EXPECT_EQ(window.CountText->text(), "X10");
    EXPECT_FALSE(window.H2Icon->activeSelf());
    EXPECT_TRUE(LevelRewardUI::Available(kLevel));
    // Only the flag changes between the two checks, so it alone turns the level from available to
    // not available.
    storeInt(LevelRewardUI::FlagKey(kLevel), 1);
    EXPECT_FALSE(LevelRewardUI::Available(kLevel));
}

}  // namespace
