// The map's two corner fly-out menus in the real map scene, driven by taps on
// the screen: where their entries fly, what an entry opens and when, the
// outside-tap close, and the three further buttons of the left menu.
#include <string>

#include "core/Keys.h"
#include "core/TestScript.h"
#include "engine/input/Input.h"
#include "map/Leftdown.h"
#include "map/rightdown.h"
#include "presentation/panels/UI.h"
#include "tests/map/MapSceneFixture.h"

using namespace maptest;

namespace {

// Drives the menus mostly through screen taps, so hit areas, masks and the outside-tap rule take
// part. Direct calls are used where an entry cannot be tapped or where only the movement matters.
class CornerMenuTest : public MapSceneTest {
protected:
    void SetUp() override {
        MapSceneTest::SetUp();
        enterMap();
        run(0.3);  // past the entry's monthly-pass step
        // An open panel would take the taps meant for the map, so each test needs an empty stack.
        // A failed ASSERT in SetUp() also skips the test body, which lets left() and right()
        // dereference without a check.
        ASSERT_EQ(UI::Instance().GetPanelCount(), 0);
        ASSERT_TRUE(Leftdown::action);
        ASSERT_TRUE(rightdown::action);
    }
    Leftdown& left() { return *Leftdown::action.get(); }
    rightdown& right() { return *rightdown::action.get(); }

    // A tap on the screen at a node's place (screen pixels from the lower left).
    void tap(engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Vec3 world = n->position();
        // One world unit is 100 pixels and the world's origin is the middle of the screen: a node
        // at (0, 0) is tapped at (540, 960). The node's place is read at the moment of the tap, so
        // a moving entry must have arrived first.
        const engine::Vec2 screen{(world.x + 5.4f) * 100.0f, (world.y + 9.6f) * 100.0f};
        tapAt(screen);
    }
    void tapAt(engine::Vec2 screen) {
        engine::InputSystem& input = engine::InputSystem::of(eng());
        // Press and release each get a frame of their own, so code that checks the input once per
        // frame sees both.
        input.pointerDown(screen);
        eng().step(kFrame);
        input.pointerUp(screen);
        eng().step(kFrame);
    }
    // A node of the corner menus (or of the map when neither has it).
    engine::Node* named(const char* name) {
        // The menus are searched before the whole scene, so a node elsewhere with the same name is
        // not picked by mistake.
        for (engine::Node* menu : {&left().node(), &right().node()})
            if (engine::Node* n = menu->findDeep(name)) return n;
        return eng().find(name);
    }
    // Closes every panel and lets the mask go, so the next tap reaches the map.
    void closeAll() {
        while (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel(false, true);
        run(0.3);
    }
    UIPanelType top() const { return UI::Instance().GetTopPanelType(); }

    // Compares place and scale relative to the parent, since a closed entry is both moved to its
    // corner and shrunk to 0. The node's name is added because one call may check several nodes in
    // a row.
    static void expectAt(engine::Node* n, engine::Vec3 place, float scale) {
        EXPECT_NEAR(n->localPosition().x, place.x, 1e-3) << n->name();
        EXPECT_NEAR(n->localPosition().y, place.y, 1e-3) << n->name();
        EXPECT_NEAR(n->localScale().x, scale, 1e-4) << n->name();
        EXPECT_NEAR(n->localScale().y, scale, 1e-4) << n->name();
    }
};

TEST_F(CornerMenuTest, TheMenusFlyOutAndBackInAFifthOfASecond) {
    // Closed as laid out.
    expectAt(left().bag.get(), {0, 0}, 0);
    expectAt(right().googleRight.get(), {0, 0}, 0);

    left().openui();
    right().openui();
    // Half of the 0.2 seconds: the bag must be strictly between 0 and 110, which rules out a jump
    // to the end. The further 0.11 seconds go just past the end, so rounding of the frames cannot
    // leave it short.
    run(0.1);
    EXPECT_GT(left().bag->localPosition().y, 0.0f);
    EXPECT_LT(left().bag->localPosition().y, 110.0f) << "still on its way";
    run(0.11);
    expectAt(left().bag.get(), {0, 110}, 1);
    expectAt(left().set.get(), {0, 210}, 1);
    expectAt(left().exit.get(), {0, 305}, 1);
    expectAt(right().googleRight.get(), {0, 140}, 1);
    EXPECT_NEAR(right().btnImg->localRotation(), 180.0f, 1e-3);
    EXPECT_TRUE(left().open);
    EXPECT_TRUE(right().open);

    left().closeui();
    right().closeui();
    run(0.21);
    for (engine::Node* n : {left().bag.get(), left().set.get(), left().exit.get()}) expectAt(n, {0, 0}, 0);
    expectAt(right().googleRight.get(), {0, 0}, 0);
    EXPECT_NEAR(right().btnImg->localRotation(), 0.0f, 1e-3);
    EXPECT_FALSE(left().open);
    EXPECT_FALSE(right().open);
}

// The checks directly after a tap run before the entries have arrived, so the open flag has to
// change with the tap and not at the end of the movement.
TEST_F(CornerMenuTest, ATapOnACornerTogglesItsMenuAndATapElsewhereFoldsIt) {
    tap(named("leftdown"));
    EXPECT_TRUE(left().open) << "the corner's own tap is not a tap outside";
    tap(named("rightdown"));
    EXPECT_TRUE(right().open);
    EXPECT_FALSE(left().open) << "the other corner is outside the left menu";
    tap(named("rightdown"));
    EXPECT_FALSE(right().open);
    tap(named("leftdown"));
    run(0.25);
    ASSERT_TRUE(left().open);
    tapAt({540, 1200});  // the middle of the map
    EXPECT_FALSE(left().open);
}

TEST_F(CornerMenuTest, AnEntryOpensItsPanelOnlyWhileItsMenuIsOpenAndTheMenuFolds) {
    const struct {
        const char* entry;
        bool leftMenu;
        UIPanelType opens;
    } cases[] = {{"bag", true, UIPanelType::PackSkillIconUI},
                 {"set", true, UIPanelType::set1Panel},
                 {"exit", true, UIPanelType::ExitUI},
                 {"googleRight", false, UIPanelType::GooglePlay3Panel}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry);
        // Closed, the entry is shrunk away under its corner: pressing it does nothing.
        if (c.leftMenu) {
            // A closed entry has no size to hit, so its handler is called directly. The handler
            // itself must refuse while the menu is closed.
            if (c.opens == UIPanelType::PackSkillIconUI) left().Clickbag();
            if (c.opens == UIPanelType::set1Panel) left().Clickset();
            if (c.opens == UIPanelType::ExitUI) left().ClickExit();
        } else {
            right().ClickGoogleRight();
        }
        eng().step(kFrame);
        EXPECT_EQ(top(), UIPanelType::NONE);

        tap(named(c.leftMenu ? "leftdown" : "rightdown"));
        // Longer than the 0.2 seconds of the movement, so the entry has its full size and final
        // place when the next tap reads its position.
        run(0.25);
        tap(named(c.entry));
        run(0.05);
        EXPECT_EQ(top(), c.opens);
        EXPECT_FALSE(left().open);
        EXPECT_FALSE(right().open);
        closeAll();
        run(0.25);
    }
}

TEST_F(CornerMenuTest, AnyPanelOpeningFoldsBothMenus) {
    left().openui();
    right().openui();
    run(0.25);
    UI::Instance().OpenPanel(UIPanelType::LotteryUI);
    // No frame passes between opening the panel and this check, so the menus must fold inside the
    // opening itself. The entries then still need their time to fly back.
    EXPECT_FALSE(left().open);
    EXPECT_FALSE(right().open);
    run(0.25);
    expectAt(left().exit.get(), {0, 0}, 0);
}

TEST_F(CornerMenuTest, TheFurtherButtonsWorkWhetherTheMenuIsOpenOrNot) {
    const struct {
        const char* button;
        UIPanelType opens;
    } cases[] = {{"GoogleBtn", UIPanelType::GooglePlay3Panel}, {"MapListBtn", UIPanelType::maplistPanel}};
    for (const auto& c : cases)
        for (const bool menuOpen : {false, true}) {
            SCOPED_TRACE(std::string(c.button) + (menuOpen ? " open" : " closed"));
            if (menuOpen) {
                tap(named("leftdown"));
                run(0.25);
            }
            int openings = 0;
            UIPanelType last = UIPanelType::NONE;
            tap(named(c.button));
            for (int i = 0; i < 20; ++i) {
                // Counts each change to another panel over 20 frames, so a panel that closes and
                // opens again is noticed. The same panel stacked twice would not change the top,
                // which is why the panel count is checked as well.
                if (top() != last && top() != UIPanelType::NONE) ++openings;
                last = top();
                eng().step(kFrame);
            }
            EXPECT_EQ(last, c.opens);
            EXPECT_EQ(openings, 1) << "once";
            EXPECT_EQ(UI::Instance().GetPanelCount(), 1);
            EXPECT_FALSE(left().open);
            closeAll();
        }
}

// The subscription is looked at before the gift mark: a mark left over without a subscription
// still leads to the offer. All cases share one map, so the button must read both values at the
// press.
TEST_F(CornerMenuTest, TheMonthlyPassButtonFollowsTheSubscription) {
    const struct {
        const char* name;
        bool subscriber;
        bool giftTakenToday;
        UIPanelType opens;
    } cases[] = {
        {"subscriber before today's gift", true, false, UIPanelType::MonthDingYueSendRewardEveryDayPanel},
        {"subscriber after today's gift", true, true, UIPanelType::MonthDingYueTodaySendOverPanel},
        {"no subscription", false, false, UIPanelType::MonthDingYuePanel},
        {"no subscription, a gift mark left over", false, true, UIPanelType::MonthDingYuePanel},
    };
    TestScript& store = TestScript::Instance();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        store.SetInt("subRemoveAds", c.subscriber ? 1 : 0);
        store.SetInt(Keys::PerDeviceDay("TDHadSend"), c.giftTakenToday ? 1 : 0);
        tap(named("MonthDingYueBtn"));
        EXPECT_EQ(top(), c.opens);
        closeAll();
    }
}

TEST_F(CornerMenuTest, TheLeftMenuHearsTheBannerFailureOnlyWhileEnabled) {
    // Other objects may listen to the same event, so the count is compared with its starting value
    // and not with a fixed number. Returning to exactly that value also shows that enabling again
    // does not register the menu twice.
    const std::size_t enabled = eng().events().listenerCount("BannerLoadedFailed");
    left().node().setActive(false);
    EXPECT_EQ(eng().events().listenerCount("BannerLoadedFailed"), enabled - 1);
    left().node().setActive(true);
    EXPECT_EQ(eng().events().listenerCount("BannerLoadedFailed"), enabled);
    // Its listener does nothing.
    eng().events().emit("BannerLoadedFailed");
    EXPECT_FALSE(left().open);
}

}  // namespace
