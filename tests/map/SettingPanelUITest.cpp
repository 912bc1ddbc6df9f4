// The map drawer on the real map, driven by pointer presses, moves and releases
// on the objects its hit test names, and its older settings tab.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "engine/input/Input.h"
#include "engine/UrlOpener.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "map/MapObjChina.h"
#include "map/MapPanelUI.h"
#include "map/SetPanelUI.h"
#include "map/aboutChinaUI.h"
#include "map/SettingPanelUI.h"
#include "map/playingScript.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/BannerAds.h"
#include "tests/map/MapSceneFixture.h"
#include "tests/map/SettingsTestSupport.h"

namespace maptest {
namespace {

// Drives the drawer of a real map scene with pointer events and checks its flags, its mask, its
// banner calls and what it stores, then does the same for its older settings tab through direct
// handler calls. A list of steps is turned into screen points by where() and fed to the input
// system by play(), which runs frames between events; tap() and reach() build on it. SetUp loads
// the map first and then picks up the drawer from its static slot, so nothing here may use the
// drawer before that. The banner is replaced by one that counts calls, and the second fixture
// extends the first.
class CountingBanner : public BannerAds {
public:
    int shown = 0, hidden = 0;
    // The base class's awake does not run, so nothing it would do at creation happens here; SetUp
    // registers the object itself.
    void awake() override {}
    void ShowAds() override { ++shown; }
    void HideAds() override { ++hidden; }
};

// The state a case begins in, as reach() produces it: Folded is what the map start leaves,
// Unfolded is one tap on the handle, Open adds a tap on the map tab, and PanelOpen puts a notice
// panel over the unfolded strip.
enum class Start { Folded, Unfolded, Open, PanelOpen };
enum class Act { Down, Move, Up };
// Where a pointer event lands: a named object of the drawer, or a spot away from it.
struct Step {
    Act act;
    std::string_view on;  // "Elsewhere" is the map's lower left corner
    // Shifts are measured from the object, not from the step before: moves of 30 and then 60 make
    // a drag of 60, not 90.
    float dx = 0;         // a shift to the right of the object's centre, in screen units
};

class SettingPanelUITest : public SettingsMapTest {
protected:
    void SetUp() override {
        SettingsMapTest::SetUp();
        drawer = SettingPanelUI::action.get();
        ASSERT_NE(drawer, nullptr);
        banner = eng().createNode("CountingBanner")->addComponent<CountingBanner>();
        // Set after the map has started, so banner calls made during the start are not in the
        // counts.
        BannerAds::THIS = banner;
    }
    // Returns a value, so ASSERT macros cannot be used in it: a missing object is reported by
    // EXPECT and the step then lands at the zero point.
    engine::Vec2 where(std::string_view on) {
        if (on == "Elsewhere") return {40, 120};
        engine::Node* n = drawer->node().findDeep(on);
        EXPECT_NE(n, nullptr) << on;
        if (!n) return {};
        auto& ui = engine::ui::UiSystem::of(eng());
        // The layout is brought up to date first, since the drawer slides and an old layout would
        // give an old point.
        ui.updateLayout();
        // The drawer's background is hit away from the buttons of its pages.
        // The tabs and the handle are pressed left of their centre, where the folded strip still shows them.
        const bool onStrip = on != SettingPanelUI::kBackground;
        std::optional<engine::Vec2> at = ui.screenPointOf(*n, {onStrip ? -50.0f : 0.0f, 0});
        EXPECT_TRUE(at.has_value()) << on;
        if (!at) return {};
        if (on == SettingPanelUI::kBackground) {  // the lower left corner, clear of the chapter list
            at->x -= 190;
            at->y -= 350;
        }
        return *at;
    }
    // The point is looked up anew for each step, so it follows an object that has slid since the
    // last one. Each event gets frames of its own, which keeps a press and its release from
    // falling together.
    void play(const std::vector<Step>& steps) {
        auto& input = engine::InputSystem::of(eng());
        for (const Step& s : steps) {
            engine::Vec2 p = where(s.on);
            p.x += s.dx;
            if (s.act == Act::Down) input.pointerDown(p);
            else if (s.act == Act::Move) input.pointerMove(p);
            else input.pointerUp(p);
            run(0.05);
        }
        // Gives whatever the last event set off time to run before the caller checks anything.
        run(0.4);
    }
    void tap(std::string_view on) { play({{Act::Down, on}, {Act::Up, on}}); }
    // Expects a folded strip, because the handle toggles: a tap on an unfolded one would fold it
    // and fail the assertion. A failed ASSERT leaves this helper alone, and the calling test runs
    // on.
    void reach(Start start) {
        if (start == Start::Folded) return;
        tap(SettingPanelUI::kClickPanel);
        ASSERT_TRUE(drawer->bPanelFlag);
        if (start == Start::Open) {
            tap(SettingPanelUI::kMapBtn);
            ASSERT_TRUE(SettingPanelUI::bSettingPanelUIOpen);
        }
        if (start == Start::PanelOpen) {
            UI::Instance().OpenPanel(UIPanelType::NoticePanel);
            run(0.5);
        }
    }

    // Points into the current scene. It goes stale at TearDown and is fetched again by SetUp.
    SettingPanelUI* drawer = nullptr;
    CountingBanner* banner = nullptr;
};

// The fold shows in the stored value as well as in the flags. The other tests count on this state,
// since reach() starts from it.
TEST_F(SettingPanelUITest, MapStartFoldsTheStrip) {
    EXPECT_FALSE(drawer->bPanelFlag);
    EXPECT_EQ(drawer->StateInt(), 5);
    EXPECT_EQ(storedInt("DB_HideSettingBtnUI"), 1);
    EXPECT_FALSE(SettingPanelUI::bSettingPanelUIOpen);
}

TEST_F(SettingPanelUITest, PressAndReleaseSequences) {
    struct Case {
        const char* name;
        Start start;
        std::vector<Step> steps;
        // The expected value of the drawer's own open flag, of the DataManager's flag and, unless
        // a notice panel is up, of the mask.
        bool open;
        bool unfolded;
    };
    const std::string_view map = SettingPanelUI::kMapBtn, settings = SettingPanelUI::kSettingBtn,
                           handle = SettingPanelUI::kClickPanel, bg = SettingPanelUI::kBackground;
    // Cases that end without a release check what the press or move does alone. The two drags to
    // the right put the closing distance between 40 and 60. The first case ends unfolded because
    // reach() unfolds the strip before it opens the notice panel.
    const std::vector<Case> cases = {
        {"a panel open skips the frame", Start::PanelOpen, {{Act::Down, map}, {Act::Up, map}}, false, true},
        {"a tab tap on the folded strip does nothing", Start::Folded, {{Act::Down, map}, {Act::Up, map}}, false,
         false},
        {"the handle unfolds the strip at the press", Start::Folded, {{Act::Down, handle}}, false, true},
        {"the press that unfolds cannot open", Start::Folded, {{Act::Down, handle}, {Act::Up, map}}, false, true},
        {"the handle folds the unfolded strip", Start::Unfolded, {{Act::Down, handle}, {Act::Up, handle}}, false,
         false},
        {"a tab tap opens", Start::Unfolded, {{Act::Down, settings}, {Act::Up, settings}}, true, true},
        {"a release on another tab still opens", Start::Unfolded, {{Act::Down, settings}, {Act::Up, map}}, true,
         true},
        {"a press on a tab released elsewhere cancels", Start::Unfolded, {{Act::Down, map}, {Act::Up, "Elsewhere"}},
         false, true},
        {"a tap on the drawer keeps it open", Start::Open, {{Act::Down, bg}, {Act::Up, bg}}, true, true},
        {"a tap on a tab keeps it open", Start::Open, {{Act::Down, settings}, {Act::Up, settings}}, true, true},
        {"a tap elsewhere closes", Start::Open, {{Act::Down, "Elsewhere"}, {Act::Up, "Elsewhere"}}, false, true},
        {"a drag of 60 to the right closes", Start::Open,
         {{Act::Down, bg}, {Act::Move, bg, 30}, {Act::Move, bg, 60}, {Act::Up, bg, 60}}, false, true},
        {"a drag of 40 to the right keeps it", Start::Open, {{Act::Down, bg}, {Act::Move, bg, 40}, {Act::Up, bg, 40}},
         true, true},
        {"a drag to the left on a tab unfolds", Start::Folded, {{Act::Down, map}, {Act::Move, map, -20}}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh map for each case. The framework has already called SetUp once and will call
        // TearDown once more, so the calls stay paired: 14 cases make 15 of each.
        TearDown();
        SetUp();
        reach(c.start);
        play(c.steps);
        EXPECT_EQ(SettingPanelUI::bSettingPanelUIOpen, c.open);
        EXPECT_EQ(DataManager::Instance().bUiIsOpen, c.open);
        EXPECT_EQ(drawer->bPanelFlag, c.unfolded);
        if (c.start != Start::PanelOpen) {  // the panel's own mask stays
            EXPECT_EQ(drawer->mask->activeSelf(), c.open);
        }
    }
}

// A whole tap, press and release, must show the banner once, and closing by a tap elsewhere must
// hide it once.
TEST_F(SettingPanelUITest, OpenShowsTheBannerAndTheTabsPage) {
    reach(Start::Unfolded);
    tap(SettingPanelUI::kSettingBtn);
    ASSERT_TRUE(SettingPanelUI::bSettingPanelUIOpen);
    EXPECT_EQ(banner->shown, 1);
    EXPECT_TRUE(drawer->MapSet1_->activeSelf());
    EXPECT_FALSE(drawer->MapObj_->activeSelf());
    EXPECT_TRUE(drawer->SettingBtnObj->find("Select")->activeSelf());
    tap("Elsewhere");
    EXPECT_EQ(banner->hidden, 1);
    EXPECT_FALSE(drawer->SettingBtnObj->find("Select")->activeSelf());
}

// Calls the chapter's handler directly, so the first checks see the state before another frame has
// run.
TEST_F(SettingPanelUITest, ChoosingAChapterClosesAtOnceAndKeepsTheBanner) {
    reach(Start::Open);
    EXPECT_TRUE(drawer->MapObj_->activeSelf());
    MapPanelUI* chapters = MapPanelUI::action.get();
    ASSERT_NE(chapters, nullptr);
    ASSERT_TRUE(chapters->node().isChildOf(&drawer->node()));
    // Guards the index 2 used below: at least three chapters must be in the list.
    ASSERT_GT(chapters->LMapObjChina.size(), 2u);
    ASSERT_TRUE(chapters->LMapObjChina[2]);
    chapters->LMapObjChina[2]->ClickGoMap();
    EXPECT_FALSE(SettingPanelUI::bSettingPanelUIOpen);
    EXPECT_EQ(drawer->StateInt(), 2);
    run(0.3);
    // Checked after 0.3 s, unlike the drawer's own flag, which must be down at once.
    EXPECT_FALSE(DataManager::Instance().bUiIsOpen);
    // This way of closing leaves the banner up, whereas a tap elsewhere hides it.
    EXPECT_EQ(banner->hidden, 0);
}

TEST_F(SettingPanelUITest, WhileOpenTheOlderWindowsStayShut) {
    reach(Start::Open);
    UIManager::Instance().OpenUI(EnumUIType::LoseUI);
    // Frames run before the check, so a window that opened late would still be caught.
    run(0.2);
    EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::LoseUI));
}

// ---- the older settings tab

class SetPanelUITest : public SettingPanelUITest {
protected:
    // Shows the settings page without a pointer event. The strip is still folded afterwards, which
    // the sub-page test needs for its first tap on the handle.
    void SetUp() override {
        SettingPanelUITest::SetUp();
        drawer->ShowSettingsPage();
    }
    SetPanelUI* tab() { return SetPanelUI::action.get(); }
};

TEST_F(SetPanelUITest, ShowsTheBareIdAndTheSwitches) {
    ASSERT_NE(tab(), nullptr);
    DataManager::Instance().SaveUserDate("DB_GoogleID", "g-9");
    storeInt("DB_MusicSwitch", 0);
    // The map started in SetUp, before the two values were stored, so start() is called again to
    // read them.
    tab()->start();  // what the tab reads when the map starts
    EXPECT_EQ(tab()->UserIDText->text(), "g-9");
    // The flags are crossed: DB_MusicSwitch at 0 clears bSound and leaves bMusic set.
    EXPECT_FALSE(tab()->bSound);
    EXPECT_TRUE(tab()->bMusic);
}

TEST_F(SetPanelUITest, HelpSubPageStaysOnPageElevenAndReopensOnPageOne) {
    ASSERT_NE(tab(), nullptr);
    tab()->clickplayingbtn();
    playingScript* pages = tab()->playing.get();
    ASSERT_NE(pages, nullptr);
    EXPECT_TRUE(tab()->playingpan->activeSelf());
    EXPECT_FALSE(tab()->SetBtn->activeSelf());
    // Ten presses lead from page 1 to page 11; the last two must change nothing.
    for (int i = 0; i < 12; ++i) pages->ClickNextBtn();
    EXPECT_EQ(pages->NumberText->text(), "11/11");
    EXPECT_EQ(pages->index, 11);
    tab()->hideall();
    tab()->clickplayingbtn();
    EXPECT_EQ(pages->NumberText->text(), "1/11");
    EXPECT_EQ(pages->skillimg->sprite().path, "Img/setting/playing1");
}

TEST_F(SetPanelUITest, SubPagesShowOneAtATimeAndTheSettingsTabReturnsToTheList) {
    ASSERT_NE(tab(), nullptr);
    // Pairs the handler that shows a page with the member that holds the page, so one loop body
    // serves the three pages.
    struct Case {
        void (SetPanelUI::*show)();
        engine::Weak<engine::Node> SetPanelUI::*page;
    };
    for (const Case c : {Case{&SetPanelUI::clickzhengche, &SetPanelUI::infopan},
                         Case{&SetPanelUI::clickfuwu, &SetPanelUI::infopan1},
                         Case{&SetPanelUI::clickSwitchLanguage, &SetPanelUI::Languagepan}}) {
        (tab()->*c.show)();
        int shown = 0;
        for (auto p : {&SetPanelUI::SetBtn, &SetPanelUI::playingpan, &SetPanelUI::Languagepan, &SetPanelUI::infopan,
                       &SetPanelUI::infopan1})
            shown += (tab()->*p)->activeSelf();
        EXPECT_EQ(shown, 1);
        EXPECT_TRUE((tab()->*c.page)->activeSelf());
        reach(Start::Unfolded);
        // The press alone must bring the list back; the release comes later and lands elsewhere,
        // so the drawer does not open.
        play({{Act::Down, SettingPanelUI::kSettingBtn}});
        EXPECT_TRUE(tab()->SetBtn->activeSelf());
        play({{Act::Up, "Elsewhere"}});
        // The handle toggles, so a strip that is already folded is left alone; a tap would unfold
        // it and upset the next reach().
        if (!drawer->bPanelFlag) continue;
        tap(SettingPanelUI::kClickPanel);  // back to folded for the next case
    }
}

TEST_F(SetPanelUITest, SwitchesWaitForTheClickGateAndTheMailMatchesThePanel) {
    ASSERT_NE(tab(), nullptr);
    RecordingBridge& bridge = InstallRecordingBridge(eng());
    tab()->ClickMusic();
    EXPECT_EQ(storedInt("DB_MusicSwitch"), 0);
    tab()->ClickSound();  // the gate is shut for 0.5 s after a press
    EXPECT_EQ(storedInt("DB_SoundSwitch"), 1);
    // Longer than the 0.5 s gate, so the same press that was ignored above now takes effect.
    run(0.6);
    tab()->ClickSound();
    EXPECT_EQ(storedInt("DB_SoundSwitch"), 0);
    // Comes straight after a sound press and still acts: the push button does not wait for the
    // gate.
    tab()->ClickPushImg();
    // The new value was already stored when the bridge was told.
    EXPECT_EQ(bridge.calls, std::vector<std::string>{"SetPush 0 stored 1"});
    tab()->Clicklianxi();
    ASSERT_EQ(engine::UrlOpener::of(eng()).opened().size(), 1u);
    EXPECT_TRUE(engine::UrlOpener::of(eng()).opened()[0].starts_with(
        "mailto:support@bubbleshooter.example?subject=%E2%98%85Bubble%20Shooter%E2%98%85"));
}

TEST_F(SetPanelUITest, AboutClosesTheDrawerThenOpensWithoutSlideIn) {
    reach(Start::Open);
    ASSERT_NE(tab(), nullptr);
    // The drawer has to close first, since the older windows stay shut while it is open.
    tab()->ClickAbout();
    run(0.5);
    EXPECT_FALSE(SettingPanelUI::bSettingPanelUIOpen);
    EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::aboutChinaUI));
    ASSERT_TRUE(aboutChinaUI::action);
    EXPECT_FLOAT_EQ(aboutChinaUI::action->node().find("Panel")->localPosition().y, 0);  // no drop-in
    EXPECT_TRUE(aboutChinaUI::action->ostrelObj->activeSelf());
    aboutChinaUI::action->_CloseaboutChinaUI();
    run(1.0);
    EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::aboutChinaUI));
}

}  // namespace
}  // namespace maptest
