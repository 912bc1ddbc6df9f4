// The older window base: its states, the opening step, and the per-kind
// close rules that hand over to the animation service.
#include <gtest/gtest.h>

#include "core/CoroutineController.h"
#include "engine/anim/Animator.h"
#include "level/GameGuide.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/SkeletonUI.h"
#include "presentation/windows/UIPathDefines.h"
#include "tests/presentation/WindowFixture.h"

using namespace windowtest;

namespace {

// Checks the base class that windows share, from waking to removal, both on a bare CountingUI and
// on real windows opened by kind. A test opens a window, calls CloseUI() or Release(), and then
// steps the clock to just before and just after the moment something should change. Much of the
// outcome lies in flags of the shared data object, which pick the window that follows a close.
// Loops over several kinds clear bUiIsOpen before each opening, since an open window leaves it
// set.
constexpr float kFrame = 1.0f / 60;

class BaseUITest : public WindowTest {
protected:
    // Null when the kind did not open, so a refused opening can be asserted on.
    BaseUI* open(EnumUIType type) {
        windows().OpenUI(type);
        engine::Node* w = windowOf(type);
        return w ? w->getComponent<BaseUI>() : nullptr;
    }
    // Gives -1 when the window or its animator is missing, a value that cannot be mistaken for the
    // closing state 2.
    int stateIntOfPanel(EnumUIType type) {
        engine::Node* w = windowOf(type);
        auto* animator = w ? w->find("Panel")->getComponent<engine::Animator>() : nullptr;
        return animator ? animator->getInteger("stateInt") : -1;
    }
};

// A bare window with no prefab behind it, so state changes can be watched without clips or
// follow-ups.
class CountingUI : public BaseUI {
public:
    int updates = 0;
    EnumUIType GetUIType() const override { return EnumUIType::TestTwo; }
    void OnUpdate(float) override { ++updates; }
};

TEST_F(BaseUITest, StoringTheSameStateRaisesNoEvent) {
    engine::Node* node = eng().createNode("Window");
    auto* ui = node->addComponent<CountingUI>();
    std::vector<std::pair<EnumObjectState, EnumObjectState>> seen;
    // The listener gets the new state first and the old one second; the expected pair below
    // follows that order.
    ui->StateChanged.add([&](BaseUI& sender, EnumObjectState now, EnumObjectState before) {
        EXPECT_EQ(&sender, ui);
        seen.emplace_back(now, before);
    });

    // The node is active, so adding the component has already taken it through its first states
    // before the listener was attached. That is why they are absent from the recorded list.
    ASSERT_EQ(ui->State(), EnumObjectState::Loading);  // woken on creation

    // Three calls but one event: Loading is already the state, the first Closing changes it, and
    // the second Closing repeats it.
    ui->SetState(EnumObjectState::Loading);
    ui->SetState(EnumObjectState::Closing);
    ui->SetState(EnumObjectState::Closing);

    const std::vector<std::pair<EnumObjectState, EnumObjectState>> expected = {
        {EnumObjectState::Closing, EnumObjectState::Loading}};
    EXPECT_EQ(seen, expected);
}

TEST_F(BaseUITest, AWindowGoesInitialLoadingClosingAndNeverUpdates) {
    engine::Node* node = eng().createNode("Window");
    // Kept inactive while the component is added, so the listener is in place before the window
    // wakes and the first two states are recorded.
    node->setActive(false);
    auto* ui = node->addComponent<CountingUI>();
    std::vector<EnumObjectState> seen;
    ui->StateChanged.add([&](BaseUI&, EnumObjectState now, EnumObjectState) { seen.push_back(now); });

    node->setActive(true);  // wakes: Initial, then Loading
    ui->SetUIWhenOpening({});
    eng().runFrames(5);
    EXPECT_EQ(ui->State(), EnumObjectState::Loading);
    // The window stays in Loading for its whole open life, and the update hook is not called in
    // that state.
    EXPECT_EQ(ui->updates, 0);

    // A weak handle shows when the node really goes: Release() changes the state at once, but the
    // node is checked for removal after one more frame.
    engine::Weak<engine::Node> handle = node;
    ui->Release();
    EXPECT_EQ(ui->State(), EnumObjectState::Closing);
    eng().step(kFrame);
    EXPECT_FALSE(handle);
    EXPECT_EQ(seen, (std::vector{EnumObjectState::Initial, EnumObjectState::Loading, EnumObjectState::Closing}));
}

TEST_F(BaseUITest, TheFirstFrameShowsTheBackdropButForTheSevenDayRewardAndTheChinaShop) {
    const struct {
        EnumUIType type;
        bool backdrop;
    } cases[] = {{EnumUIType::PlayUI, true}, {EnumUIType::SignReward7UI, false}, {EnumUIType::ChinaShopUI, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        data().bUiIsOpen = false;
        ASSERT_NE(open(c.type), nullptr);
        engine::Node* mask = windowOf(c.type)->findChild("mask");
        // Switched off by hand, so a backdrop found active afterwards must have been turned on by
        // the first frame.
        mask->setActive(false);
        eng().step(kFrame);
        EXPECT_EQ(mask->activeSelf(), c.backdrop);
    }
}

TEST_F(BaseUITest, CloseSoundFollowsTheKind) {
    RecordingSound& sound = installSound();
    const struct {
        EnumUIType type;
        std::vector<std::string> sounds;
    } cases[] = {
        {EnumUIType::PlayUI, {"ui_popup_start_level_disappear"}},
        {EnumUIType::ChinaShopUI, {}},
        {EnumUIType::GuideMinUI, {}},
        {EnumUIType::GuideMaxUI, {}},
        {EnumUIType::LoseUI, {"ui_Recover_swoop"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        data().bUiIsOpen = false;
        BaseUI* ui = open(c.type);
        ASSERT_NE(ui, nullptr);
        // Drops the sounds made while opening; what remains after CloseUI() belongs to the close
        // request itself.
        sound.played.clear();
        ui->CloseUI();
        EXPECT_EQ(sound.played, c.sounds);
        // Lets the close finish before the next kind is opened.
        eng().runFor(1);
    }
}

TEST_F(BaseUITest, ClosingAWindowPlaysItsCloseClipAndRemovesItAfterTheClip) {
    const struct {
        EnumUIType type;
        double clip;
    } cases[] = {{EnumUIType::PlayUI, 0.8}, {EnumUIType::LoseUI, 0.8}, {EnumUIType::WinUI, 0.8},
                 {EnumUIType::BuyLivesUI, 0.5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(c.type)));
        data().bUiIsOpen = false;
        BaseUI* ui = open(c.type);
        ASSERT_NE(ui, nullptr);
        ui->CloseUI();
        // Read before any frame runs, so the close clip must be chosen inside CloseUI().
        EXPECT_EQ(stateIntOfPanel(c.type), 2);
        // Only a window named with "Win" (or "Guide", "Read") drops its backdrop at once.
        engine::Node* mask = windowOf(c.type)->findChild("mask");
        EXPECT_EQ(mask->activeSelf(), c.type != EnumUIType::WinUI);
        eng().runFor(0.15);
        EXPECT_FALSE(mask->activeSelf());
        // Stops 0.05 s short of the clip's end. For PlayUI that is 0.15 + 0.6 = 0.75 s, still
        // open; the next 0.1 s leads to 0.85 s, past the 0.8 s clip. BuyLivesUI is checked at 0.45
        // s and 0.55 s.
        eng().runFor(c.clip - 0.05 - 0.15);
        EXPECT_TRUE(windows().IsOpen(c.type));
        EXPECT_TRUE(data().bUiIsOpen);
        eng().runFor(0.1);
        EXPECT_FALSE(windows().IsOpen(c.type));
        EXPECT_FALSE(data().bUiIsOpen);
    }
}

TEST_F(BaseUITest, ADoubleCloseKeepsTheWindowOpenFlag) {
    BaseUI* ui = open(EnumUIType::BuyLivesUI);
    ui->CloseUI(true);
    eng().runFor(0.6);
    EXPECT_FALSE(windows().IsOpen(EnumUIType::BuyLivesUI));
    // With the first argument true the window goes as usual, but the flag is left set for the
    // caller to deal with.
    EXPECT_TRUE(data().bUiIsOpen);
}

TEST_F(BaseUITest, CloseWithOpenOtherOpensTheNamedWindowAndTheLoseWindowALittleLater) {
    BaseUI* ui = open(EnumUIType::BuyLivesUI);
    windows().OtherOpenUI = EnumUIType::ShopUI;
    ui->CloseUI(false, true);
    // Just past the 0.5 s close clip, so the named window must open as soon as the close is done.
    eng().runFor(0.52);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::ShopUI));

    // Clears the table for the second half, or the windows already open would mix with the next
    // ones.
    windows().CloseUIAll();
    data().bUiIsOpen = false;
    ui = open(EnumUIType::BuyLivesUI);
    windows().OtherOpenUI = EnumUIType::LoseUI;
    ui->CloseUI(false, true);
    eng().runFor(0.52);
    // At 0.52 s the lose window is not there yet, and at 0.62 s it is: it waits about 0.1 s more
    // than other named windows.
    EXPECT_FALSE(windows().IsOpen(EnumUIType::LoseUI));
    eng().runFor(0.1);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::LoseUI));
}

TEST_F(BaseUITest, EveryCloseClearsThePendingGiftPurchaseFlags) {
    BaseUI* ui = open(EnumUIType::BuyLivesUI);
    data().bBuyLi1 = data().bBuyLi2 = true;
    ui->CloseUI();
    // No frame has run since the call, so the flags are cleared on the request and not when the
    // window leaves.
    EXPECT_FALSE(data().bBuyLi1);
    EXPECT_FALSE(data().bBuyLi2);
}

class CountingGuide : public GameGuide {
public:
    int steps = 0;
    // Replaces the real step, so the tutorial does not move on and open things of its own.
    void nextGuide() override { ++steps; }
};

TEST_F(BaseUITest, ClosingTheBigTutorialWindowAdvancesTheTutorialOnce) {
    auto* guide = eng().createNode("Guide")->addComponent<CountingGuide>();
    GameGuide::Instance = guide;
    data().bopenMaxGuide = true;
    open(EnumUIType::GuideMaxUI)->CloseUI();
    EXPECT_EQ(guide->steps, 1);
    EXPECT_FALSE(data().bopenMaxGuide);
    eng().runFor(1);

    data().bUiIsOpen = false;
    open(EnumUIType::GuideMinUI)->CloseUI();
    // Still 1: the small tutorial window closes without advancing the tutorial.
    EXPECT_EQ(guide->steps, 1);
}

TEST_F(BaseUITest, ChinaShopClosesAtOnceAndReopensPlayWhenAutoPlaying) {
    data().bAutoPlayGame = true;
    data().bopenBuySkillUI1 = true;
    data().bBuyLiveSale = true;
    data().EBuyLiveSale = EnumUIType::BuyLivesUI;

    open(EnumUIType::ChinaShopUI)->CloseUI();

    // Checked with no frame in between, since the shop closes without waiting for a clip.
    // Auto-play comes before the other two hand-overs: their flags stay set, and neither the
    // booster panel nor the lives window opens.
    EXPECT_FALSE(windows().IsOpen(EnumUIType::ChinaShopUI));
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
    EXPECT_FALSE(windows().IsOpen(EnumUIType::BuyLivesUI));
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_TRUE(data().bopenBuySkillUI1);
    EXPECT_TRUE(data().bBuyLiveSale);
}

TEST_F(BaseUITest, ChinaShopCloseOpensTheBoosterPanelAndTheLivesSale) {
    data().bopenBuySkillUI1 = true;
    data().bBuyLiveSale = true;
    data().EBuyLiveSale = EnumUIType::BuyLivesUI;

    open(EnumUIType::ChinaShopUI)->CloseUI();

    // Without auto-play both hand-overs happen in the same close, one as a panel and one as a
    // window. Their flags are used up, so a later close does not repeat them.
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::BuySkillUI);
    EXPECT_TRUE(windows().IsOpen(EnumUIType::BuyLivesUI));
    EXPECT_FALSE(data().bopenBuySkillUI1);
    EXPECT_FALSE(data().bBuyLiveSale);
    EXPECT_EQ(data().EBuyLiveSale, EnumUIType::None);
}

TEST_F(BaseUITest, SevenDayRewardClosesAtOnceAndOpensPlayWhenAsked) {
    data().Openplay1 = true;
    open(EnumUIType::SignReward7UI)->CloseUI();
    EXPECT_FALSE(windows().IsOpen(EnumUIType::SignReward7UI));
    EXPECT_TRUE(windows().IsOpen(EnumUIType::PlayUI));
    EXPECT_FALSE(data().Openplay1);
}

TEST_F(BaseUITest, TheSevenDayTapGuardClearsOneSecondAfterTheCloseEvenAcrossAScene) {
    // An empty scene is enough, because the load is there to remove what belongs to the old scene.
    eng().registerScene("Map", [](engine::Engine&) {});
    for (EnumUIType type : {EnumUIType::SignReward7UI, EnumUIType::ChinaShopUI}) {
        SCOPED_TRACE(std::string(UIPathDefines::Name(type)));
        data().bUiIsOpen = false;
        data().bOpenReward7 = true;
        // The load is asked for right after the close. A timer that lived on the window would be
        // lost with it, and the guard would stay set.
        open(type)->CloseUI();
        // The window is gone at the end of this frame; the guard outlives it.
        eng().loadScene("Map");
        // Brackets the one second: still set at 0.9 s, cleared by 1.1 s.
        eng().runFor(0.9);
        EXPECT_TRUE(data().bOpenReward7);
        eng().runFor(0.2);
        EXPECT_FALSE(data().bOpenReward7);
        windows().CloseUIAll();
    }
}

}  // namespace
