// The persistent animation service: its creation, the settings panel and
// side bar, the pause panel, the edge slides, the click gate and the blur.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "level/PauseUI.h"
#include "presentation/RapidBlurEffect.h"
#include "presentation/panels/UI.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// The cases build bare nodes by hand, call the animation service on them, and read back what the
// call leaves: an animator integer, active flags, a local position or shared data. Effects that
// come later are pinned down by running the engine clock to just before and just after the moment
// they are due. Many checks depend on earlier calls in the same test, because the service
// remembers whether the side bar is folded and slides start from wherever the bar stands.
class BaseUIAnimationTest : public WindowTest {
protected:
    // The mask starts inactive, so a later check that it is active shows that the service turned
    // it on.
    engine::Node* furniture(const char* name) {
        engine::Node* n = eng().createNode(name);
        n->addComponent<engine::Animator>();
        eng().createNode("mask", n)->setActive(false);
        return n;
    }
    // The animator is used without a null check, so pass only nodes that carry one, such as those
    // from furniture.
    static int stateInt(engine::Node* n) { return n->getComponent<engine::Animator>()->getInteger("stateInt"); }

    // The map's settings drawer with its canvas and backdrop.
    engine::Node* settingsWindow() {
        // The service calls in these tests receive only the bar or the panel, yet changes are
        // expected on this window too. That is why it is registered in the static
        // SettingPanelUI::action.
        engine::Node* n = eng().createNode("SettingPanelUI");
        n->addComponent<engine::ui::Canvas>();
        eng().createNode("mask", n)->setActive(false);
        SettingPanelUI::action = n->addComponent<SettingPanelUI>();
        return n;
    }
};

TEST_F(BaseUIAnimationTest, TheFirstServiceStaysAcrossScenesAndALaterCopyDestroysItself) {
    EXPECT_EQ(BaseUIAnimation::action.get(), service_);
    // The weak reference turns false when the node is destroyed; a raw pointer would dangle and
    // could not be tested afterwards.
    engine::Weak<engine::Node> second = eng().createNode("BaseUIAnimation copy");
    second->addComponent<BaseUIAnimation>();
    eng().registerScene("Map", [](engine::Engine&) {});
    eng().loadScene("Map");
    eng().step(1.0f / 60);

    EXPECT_FALSE(second);
    EXPECT_EQ(BaseUIAnimation::action.get(), service_);
    EXPECT_TRUE(service_->node().keptAcrossLoads());
}

TEST_F(BaseUIAnimationTest, TheSideBarSlidesByWhetherItIsFolded) {
    engine::Node* bar = furniture("SettingBtns");
    const struct {
        // A pointer to the member function lets one loop body drive both the hiding and the
        // showing call.
        void (BaseUIAnimation::*fold)(engine::Node*);
        int foldState;
        int stored;
        int moveHide;
        int moveShow;
    } cases[] = {
        {&BaseUIAnimation::HideSettingBtnUI, 5, 1, 7, 8},
        {&BaseUIAnimation::ShowSettingBtnUI, 6, 0, 3, 4},
    };
    // The fold call has to come first. The two move calls get nothing but the bar, and their
    // results follow the state the fold left: 7 and 8 after hiding, 3 and 4 after showing.
    for (const auto& c : cases) {
        (service().*c.fold)(bar);
        EXPECT_EQ(stateInt(bar), c.foldState);
        EXPECT_EQ(data().GetUserDataI("DB_HideSettingBtnUI"), c.stored);
        service().MoveHideSettingBtnUI(bar);
        EXPECT_EQ(stateInt(bar), c.moveHide);
        service().MoveShowSettingBtnUI(bar);
        EXPECT_EQ(stateInt(bar), c.moveShow);
    }
}

TEST_F(BaseUIAnimationTest, OpeningTheSettingsPanelFromAFoldedBarPlaysItsOwnClip) {
    RecordingMap& map = installMap();
    engine::Node* settings = settingsWindow();
    engine::Node* bar = furniture("SettingBtns");

    // Hiding first makes the bar count as folded, so the open that follows gives state 9. After
    // ShowSettingBtnUI below, the same call gives 1.
    service().HideSettingBtnUI(bar);
    service().MapShowSettingBtnUI(bar);
    EXPECT_EQ(stateInt(bar), 9);
    EXPECT_TRUE(settings->findChild("mask")->activeSelf());
    EXPECT_TRUE(data().bUiIsOpen);
    EXPECT_EQ(map.invitationRefreshes, 1);

    service().ShowSettingBtnUI(bar);
    service().MapShowSettingBtnUI(bar);
    EXPECT_EQ(stateInt(bar), 1);
}

TEST_F(BaseUIAnimationTest, TheSettingsPanelOpensOverItsBackdropAndClosesOntoTheMapCamera) {
    RecordingMap& map = installMap();
    engine::Node* camera = eng().createNode("MapCamera");
    map.MapUISceneCamera = camera;
    engine::Node* settings = settingsWindow();
    engine::Node* panel = furniture("SettingPanel");
    engine::Node* backdrop = eng().createNode("bgmask");
    backdrop->setActive(false);

    service().OpenSettingPanelUI(panel, backdrop);
    EXPECT_EQ(stateInt(panel), 1);
    EXPECT_TRUE(backdrop->activeSelf());
    EXPECT_TRUE(data().bUiIsOpen);
    auto* canvas = settings->getComponent<engine::ui::Canvas>();
    EXPECT_TRUE(canvas->screenSpaceCamera);

    // Closing starts the clip at once, but the shared open flag stays up for a while: it is still
    // set after 0.18 s and is down by 0.18 + 0.04 = 0.22 s.
    service().CloseSettingPanelUI(panel);
    EXPECT_EQ(stateInt(panel), 2);
    EXPECT_EQ(canvas->worldCamera.get(), camera);
    eng().runFor(0.18);
    EXPECT_TRUE(data().bUiIsOpen);
    eng().runFor(0.04);
    EXPECT_FALSE(data().bUiIsOpen);
}

TEST_F(BaseUIAnimationTest, ThePausePanelShowsOverEverythingAndItsFlagsClearInTurn) {
    RecordingSound& sound = installSound();
    engine::Node* parent = eng().createNode("GameCanvas");
    auto* canvas = parent->addComponent<engine::ui::Canvas>();
    // Set to true beforehand, so the false expected after ShowPauseUI can only come from that
    // call.
    canvas->screenSpaceCamera = true;
    engine::Node* pauseWindow = furniture("PauseUI");
    pauseWindow->setParent(parent);
    auto* pause = pauseWindow->addComponent<PauseUI>();
    pause->bPause = true;

    service().ShowPauseUI(pauseWindow);
    EXPECT_TRUE(data().bUiIsOpen);
    EXPECT_TRUE(pauseWindow->findChild("mask")->activeSelf());
    EXPECT_EQ(stateInt(pauseWindow), 1);
    EXPECT_FALSE(canvas->screenSpaceCamera);

    service().HidePauseUI(pauseWindow);
    EXPECT_EQ(sound.played, std::vector<std::string>{"ButtonClick"});
    EXPECT_FALSE(pauseWindow->findChild("mask")->activeSelf());
    EXPECT_EQ(stateInt(pauseWindow), 2);
    // The two flags fall at different times. bUiIsOpen is down after a single frame, while bPause
    // is still up about 0.27 s after the hide and down by about 0.37 s.
    eng().step(1.0f / 60);
    EXPECT_FALSE(data().bUiIsOpen);
    EXPECT_TRUE(pause->bPause);
    eng().runFor(0.25);
    EXPECT_TRUE(pause->bPause);
    eng().runFor(0.1);
    EXPECT_FALSE(pause->bPause);
}

TEST_F(BaseUIAnimationTest, QuittingFromThePausePanelOpensTheQuitPanelOnlyOnceTheBoardIsSetUp) {
    const struct {
        bool boardReady;
        bool quit;
        bool quitPanel;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "board ready " << c.boardReady << " quit " << c.quit);
        // Each row gets a fresh world. The framework has already run SetUp once and will run
        // TearDown after the last row, so calling them in this order keeps the pairs balanced.
        TearDown();
        SetUp();
        // Assigned after SetUp, so nothing in the fixture's start can overwrite the row's value.
        BubbleSpawner::IsWait = c.boardReady;
        engine::Node* pauseWindow = furniture("PauseUI");
        auto* pause = pauseWindow->addComponent<PauseUI>();
        eng().step(1.0f / 60);  // the menu's own start clears its quit flag
        pause->bQuit = c.quit;

        service().HidePauseUI(pauseWindow);
        // The quit panel comes with a delay: no panel is there at 0.05 s, and by 0.15 s it is on
        // top if both flags of the row were true.
        eng().runFor(0.05);
        EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
        eng().runFor(0.1);
        EXPECT_EQ(UI::Instance().GetTopPanelType() == UIPanelType::QuitUI, c.quitPanel);
    }
}

TEST_F(BaseUIAnimationTest, EdgeSlidesMoveBarsToTheirPlaces) {
    engine::Node* bar = eng().createNode("Bar");
    service().ShowDownUI1(bar);
    // The bar first waits and then slides: it has not moved at 0.45 s and has arrived by 0.85 s.
    eng().runFor(0.45);
    EXPECT_EQ(bar->localPosition().y, 0);
    eng().runFor(0.4);
    EXPECT_FLOAT_EQ(bar->localPosition().y, -464);

    // Without the banner the bottom bar sits lower.
    data().SaveUserDate("GooglePayfreeAD", 1);
    // The bar starts this slide at -464 and ends 100 lower, at -564, so the saved value changes
    // the target and not only the starting point.
    service().ShowDownUI1(bar);
    eng().runFor(0.85);
    EXPECT_FLOAT_EQ(bar->localPosition().y, -564);

    const struct {
        void (BaseUIAnimation::*slide)(engine::Node*);
        float y;
    } cases[] = {{&BaseUIAnimation::ShowTopUI, 576}, {&BaseUIAnimation::HideTopUI, 700},
                 {&BaseUIAnimation::HideDownUI1, -718}, {&BaseUIAnimation::ShowDownUI2, -564},
                 {&BaseUIAnimation::HideDownUI2, -718}};
    // Every row starts where the previous one left the bar, for example from 576 up to 700 and
    // then down to -718. Landing on the exact value shows that the targets are absolute positions,
    // not offsets.
    for (const auto& c : cases) {
        (service().*c.slide)(bar);
        eng().runFor(0.35);
        EXPECT_FLOAT_EQ(bar->localPosition().y, c.y);
    }

    engine::Node* drawer = furniture("Drawer");
    service().ShowLeftUI(drawer);
    // The drawer is driven through its own integer, invState, and not through the stateInt that
    // the other panels use.
    EXPECT_EQ(drawer->getComponent<engine::Animator>()->getInteger("invState"), 2);
    service().HideLeftUI(drawer);
    EXPECT_EQ(drawer->getComponent<engine::Animator>()->getInteger("invState"), 1);
    service().ShowDownUI1(nullptr);  // nothing to slide, nothing happens
}

TEST_F(BaseUIAnimationTest, AClickShutsTheGateForHalfASecond) {
    engine::Node* button = eng().createNode("Btn");
    service().ClickButton(button);
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    // The gate is looked at on both sides of its half second, at 0.45 s and at 0.55 s.
    eng().runFor(0.45);
    EXPECT_FALSE(BaseUIAnimation::bClickButton);
    eng().runFor(0.1);
    EXPECT_TRUE(BaseUIAnimation::bClickButton);
}

TEST_F(BaseUIAnimationTest, TheBlurOfTheMainCameraIsSwitchedOff) {
    // HieMohu takes no argument and has to find the camera itself, hence the node's name and its
    // Camera component.
    engine::Node* camera = eng().createNode("Main Camera");
    camera->addComponent<engine::Camera>();
    auto* blur = camera->addComponent<RapidBlurEffect>();
    service().HieMohu();
    EXPECT_FALSE(blur->enabled());
}

}  // namespace
