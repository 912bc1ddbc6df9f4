// The level-won panel and the older win window on the manual clock: the
// stars' and Next's timing, the sale choice, the flower-coin line, one record
// per play, Next and close, and the hint finger.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/InitGame.h"
#include "core/Util.h"
#include "core/UserManager.h"
#include "engine/input/Input.h"
#include "level/WinPanel.h"
#include "level/WinUI.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelStartSupport.h"

namespace levelstart {
namespace {

// Checks the two windows that can show a won level, WinPanel and WinUI, against the same prepared
// win. WinPanel sets nothing up until a test calls InitUI, while WinUI does so by itself on a
// frame after it opens, so tests run a frame before reading it. The two share
// data().isUpdateWinData: once one has recorded the win, the other leaves the stored values alone,
// and a test that needs a new play clears the flag first. Time moves when a test runs it, so
// checks can sit just before and just after an event.
class WinWindowsTest : public LevelStartTest {
protected:
    void SetUp() override {
        LevelStartTest::SetUp();
        auto* game = eng().createNode("InitGame")->addComponent<InitGame>();
        game->setEnabled(false);  // its start-up is not under test
        InitGame::Action = game;
        data().dDataHua4 = data().LoadData("hua4");
        // With no seconds left the flower window counts as closed, so tests see the plain score
        // background unless they replace this hook.
        WinFlowerLine::SecondsLeft = [] { return 0; };
        LevelManager& lv = LevelManager::Instance();
        lv.iNowSelectLevelIndex = 12;
        lv.iNowScore = 4000;
        lv.iNowStar = 3;
        // Eleven passed makes level 12 a first win. With three lives, the life given back shows as
        // a stored 4.
        passBefore(11);
        setLives(3);
    }
    void TearDown() override {
        // The hook is static and would otherwise carry over into the next test.
        WinFlowerLine::SecondsLeft = nullptr;
        LevelStartTest::TearDown();
    }
    // Sets the passed count and has UserManager load it again, so a test that changes the count
    // midway does not go on with the earlier one.
    void passBefore(int passed) {
        setPassed(passed);
        UserManager::Instance().LoadNowPassLevelNumber();
    }
    // The level-won panel as it opens: nothing set up.
    WinPanel* openPanel() {
        // InitUI is left to the caller, because one test looks at the panel before it. A null from
        // GetPanel stays null through the cast, so callers assert on the result.
        UI::Instance().OpenPanel(UIPanelType::WinPanel);
        frames(2);
        return static_cast<WinPanel*>(UI::Instance().GetPanel(UIPanelType::WinPanel));
    }
    // Returns the window before a frame has run, so bLoad is still false. Callers run one frame to
    // get it set up, and null means no window node was found.
    WinUI* openWindow() {
        UIManager::Instance().OpenUI(EnumUIType::WinUI);
        engine::Node* n = windowOf(EnumUIType::WinUI);
        return n ? n->getComponent<WinUI>() : nullptr;
    }
    // An empty reference counts as off, so a "not shown" check also passes for an image that was
    // never looked up. The flag read is the node's own, not its parents'.
    static bool on(const engine::Weak<engine::ui::Image>& image) { return image && image->node().activeSelf(); }
    static bool on(const engine::Weak<engine::Node>& node) { return node && node->activeSelf(); }
};

TEST_F(WinWindowsTest, ThePanelOpensEmptyAndSetsItselfUpOnlyWhenAsked) {
    WinPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(WinPanel::panel);
    EXPECT_FALSE(panel->detail.NextBtn_Button) << "no child is looked up";
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 11) << "nothing recorded";
    // The same panel now fills its static reference, its child references and the store: the
    // passed count goes from 11 to 12.
    panel->InitUI();
    EXPECT_EQ(WinPanel::panel.get(), panel);
    EXPECT_TRUE(LevelManager::Instance().bLastWin);
    EXPECT_EQ(panel->detail.LevelText_Text->text(), "Level 12");
    EXPECT_EQ(panel->detail.WinUITitle_Text->text(), "Level complete!");
    EXPECT_EQ(panel->detail.NextText_Text->text(), "Next");
    EXPECT_EQ(panel->detail.ScoreBgChinaWinScoreText_Text->text(), "4000");
    EXPECT_FALSE(on(panel->detail.haoping_Image)) << "no rate-us button in this edition";
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 12);
    EXPECT_EQ(stored("DB_LevelStar_12"), 3);
}

TEST_F(WinWindowsTest, StarsLandHalfASecondApartAndNextFollows) {
    struct Case {
        int stars;
        std::vector<double> starAt;
        double nextAt;
    };
    // Next comes 0.3 s after the last star: 0.6 + 0.3 = 0.9 for one star, 1.6 + 0.3 = 1.9 for
    // three. With no star it takes the first star's moment, 0.6.
    for (const Case& c : {Case{0, {}, 0.6}, Case{1, {0.6}, 0.9}, Case{3, {0.6, 1.1, 1.6}, 1.9}}) {
        for (const bool older : {false, true}) {
            SCOPED_TRACE(std::to_string(c.stars) + (older ? " stars, older window" : " stars, panel"));
            LevelManager::Instance().iNowStar = c.stars;
            // Without this the second and later rounds would count as the play already recorded in
            // the first.
            data().isUpdateWinData = false;
            std::vector<engine::Weak<engine::Node>> stars;
            engine::Weak<engine::Node> next;
            if (older) {
                WinUI* window = openWindow();
                ASSERT_NE(window, nullptr);
                frames(1);
                stars = {window->Star1, window->Star2, window->Star3};
                next = window->NextBtn;
            } else {
                WinPanel* panel = openPanel();
                ASSERT_NE(panel, nullptr);
                panel->InitUI();
                stars = {&panel->detail.star1_Image->node(), &panel->detail.star2_Image->node(),
                         &panel->detail.star3_Image->node()};
                next = &panel->detail.NextBtn_Image->node();
            }
            // The clock starts once the window is set up: after its first frame for the older one,
            // straight after InitUI for the panel.
            const double start = eng().time();
            // Runs up to a moment counted from start, not for a length of time, so rounding to
            // whole frames does not add up from check to check. For a star due at 0.6 the checks
            // fall at 0.56 and 0.64.
            auto at = [&](double when) { eng().runFor(start + when - eng().time(), kFrame); };
            for (std::size_t k = 0; k < 3; ++k) {
                if (k >= c.starAt.size()) continue;
                at(c.starAt[k] - 0.04);
                EXPECT_FALSE(on(stars[k])) << "star " << k + 1 << " too early";
                at(c.starAt[k] + 0.04);
                EXPECT_TRUE(on(stars[k])) << "star " << k + 1;
            }
            at(c.nextAt - 0.04);
            EXPECT_FALSE(on(next)) << "Next too early";
            at(c.nextAt + 0.04);
            EXPECT_TRUE(on(next));
            at(c.nextAt + 1.0);
            // A second after Next, the stars that were not earned must still be off: for one star
            // these are the second and third.
            for (std::size_t k = static_cast<std::size_t>(c.stars); k < 3; ++k) EXPECT_FALSE(on(stars[k]));
            EXPECT_NEAR(next->localScale().x, 1.0f, 0.06f) << "popped in, breathing";
            // Both kinds of window and the open flag are cleared, so the next round opens from the
            // same state.
            if (older) UIManager::Instance().CloseUIAll();
            data().bUiIsOpen = false;
            UI::Instance().ClearUI();
            frames(2);
        }
    }
}

TEST_F(WinWindowsTest, TheSaleChoiceFollowsTheLevelTheLivesTheDiamondsAndTheBoosters) {
    // The fields up to boosters set the player up. The pair first and second is what drawPack must
    // be called with, and it is not read when no sale is chosen.
    struct Case {
        const char* name;
        int level, passed, lives, unlimitedSeconds, diamonds, boosters;
        bool chosen;
        int first, second;
    };
    // Neighbouring rows differ in little, so a changed result points to its cause. Level 30 is not
    // passed yet and has the same three lives that bring a sale at level 40, so the level number
    // is what refuses it.
    const Case cases[] = {
        {"level 30", 30, 10, 3, 0, 0, 0, false, 0, 0},
        {"a level passed before", 40, 40, 3, 0, 0, 0, false, 0, 0},
        {"few lives", 40, 39, 3, 0, 0, 0, true, 90, 95},
        {"lives, few diamonds", 40, 39, 12, 0, 20, 0, true, 5, 85},
        {"lives, diamonds, ten boosters", 40, 39, 12, 0, 60, 10, false, 0, 0},
        {"lives, diamonds, three boosters", 40, 39, 12, 0, 60, 3, true, 5, 45},
        {"unlimited lives count as lives", 40, 39, 3, 600, 60, 3, true, 5, 45},
    };
    WinPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<std::pair<int, int>> draws;
    // Replaces the draw with a fixed answer and keeps its arguments. The returned 6 is what ends
    // the key "Bubble_LB6" below.
    panel->drawPack = [&draws](int first, int second) {
        draws.emplace_back(first, second);
        return 6;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        draws.clear();
        LevelManager::Instance().iNowSelectLevelIndex = c.level;
        passBefore(c.passed);
        setLives(c.lives);
        // Unlimited lives are stored as the second at which they end, so 600 means ten minutes
        // from now, and 0 means none.
        data().SaveUserDate("DB_LoveInfinite", c.unlimitedSeconds > 0 ? static_cast<int>(Util::GetNowTime()) +
                                                                          c.unlimitedSeconds : 0);
        data().SaveUserDate("DB_GOLD", c.diamonds);
        // Clears the six boosters first, so counts from the row before do not add to this one. The
        // row's whole number then goes on booster 5.
        for (int id = 1; id <= 6; ++id) own(id, 0);
        own(5, c.boosters);
        // A refused sale has to empty the key, not merely leave it alone, and a key that starts
        // out filled shows the difference.
        data().sale_adKey = "left over";
        EXPECT_EQ(panel->openSale(), c.chosen);
        if (c.chosen) {
            // Stops here when nothing was drawn, since the next line reads the first draw.
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0], std::make_pair(c.first, c.second));
            EXPECT_EQ(data().sale_adKey, "Bubble_LB6");
        } else {
            EXPECT_TRUE(draws.empty());
            EXPECT_EQ(data().sale_adKey, "");
        }
    }
}

TEST_F(WinWindowsTest, TheFlowerLineShowsNewOrReplayedFlowerCoinsWhileTheFlowerWindowRuns) {
    struct Case {
        const char* name;
        bool flowers;
        int passedBefore;
        const char* line;
    };
    for (const Case c : {Case{"a new level", true, 11, "+10"}, Case{"a replayed level", true, 20, "+2"},
                         Case{"no flower window", false, 11, ""}}) {
        SCOPED_TRACE(c.name);
        // Being static, it can be read by the hook's lambda without a capture, and it outlives the
        // loop round.
        static bool flowers = false;
        flowers = c.flowers;
        WinFlowerLine::SecondsLeft = [] { return flowers ? 3600 : 0; };
        // Level 12 is new after 11 passed levels and pays +10. After 20 it is a replay and pays
        // +2.
        passBefore(c.passedBefore);
        data().isUpdateWinData = false;
        WinPanel* panel = openPanel();
        ASSERT_NE(panel, nullptr);
        panel->InitUI();
        EXPECT_EQ(on(panel->detail.ScoreBgChinaHua_Image), c.flowers);
        EXPECT_EQ(on(panel->detail.ScoreBgChina_Image), !c.flowers);
        EXPECT_FALSE(on(panel->detail.ScoreBg_Image));
        if (c.flowers) {
            EXPECT_EQ(panel->detail.ScoreBgChinaHuaAddHua_Text->text(), c.line);
        }
        EXPECT_EQ(stored("DB_GB"), 0) << "the line only shows the number";

        data().isUpdateWinData = false;
        // InitUI has just recorded level 12, which moved the count from 11 to 12. Left so, the
        // older window would take the new level for a replay and show +2.
        passBefore(c.passedBefore);
        WinUI* window = openWindow();
        ASSERT_NE(window, nullptr);
        frames(1);
        EXPECT_EQ(on(window->ScoreBgChinaHua), c.flowers);
        if (c.flowers) {
            EXPECT_EQ(window->AddHuaBiText->text(), c.line);
        }
        UIManager::Instance().CloseUIAll();
        data().bUiIsOpen = false;
        UI::Instance().ClearUI();
        frames(2);
    }
}

TEST_F(WinWindowsTest, APlayIsRecordedOnceWhicheverWindowShowsItsWin) {
    WinPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->InitUI();
    EXPECT_EQ(stored("DB_LoveCount"), 4) << "the life back";
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 12);
    WinUI* window = openWindow();
    ASSERT_NE(window, nullptr);
    frames(1);
    // Shows that the set-up has run, so the unchanged life count below is not just a window that
    // has done nothing yet.
    EXPECT_TRUE(window->bLoad);
    EXPECT_EQ(stored("DB_LoveCount"), 4) << "the same play is not recorded twice";

    // A play of its own is recorded by the older window.
    UIManager::Instance().CloseUIAll();
    data().bUiIsOpen = false;
    frames(2);
    data().isUpdateWinData = false;  // as the next level's start clears it
    // Level 13 follows the recorded 12, so it is a first win again and its life takes the count
    // from 4 to 5.
    LevelManager::Instance().iNowSelectLevelIndex = 13;
    LevelManager::Instance().iNowStar = 2;
    ASSERT_NE(openWindow(), nullptr);
    frames(1);
    EXPECT_EQ(stored("DB_iNowPassLevelID"), 13);
    EXPECT_EQ(stored("DB_LevelStar_13"), 2);
    EXPECT_EQ(stored("DB_LoveCount"), 5);
}

TEST_F(WinWindowsTest, ThePanelsNextActsOnceAndLeadsToTheMap) {
    WinPanel* panel = openPanel();
    ASSERT_NE(panel, nullptr);
    panel->InitUI();
    // Three stars bring Next at 1.9 s, so by now it is on screen.
    run(2.0);
    panel->OnNextBtn();
    panel->OnNextBtn();
    EXPECT_FALSE(data().SaleChangeMapWin) << "the win is recorded: no sale for a passed level";
    // The scene change is counted after a wait, which also gives a second change from the second
    // press time to show up.
    run(0.4);
    EXPECT_EQ(sceneChanges, 1);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
}

TEST_F(WinWindowsTest, TheOlderWindowsButtonsWaitForItsSetUpAndActOnce) {
    WinUI* window = openWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->bLoad);
    window->NextGame();
    window->CloseWinUI();
    window->_CloseWinUI();
    // The same 0.1 s is enough for a change once the window is set up, as the second half shows,
    // so a count of 0 here means the early presses were dropped.
    run(0.1);
    EXPECT_EQ(sceneChanges, 0) << "not set up yet";
    frames(1);
    ASSERT_TRUE(window->bLoad);
    window->NextGame();
    window->NextGame();
    // Closing after Next must not add a second scene change: the two buttons share one action.
    window->CloseWinUI();
    run(0.1);
    EXPECT_EQ(sceneChanges, 1);

    // The close button: its press, then the map.
    sceneChanges = 0;
    data().ChangeSceneType = EnumSceneType::GameScene;
    WinUI* second = openWindow();
    ASSERT_NE(second, nullptr);
    frames(1);
    run(0.6);
    second->CloseWinUI();
    second->CloseWinUI();
    // Nothing changes in the moment of the press. The change follows within 0.05 s, and the second
    // press adds none.
    EXPECT_EQ(sceneChanges, 0);
    run(0.05);
    EXPECT_EQ(sceneChanges, 1);
}

TEST_F(WinWindowsTest, TheHintFingerShowsAtOnceUpToLevelFifteenElseAfterAboutFourIdleSeconds) {
    struct Case {
        int level;
        double tapAt;  // 0: no tap
        double hiddenAt, shownAt;
    };
    // Each row brackets the finger's start: hidden at the first time, shown at the second. The tap
    // at 2.5 s keeps it hidden at 6.0, long after the 4.2 by which an untouched window shows it,
    // so a tap starts the wait again.
    for (const Case c : {Case{15, 0, 0.05, 0.15}, Case{16, 0, 3.9, 4.2}, Case{16, 2.5, 6.0, 6.2}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.tapAt > 0 ? " with a tap" : ""));
        LevelManager::Instance().iNowSelectLevelIndex = c.level;
        data().isUpdateWinData = false;
        WinUI* window = openWindow();
        ASSERT_NE(window, nullptr);
        frames(1);
        const double start = eng().time();
        auto at = [&](double when) { eng().runFor(start + when - eng().time(), kFrame); };
        if (c.tapAt > 0) {
            at(c.tapAt);
            engine::InputSystem::of(eng()).pointerDown({20, 20});
            // A frame between press and release lets the press be seen before it ends.
            frames(1);
            engine::InputSystem::of(eng()).pointerUp({20, 20});
        }
        at(c.hiddenAt);
        EXPECT_FALSE(on(window->fingerObj));
        at(c.shownAt);
        EXPECT_TRUE(on(window->fingerObj));
        UIManager::Instance().CloseUIAll();
        data().bUiIsOpen = false;
        frames(2);
    }
}

}  // namespace
}  // namespace levelstart
