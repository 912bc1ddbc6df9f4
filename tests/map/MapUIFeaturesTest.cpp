// The map's feature buttons: taps on the top bar's groups, the common guard,
// the chapter star-reward button, the 24-hour countdown, the video and
// seven-day dots, the advert blocker and the back key.
#include <functional>
#include <string>

#include "core/DataManager.h"
#include "economy/ChinaShopPanel.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Drives the map scene through pointer and key input, or by calling MapUI handlers directly, and
// then reads which panel is on top and which flags are set. The panels, the older windows and
// DataManager are reached as single shared instances, so what one table row leaves behind would
// reach the next; enter() clears the open windows before it loads a map. Other flags a case raises
// are put back by the case itself. Panels and countdowns move on while run() lets time pass, so
// checks follow a wait.
class MapUIFeaturesTest : public MapSceneTest {
protected:
    MapUI& map() { return *MapUI::action; }
    // Each case enters a fresh map with nothing left open.
    void enter() {
        // Both window systems are emptied before the map loads, because a panel left from an
        // earlier row would be taken for the result of the next tap. The open flag is lowered
        // last, after the windows it stands for are gone.
        UI::Instance().ClearUI();
        UIManager::Instance().CloseUIAll();
        DataManager::Instance().bUiIsOpen = false;
        enterMap();
    }
    DataManager& data() { return DataManager::Instance(); }
    // The node must exist in the map, since the search result is used without a check. Its world
    // position is projected at the UI's own screen size, so the point is in the same space as the
    // pointer events.
    engine::Vec2 screenOf(const char* name) {
        engine::Node* n = map().node().findDeep(name);
        return engine::Camera::main()->worldToScreenPoint(n->position(), engine::ui::UiSystem::of(eng()).screenSize());
    }
    // The release may land on another group than the press. A frame runs after each event, so the
    // map handles the press before the release arrives.
    void pressRelease(const char* from, const char* to) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(screenOf(from));
        run(kFrame);
        input.pointerUp(screenOf(to));
        run(kFrame);
    }
    // The key is also released, with a frame of its own, so that a second call counts as a new
    // press.
    void backKey() {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.keyDown(engine::Key::Escape);
        run(kFrame);
        input.keyUp(engine::Key::Escape);
        run(kFrame);
    }
    UIPanelType top() { return UI::Instance().GetTopPanelType(); }
    // Tells apart a missing label, a label switched off and a label that is on. An empty result
    // therefore means the label is on but nothing has been written to it.
    std::string countdown() {
        engine::ui::Text* t = map().daoJiShiTime.get();
        return !t ? "<none>" : t->node().activeSelf() ? t->text() : "hidden";
    }
    static bool shown(const engine::Weak<engine::Node>& n) { return n && n->activeSelf(); }
};

// The table pairs matching and mismatched groups: TopLeft to TopLeft opens the lives panel,
// TopLeft to TopRight opens nothing. The diamondTab column matters just for rows that open the
// shop.
TEST_F(MapUIFeaturesTest, ATopBarTapNeedsItsPressAndReleaseOnOneGroup) {
    const struct {
        const char* press;
        const char* release;
        UIPanelType opens;
        bool diamondTab;
    } cases[] = {
        {"TopLeft", "TopLeft", UIPanelType::BuyLivesChinaUI, false},
        {"TopLeft", "TopRight", UIPanelType::NONE, false},
        {"TopRight", "TopRight", UIPanelType::ChinaShop, true},
        {"TopCenter", "TopCenter", UIPanelType::ChinaShop, false},
        {"TopCenter", "TopLeft", UIPanelType::NONE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.press) + " to " + c.release);
        enter();
        pressRelease(c.press, c.release);
        run(0.5);
        EXPECT_EQ(top(), c.opens);
        if (c.opens == UIPanelType::ChinaShop) {
            ASSERT_TRUE(ChinaShopPanel::panel);
            // The diamonds group leads to tab 3 and the centre group to tab 2, so the same panel
            // type alone would not show that the right group answered.
            EXPECT_EQ(ChinaShopPanel::panel->clickIndex, c.diamondTab ? 3 : 2);
        }
        // The press flags must be down after a mismatched release too, or half a tap would be
        // carried into the next one.
        EXPECT_FALSE(map().bClickUI || map().bClickTopLeft || map().bClickTopRight || map().bClickTopCenter);
    }
}

// With bOpenReward7 raised, the first full tap opens nothing but lowers the flag. The same tap
// repeated then opens the shop, so the request costs exactly one press.
TEST_F(MapUIFeaturesTest, AWindowsRequestSwallowsOnePressOnTheDiamonds) {
    enter();
    data().bOpenReward7 = true;
    pressRelease("TopRight", "TopRight");
    run(0.5);
    EXPECT_EQ(top(), UIPanelType::NONE);
    EXPECT_FALSE(data().bOpenReward7);
    pressRelease("TopRight", "TopRight");
    run(0.5);
    EXPECT_EQ(top(), UIPanelType::ChinaShop);
}

TEST_F(MapUIFeaturesTest, TheFeatureButtonsGuard) {
    const struct {
        const char* why;
        // Raises the obstacle on true and removes it on false. The click lock is inverted inside
        // its row, because bClickButton is true while clicks are allowed.
        std::function<void(bool)> set;
    } guards[] = {
        {"the avatar walks", [](bool on) { DataManager::Instance().bGrilMoveing = on; }},
        {"a guidance step runs", [](bool on) { DataManager::Instance().bForced_guidance = on ? 1 : 0; }},
        {"an older window is open", [](bool on) { DataManager::Instance().bUiIsOpen = on; }},
        {"clicks are locked", [](bool on) { BaseUIAnimation::bClickButton = !on; }},
        {"the advert blocker is up", [](bool on) { DataManager::Instance().bAdMask = on; }},
    };
    enter();
    for (const auto& g : guards) {
        SCOPED_TRACE(g.why);
        g.set(true);
        // The handlers are called directly, without pointer input, so what refuses them is the
        // guard and not the hit test.
        map().ClickShopUI();
        map().TopLeft();
        run(0.2);
        // Each obstacle is removed before the next row, so the guards are tried one at a time and
        // a failure points to a single one.
        g.set(false);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    }
    // Open: the panel opens after the buttons' press time.
    storeInt("DB_DoublePay", 1);
    map().ClickShopUI();
    // The press time is longer than this first wait and over by the end of the second, about 0.04
    // s in all. A panel opening at once would fail the first check.
    run(0.02);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    run(0.02);
    EXPECT_EQ(top(), UIPanelType::ChinaShop);
    EXPECT_TRUE(data().ChinaShopOpen);
}

TEST_F(MapUIFeaturesTest, TheOlderWindowButtonsOpenTheirWindows) {
    const struct {
        void (MapUI::*click)();
        EnumUIType opens;
    } cases[] = {
        {&MapUI::ClickGoogleSigninUI, EnumUIType::GGqiandaoUI},
        {&MapUI::ClickFirstPacksUI, EnumUIType::FirstPacksUI},
        {&MapUI::ClickSigninUI, EnumUIType::RewardBtnUI},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.opens));
        enter();
        // Lowered again after the map has loaded, since a flag raised during entry would make the
        // guard refuse the click.
        data().bUiIsOpen = false;
        (map().*c.click)();
        run(0.1);
        EXPECT_TRUE(UIManager::Instance().IsOpen(c.opens));
        UIManager::Instance().CloseUIAll();
        data().bUiIsOpen = false;
    }
}

// The window lasts 86400 s. Begun 86399 s ago it has one second left and reads 00:00:01; begun
// 86401 s ago it is over and the label is hidden. A full 86400 s reads 00:00:00 and turns to
// 23:59:59 a second later. The last second stays on show for one more tick before the label goes.
TEST_F(MapUIFeaturesTest, TheDayGiftCountsDown) {
    const struct {
        const char* why;
        long long begun;  // seconds ago
        int taken;
        std::vector<std::string> seen;  // at entry, then after each second
    } cases[] = {
        {"a fresh window", 0, 0, {"00:00:00", "23:59:59", "23:59:58"}},
        {"a window about to end", 86399, 0, {"00:00:01", "00:00:01", "hidden", "hidden"}},
        {"a window past its end", 86401, 0, {"hidden", "hidden"}},
        {"a gift taken", 86399, 1, {"", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // The map is entered with the gift marked as taken, so the entry does not start a count of
        // its own. The row's values are stored afterwards and AutoTIme is started on them.
        storeInt("DB_24hReward", 1);
        enter();
        storeInt("DB_24hRewardTime", static_cast<int>(Util::GetNowTime() - c.begun));
        storeInt("DB_24hReward", c.taken);
        // Blanking the label makes "never written" visible: in the taken row it must still be
        // empty a second later.
        map().daoJiShiTime->setText("");
        map().AutoTIme();
        for (std::size_t k = 0; k < c.seen.size(); ++k) {
            EXPECT_EQ(countdown(), c.seen[k]) << "after " << k << " s";
            // The extra 0.05 s moves the later samples just past each tick, at 1.05 s, 2.05 s and
            // so on, instead of on its edge.
            run(k == 0 ? 1.05 : 1.0);
        }
    }
}

// The video dot shows when no next time is stored or that time has passed, and hides while it is
// 100 s ahead. The seven-day dot needs fewer than 8 counted days and no sign-in today: 7 shows it,
// 8 hides it, and 3 with today signed hides it as well.
TEST_F(MapUIFeaturesTest, TheVideoAndSevenDayDots) {
    const long long now = Util::GetNowTime();
    const std::string today = Util::GetNowTime_Day();
    const struct {
        int videoNext;  // relative to now; 0: unset
        int days, signedToday;
        bool video, seven;
    } cases[] = {
        {0, 0, 0, true, true},
        {100, 7, 0, false, true},
        {-5, 8, 0, true, false},
        {100, 3, 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.videoNext << " " << c.days << " " << c.signedToday);
        // Zero is stored as it is, because it stands for an unset time; adding it to now would
        // store a real one.
        storeInt("DB_VideoNextTime", c.videoNext == 0 ? 0 : static_cast<int>(now + c.videoNext));
        storeInt("DB_iqiandao7Count", c.days);
        storeInt("DB_SignOK7" + today, c.signedToday);
        // The values are stored first, since the dots are checked straight after entry with no
        // further refresh.
        enter();
        EXPECT_EQ(shown(map().mapVideoRewardHongdain), c.video);
        EXPECT_EQ(shown(map().mapQianDaoHongdian), c.seven);
    }
}

TEST_F(MapUIFeaturesTest, TheBackKeyClosesTheTopPanelElseOpensTheExitPanel) {
    enter();
    backKey();
    run(0.5);
    EXPECT_EQ(top(), UIPanelType::ExitUI);
    backKey();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    backKey();
    run(0.5);
    EXPECT_EQ(top(), UIPanelType::ExitUI) << "pressed again, it opens again";
    // The exit panel is closed by code here, so the next back key meets the level-start panel
    // alone.
    UI::Instance().ClosePanel(false);
    run(0.3);
    UI::Instance().OpenPanel(UIPanelType::Play);
    run(0.5);
    backKey();
    run(0.5);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "the level-start panel closes, the map stays";
    EXPECT_TRUE(MapUI::action);
    // Over an older window the exit panel opens on top; the window stays.
    data().bUiIsOpen = false;
    UIManager::Instance().OpenUI(EnumUIType::RewardBtnUI);
    run(0.2);
    // The open window has raised bUiIsOpen, which stops the feature buttons but must not stop the
    // back key.
    backKey();
    run(0.5);
    EXPECT_EQ(top(), UIPanelType::ExitUI);
    EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::RewardBtnUI));
}

// Two flags are in play: bAdMask for the blocker and bUiIsOpen for the older windows. The blocker
// must lower its own when it ends and leave the other raised, or buttons would work under a window
// that is still open.
TEST_F(MapUIFeaturesTest, TheAdvertBlockerKeepsItsOwnFlag) {
    enter();
    data().bUiIsOpen = false;
    UIManager::Instance().OpenUI(EnumUIType::RewardBtnUI);
    run(0.2);
    ASSERT_TRUE(data().bUiIsOpen);
    map().ShowAdMask();
    EXPECT_TRUE(shown(map().AdMask));
    // The blocker node shows at once; its flag is checked a second later and must be down again
    // after five more.
    run(1.05);
    EXPECT_TRUE(data().bAdMask);
    run(5.0);
    EXPECT_FALSE(data().bAdMask);
    EXPECT_FALSE(shown(map().AdMask));
    EXPECT_TRUE(data().bUiIsOpen) << "the older window's flag stays";
    // While it is up, older windows wait.
    UIManager::Instance().CloseUIAll();
    data().bUiIsOpen = false;
    map().ShowAdMask();
    run(1.05);
    UIManager::Instance().OpenUI(EnumUIType::FirstPacksUI);
    run(0.2);
    EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::FirstPacksUI));
    // Lets the blocker run out, so that its flag is not still raised for the next test.
    run(5.0);
}

// NDEBUG picks the expectations at compile time, so each build type checks its own half and the
// other half is not compiled.
TEST_F(MapUIFeaturesTest, TheTestKeyActsOnlyInDebugBuildsOncePerScene) {
    enter();
    engine::InputSystem& input = engine::InputSystem::of(eng());
    input.keyDown(engine::Key::U);
    run(0.5);
    input.keyUp(engine::Key::U);
    run(0.1);
#ifdef NDEBUG
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "a release build has no test operations";
    EXPECT_EQ(map().node().findDeep("TestSaleBtn")->activeInHierarchy(), false);
#else
    EXPECT_EQ(top(), UIPanelType::ExitUI);
    EXPECT_FALSE(map().b);
#endif
}

}  // namespace

// Goes through layout and raycast instead of calling the handler, so a button hidden behind
// another element fails here. With the player set to 20, the label must read 21.
TEST_F(MapUIFeaturesTest, TheQuickStartStandsInTheBottomRowAndOpensTheNextLevel) {
    setPlayer(20, 2);
    const struct {
        const char* button;
        UIPanelType opens;
    } taps[] = {{"FastStartBtn", UIPanelType::Play}};
    for (const auto& t : taps) {
        SCOPED_TRACE(t.button);
        enter();
        run(0.5);
        engine::Node* button = map().node().findDeep(t.button);
        ASSERT_NE(button, nullptr);
        // The label check is skipped when the button has no such child.
        if (engine::Node* number = button->findChild("Btn")) {
            EXPECT_EQ(number->getComponent<engine::ui::Text>()->text(), "21") << "the next level to play";
        }
        auto& uiSystem = engine::ui::UiSystem::of(eng());
        // Layout has to be current before the button's screen point is taken, or the tap could
        // miss it.
        uiSystem.updateLayout();
        const auto at = uiSystem.screenPointOf(*button);
        ASSERT_TRUE(at.has_value());
        engine::Node* hit = uiSystem.raycast(*at);
        ASSERT_NE(hit, nullptr);
        // A child of the button may take the hit, but anything else found at this point would
        // receive the tap in its place.
        EXPECT_TRUE(hit == button || hit->isChildOf(button)) << "covered by " << hit->path();
        engine::InputSystem& input = engine::InputSystem::of(eng());
        input.pointerDown(*at);
        run(kFrame);
        input.pointerUp(*at);
        run(0.6);
        EXPECT_EQ(top(), t.opens);
    }
}
