// Pausing and leaving a level: the pause and quit panel's flags, buttons and
// switches, the back key's road through the pause menu, the pause menu's
// touches by name, and the older quit window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiSystem.h"
#include "level/PauseUI.h"
#include "level/QuitUI.h"
#include "level/QuitUIPanel.h"
#include "level/SoundSwitches.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

class PauseQuitTest : public LevelPlayTest {
public:
    // A level at play in the game scene, its scene changes counted from here on.
    void playAndCount() {
        // The level is loaded before LoadingScene is replaced, so its own loading is not counted.
        // The replacement builds nothing and only counts, which lets a test leave the level
        // without a map appearing. The counter is not reset here; tests that call this in a loop
        // do that themselves.
        playLevel();
        data().ChangeSceneType = EnumSceneType::GameScene;
        eng().registerScene("LoadingScene", [this](engine::Engine&) { ++sceneChanges; });
    }
    QuitUIPanel* openQuitPanel() {
        panels().OpenPanel(UIPanelType::QuitUI);
        run(0.4);
        return QuitUIPanel::panel.get();
    }
    // The panel as the pause button opens it (to restart) or as the back key does (to quit).
    QuitUIPanel* openToLeave(bool restart) {
        if (!restart) {
            level().bRstart = false;
            return openQuitPanel();
        }
        ui().PauseBtn();
        run(0.4);
        return QuitUIPanel::panel.get();
    }
    engine::InputSystem& input() { return engine::InputSystem::of(eng()); }
    // A step lies between press and release so that the two fall into different frames, as with a
    // real finger.
    void tapAt(engine::Vec2 at) {
        input().pointerDown(at);
        step();
        input().pointerUp(at);
        step();
    }
    void pressBack() {
        input().keyDown(engine::Key::Escape);
        step();
        input().keyUp(engine::Key::Escape);
    }
    // A node without a screen point gives (-1,-1). That lies outside the screen, so a tap there
    // misses and the check after it fails instead of the test stopping here.
    engine::Vec2 screenOfNode(engine::Node* n) {
        return engine::ui::UiSystem::of(eng()).screenPointOf(*n).value_or(engine::Vec2{-1, -1});
    }
    // The event list is not emptied between the cases of a test, so callers take the number before
    // and after and compare the difference.
    int quitEvents() {
        int n = 0;
        for (const std::string& e : analyticsEvents()) n += e == "LevelQuit";
        return n;
    }
    static std::string text(const engine::Weak<engine::ui::Text>& t) { return t ? t->text() : "<none>"; }
    static bool shows(const engine::Weak<engine::ui::Image>& image, SoundSwitches::Kind kind, bool on) {
        return image && image->sprite().path == SoundSwitches::Picture(kind, on).path;
    }
    int sceneChanges = 0;
};

using PauseQuitFlagsTest = testsupport::EngineTest;

// The last four columns are the value after leaving, for both roads and both starting values.
// Equal columns mean the flag is forced: bRstart2 becomes true on restart and false on quit.
// Columns false, true mean it is kept, as bExit is on restart. On quit bExit becomes true from
// either value.
TEST_F(PauseQuitFlagsTest, LeavingSetsTheMapsReturnFlagsByTheTable) {
    using L = LevelManager;
    struct Case {
        bool L::*flag;
        const char* name;
        bool restartFromClear, restartFromSet, quitFromClear, quitFromSet;
    };
    // Kept flags stay as they were; the others take the table's value.
    const Case cases[] = {
        {&L::bRstart, "bRstart", false, true, false, true},   {&L::bExit, "bExit", false, true, true, true},
        {&L::bRstart2, "bRstart2", true, true, false, false}, {&L::bRstart3, "bRstart3", true, true, true, true},
        {&L::bRstart4, "bRstart4", true, true, false, false}, {&L::bRstart5, "bRstart5", true, true, false, false},
        {&L::bRstart6, "bRstart6", true, true, true, true},   {&L::bRstart7, "bRstart7", true, true, true, true},
    };
    for (const bool restart : {true, false})
        for (const bool before : {false, true}) {
            L& level = LevelManager::Instance();
            for (const Case& c : cases) level.*c.flag = before;
            QuitUIPanel::SetLeaveFlags(level, restart);
            for (const Case& c : cases) {
                SCOPED_TRACE(std::string(c.name) + (restart ? " restart" : " quit") + (before ? " from set" : " from clear"));
                const bool expected = restart ? (before ? c.restartFromSet : c.restartFromClear)
                                              : (before ? c.quitFromSet : c.quitFromClear);
                EXPECT_EQ(level.*c.flag, expected);
            }
        }
    // Ties the table to the panel's own list. A flag added there without a row here fails this
    // line, even though the rows above would still pass.
    EXPECT_EQ(QuitUIPanel::LeaveFlags().size(), std::size(cases));
}

// The second press comes while the panel is still sliding out and must do nothing more. The pause
// button had set bRstart, so closing has to clear it, or the flag would still ask for a restart
// later.
TEST_F(PauseQuitTest, ContinueTwiceClosesThePanelOnceAndClearsTheRestart) {
    playAndCount();
    ui().PauseBtn();
    run(0.4);
    QuitUIPanel* panel = QuitUIPanel::panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(level().bRstart);
    EXPECT_EQ(text(panel->detail.QuitUITitle_Text), "Restart?");
    EXPECT_EQ(text(panel->detail.QuitUIQuitbtn_Text), "Restart");
    EXPECT_EQ(text(panel->detail.QuitUIContinuebtn_Text), "Continue");
    panel->OnButton2();
    panel->OnButton2();
    run(0.4);
    EXPECT_EQ(panels().GetPanelCount(), 0);
    EXPECT_FALSE(level().bRstart);
    EXPECT_EQ(sceneChanges, 0) << "the level goes on";
}

TEST_F(PauseQuitTest, TheSwitchesActAtOnceAndHoldAfterContinue) {
    playAndCount();
    // Stored before the panel opens, because the panel takes its switches from the saved data.
    // With the effects off and the music on, the two switches start out different and a mix-up
    // between them shows.
    data().SaveUserDate("DB_SoundSwitch", 0);
    ui().PauseBtn();
    run(0.4);
    QuitUIPanel* panel = QuitUIPanel::panel.get();
    ASSERT_NE(panel, nullptr);
    using K = SoundSwitches::Kind;
    // The names are crossed: S_sound and bSound are the music, S_music and bMusic the effects.
    EXPECT_TRUE(panel->bSound);
    EXPECT_FALSE(panel->bMusic);
    EXPECT_TRUE(shows(panel->detail.S_sound_Image, K::Music, true));
    EXPECT_TRUE(shows(panel->detail.S_music_Image, K::Effects, false));

    // No frame runs between the press and the checks, so the flag, the saved value and the picture
    // have to change within the call. Continue later only closes the panel and takes none of it
    // back.
    panel->OnS_sound();
    EXPECT_FALSE(panel->bSound);
    EXPECT_EQ(data().GetUserDataI("DB_MusicSwitch"), 0);
    EXPECT_TRUE(shows(panel->detail.S_sound_Image, K::Music, false));
    panel->OnS_music();
    EXPECT_TRUE(panel->bMusic);
    EXPECT_EQ(data().GetUserDataI("DB_SoundSwitch"), 1);
    EXPECT_TRUE(shows(panel->detail.S_music_Image, K::Effects, true));
    panel->OnButton2();
    run(0.4);
    EXPECT_EQ(data().GetUserDataI("DB_MusicSwitch"), 0) << "the music stays off";
    EXPECT_EQ(sceneChanges, 0);
}

// The second press of Leave and the late Continue both fall into the slide-out. The first press
// has already settled the outcome, so there is one scene change, and bRstart still carries the
// restart to the map. The LevelQuit event and the rstart record belong to the restart road;
// quitting this way sends neither.
TEST_F(PauseQuitTest, RestartAndQuitLeaveForTheMapOnce) {
    struct Case {
        const char* name;
        bool restart;
        int quitEvents;
        bool rstartRecord;
        bool bRstart, bExit;
    };
    for (const Case c : {Case{"restart", true, 1, true, true, false}, Case{"quit", false, 0, false, false, true}}) {
        SCOPED_TRACE(c.name);
        sceneChanges = 0;
        playAndCount();
        level().bExit = false;
        engine::LogRecorder log;
        const int eventsBefore = quitEvents();
        QuitUIPanel* panel = openToLeave(c.restart);
        ASSERT_NE(panel, nullptr);
        panel->OnButton1();
        panel->OnButton1();
        panel->OnButton2();  // Continue during the slide-out does not undo the restart
        EXPECT_EQ(sceneChanges, 0) << "the panel slides out first";
        run(0.4);
        EXPECT_EQ(sceneChanges, 1);
        EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
        EXPECT_EQ(level().bRstart, c.bRstart);
        EXPECT_EQ(level().bExit, c.bExit);
        EXPECT_EQ(quitEvents() - eventsBefore, c.quitEvents);
        EXPECT_EQ(log.contains("levelstate,rstart"), c.rstartRecord);
        // A further second gives a delayed second change time to happen. The counter staying at 1
        // rules it out.
        run(1.0);
        EXPECT_EQ(sceneChanges, 1);
        EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::PlayUI)) << "no second start window";
    }
}

// The same panel serves other scenes and goes by ChangeSceneType. With the map set there, it asks
// about quitting the game, and Leave requests the quit within the call, without a slide-out or a
// scene change.
TEST_F(PauseQuitTest, OutsideTheGameSceneLeaveQuitsTheGame) {
    playAndCount();
    data().ChangeSceneType = EnumSceneType::MapScene;
    level().bRstart = false;
    engine::LogRecorder log;
    QuitUIPanel* panel = openQuitPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel->detail.QuitUIRemark_Text), "Do you want to quit the game?");
    EXPECT_FALSE(eng().quitRequested());
    panel->OnButton1();
    EXPECT_TRUE(eng().quitRequested());
    EXPECT_TRUE(log.contains("OnQuitBtn1qvexit"));
    EXPECT_EQ(sceneChanges, 0);
}

// The press takes 0.03 s and the hiding another 0.1 s, so the panel is due at about 0.13 s: none
// is there after 0.11 s, and after 0.16 s it is on top. With bRstart clear it shows the quit
// wording. The second press acts on the open panel and closes it rather than opening another.
TEST_F(PauseQuitTest, TheBackKeyOpensTheQuitPanelThroughThePauseMenuAndASecondPressClosesIt) {
    playAndCount();
    ASSERT_TRUE(PauseUI::action) << "the game scene carries the pause menu";
    ASSERT_TRUE(BubbleSpawner::IsWait);
    level().bRstart = false;
    pressBack();
    run(0.11);
    EXPECT_EQ(panels().GetPanelCount(), 0) << "0.03 s for the press, then 0.1 s after the hiding";
    run(0.05);
    ASSERT_EQ(top(), UIPanelType::QuitUI);
    run(0.4);
    QuitUIPanel* panel = QuitUIPanel::panel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(text(panel->detail.QuitUITitle_Text), "Pause");
    EXPECT_EQ(text(panel->detail.QuitUIQuitbtn_Text), "Quit");
    pressBack();
    run(0.4);
    EXPECT_EQ(panels().GetPanelCount(), 0);
    EXPECT_EQ(sceneChanges, 0);
}

// The last rows of the first table show the order of the name checks. "CloseSoundQuit" contains
// three of the words and counts as Close, "MusicQuit" contains two and counts as Music. A null
// node means that nothing was hit, which differs from a hit on an unlisted name.
TEST_F(PauseQuitTest, ThePauseMenuDispatchesATouchByTheNameUnderIt) {
    using T = PauseUI::Touch;
    const struct {
        const char* name;  // nullptr: nothing under the touch
        T touch;
    } names[] = {{"CloseBtn", T::Close},       {"SoundSwitch", T::Sound},  {"MusicSwitch", T::Music},
                 {"FaceBookConnBtn", T::FaceBook}, {"QuitBtn", T::Quit}, {"QQ", T::Restart},
                 {"PauseUIbg", T::Menu},       {"mask", T::Other},         {"CloseSoundQuit", T::Close},
                 {"MusicQuit", T::Music},      {nullptr, T::None}};
    for (const auto& c : names) {
        SCOPED_TRACE(c.name ? c.name : "none");
        engine::Node* n = c.name ? eng().createNode(c.name) : nullptr;
        EXPECT_EQ(PauseUI::TouchOf(n), c.touch);
    }

    // What each touch does to the restart and quit flags.
    playAndCount();
    PauseUI* menu = PauseUI::action.get();
    ASSERT_NE(menu, nullptr);
    // Quit and Restart both ask for the panel and differ in bRstart. Other drops both flags, None
    // drops the quit and keeps the restart, and Menu, a touch on the menu's own background,
    // changes neither. The starting values are picked so that a flag that should change begins at
    // the opposite value.
    const struct {
        T touch;
        bool rstartBefore, quitBefore;
        bool rstartAfter, quitAfter;
    } effects[] = {{T::Quit, true, false, false, true},   {T::Restart, false, false, true, true},
                   {T::Other, true, true, false, false},  {T::None, true, true, true, false},
                   {T::Menu, true, true, true, true}};
    for (const auto& e : effects) {
        SCOPED_TRACE(static_cast<int>(e.touch));
        run(0.6);  // the press gate is open again
        level().bRstart = e.rstartBefore;
        menu->bQuit = e.quitBefore;
        menu->OnTouch(e.touch);
        run(0.05);
        EXPECT_EQ(level().bRstart, e.rstartAfter);
        EXPECT_EQ(menu->bQuit, e.quitAfter);
        run(0.4);
        while (panels().GetPanelCount() > 0) panels().ClosePanel(false);
        // Any panel the touch opened has been closed above. The pause lets it finish before the
        // next case reads the flags.
        run(0.3);
    }
}

// The names are crossed in this menu as well: SoundBtn and bSound write the music switch, MusicBtn
// and bMusic the effects switch. The pauses of 0.6 s let the press gate open again, without which
// the next tap would be swallowed.
TEST_F(PauseQuitTest, TappingTheShownPauseMenuFlipsItsSwitchesAndATapOutsideHidesIt) {
    playAndCount();
    PauseUI* menu = PauseUI::action.get();
    ASSERT_NE(menu, nullptr);
    run(0.6);
    menu->Show();
    run(0.4);
    EXPECT_TRUE(data().bUiIsOpen);
    tapAt(screenOfNode(menu->SoundBtn.get()));
    EXPECT_FALSE(menu->bSound);
    EXPECT_EQ(data().GetUserDataI("DB_MusicSwitch"), 0) << "the music switch";
    run(0.6);
    tapAt(screenOfNode(menu->MusicBtn.get()));
    EXPECT_FALSE(menu->bMusic);
    EXPECT_EQ(data().GetUserDataI("DB_SoundSwitch"), 0) << "the sound-effect switch";
    run(0.6);
    // Set by hand so the tap has something to clear. A quit still pending when the menu hides
    // would bring up the quit panel, and the count of 0 further down shows that none came.
    menu->bQuit = true;
    tapAt({20, 20});  // the backdrop
    run(0.05);
    EXPECT_FALSE(data().bUiIsOpen);
    EXPECT_FALSE(menu->bQuit);
    run(0.5);
    EXPECT_EQ(panels().GetPanelCount(), 0) << "hidden without a quit";
    EXPECT_FALSE(menu->bPause);
}

// The win outranks both answers. Leave then just closes the panel, with no scene change, and
// bRstart is cleared, also when the panel had been opened for a restart.
TEST_F(PauseQuitTest, ALevelWonUnderThePanelIsNotLeftAndNoPanelOpensOverTheWin) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "quit");
        sceneChanges = 0;
        playAndCount();
        QuitUIPanel* panel = openToLeave(restart);
        ASSERT_NE(panel, nullptr);
        // The last shot's wave wins while the panel is up.
        PassLevel::bWin = true;
        panel->OnButton1();
        run(0.4);
        EXPECT_EQ(panels().GetPanelCount(), 0) << "the panel closes";
        EXPECT_EQ(sceneChanges, 0) << "the win screen ends the level";
        EXPECT_FALSE(level().bRstart);
        PassLevel::bWin = false;
    }
    // The back key pressed just before the win: the pause menu hides, and no quit panel follows.
    sceneChanges = 0;
    playAndCount();
    level().bRstart = false;
    pressBack();
    // The win has to fall between the key press and the opening of the quit panel at about 0.13 s.
    // At 0.05 s the menu is already on its way, so the check for the win must be made when the
    // panel is due and not only at the press.
    run(0.05);
    PassLevel::bWin = true;
    run(0.5);
    EXPECT_FALSE(panels().IsOpen(UIPanelType::QuitUI));
    EXPECT_EQ(sceneChanges, 0);
    PassLevel::bWin = false;
}

// ------------------------------------------------------------------ the older quit window

TEST_F(PauseQuitTest, EveryCloseOfTheOlderQuitWindowClearsTheRestart) {
    playAndCount();
    // The five ways to close are plain function pointers, which works because the lambdas capture
    // nothing. The test is passed in for the one that needs tapAt.
    const struct {
        const char* name;
        void (*close)(PauseQuitTest&, QuitUI&);
    } closes[] = {
        {"continue", [](PauseQuitTest&, QuitUI& w) { w.ClickContinueBtn(); }},
        {"continue with its press", [](PauseQuitTest&, QuitUI& w) { w._ClickContinueBtn(); }},
        {"close", [](PauseQuitTest&, QuitUI& w) { w.CloseQuitUI(); }},
        {"close with its press", [](PauseQuitTest&, QuitUI& w) { w._CloseQuitUI(); }},
        {"a touch outside", [](PauseQuitTest& t, QuitUI&) { t.tapAt({20, 20}); }},
    };
    for (const auto& c : closes) {
        SCOPED_TRACE(c.name);
        run(0.6);
        // Set before the window opens, since the window picks its title from the flag, "Replay"
        // here. Closing must then clear it, whichever way is used.
        level().bRstart = true;
        UIManager::Instance().OpenUI(EnumUIType::QuitUI);
        step(2);
        QuitUI* window = QuitUI::action.get();
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(textAt(&window->node(), std::string(QuitUI::kTitlePath)), "Replay");
        c.close(*this, *window);
        run(0.7);
        EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::QuitUI));
        EXPECT_FALSE(level().bRstart);
        EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::PlayUI)) << "nothing to restart";
        EXPECT_EQ(sceneChanges, 0);
    }
    // A touch on the window itself keeps it.
    UIManager::Instance().OpenUI(EnumUIType::QuitUI);
    step(2);
    ASSERT_TRUE(QuitUI::action);
    // The window gets time to finish opening, so that the tap at its middle meets it in its final
    // place. A tap that counted as outside would have closed it by the end of the next 0.7 s.
    run(0.4);
    tapAt({540, 960});
    run(0.7);
    EXPECT_TRUE(UIManager::Instance().IsOpen(EnumUIType::QuitUI));
}

// Unlike the newer panel, this window leaves without a slide-out, so one step is enough for the
// scene change. The three calls come in the same frame and the first one wins: the second Quit
// adds no change, and the late Continue does not clear bRstart, which the map still needs after a
// restart.
TEST_F(PauseQuitTest, TheOlderQuitWindowsRestartAndQuitReachTheMapOnce) {
    for (const bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "restart" : "quit");
        sceneChanges = 0;
        playAndCount();
        level().bExit = false;
        level().bRstart = restart;
        UIManager::Instance().OpenUI(EnumUIType::QuitUI);
        step(2);
        QuitUI* window = QuitUI::action.get();
        ASSERT_NE(window, nullptr);
        window->ClickQuitBtn();
        window->ClickQuitBtn();
        window->ClickContinueBtn();  // too late: the window is leaving
        step();
        EXPECT_EQ(sceneChanges, 1);
        EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
        EXPECT_EQ(level().bRstart, restart) << "the map reopens the level's start panel, once";
        EXPECT_EQ(level().bExit, !restart);
        run(1.0);
        EXPECT_EQ(sceneChanges, 1);
        EXPECT_FALSE(UIManager::Instance().IsOpen(EnumUIType::PlayUI));
    }
}

}  // namespace
}  // namespace leveltest
