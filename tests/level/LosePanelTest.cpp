// The fail road on the manual clock: the banner's second, the fail panel's
// records, stars and buttons, the way back to the map, and the older fail
// banner and fail window.
#include <gtest/gtest.h>

#include <string>

#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "level/LosePanel.h"
#include "level/LoseUI.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "level/TipFailPanel.h"
#include "level/TipFailUI.h"
#include "presentation/windows/UIManager.h"
#include "tests/level/LevelPlayFixture.h"

namespace leveltest {
namespace {

// Drives levels to a loss on a stepped clock and checks what each stage shows, stores and opens
// next. loseLevel uses up the shots, closes the offer and returns with the fail banner up;
// failPanel then waits for the banner to give way to the fail panel, so the two run in that order.
// A score, star count or boss flag meant for the panel is set between them, because the panel
// takes its contents as it opens. The tests of the older banner and fail window skip this road and
// open them through UIManager.
class SadFlow : public PassLevel {
public:
    std::vector<std::string> poses;
    // Keeps the name and does not call PassLevel's own version, so no character animation is
    // switched while this flow stands in.
    void SwitchoverElfAni(const std::string& name, bool /*loop*/) override { poses.emplace_back(name); }
};

class FailRoadTest : public LevelPlayTest {
protected:
    // Plays `id` shot empty, refuses the offer, and waits for the banner.
    void loseLevel(int id = kLevel) {
        playLevel(id);
        shootLast();
        // The offer comes up some time after the last shot, hence the wait of up to ten seconds.
        // The ASSERT stops the helper before the panel is dereferenced below, but it returns from
        // this helper only, not from the calling test.
        ASSERT_TRUE(eng().runUntil([] { return bool(NowBuyBubbleUIPanel::panel); }, 10.0, kFrame));
        step(2);
        // Closing unbought with no shots left is what brings up the banner, here within a second.
        NowBuyBubbleUIPanel::panel->OnCloseButton();
        ASSERT_TRUE(eng().runUntil([] { return bool(TipFailPanel::panel); }, 1.0, kFrame));
    }
    // The banner's second: then the fail panel is up and bound.
    LosePanel& failPanel() {
        // Two seconds leave room for the banner's one. It is an EXPECT because ASSERT needs a
        // function returning void and this one returns a reference.
        EXPECT_TRUE(eng().runUntil([] { return bool(LosePanel::panel); }, 2.0, kFrame));
        step(2);
        return *LosePanel::panel.get();
    }
};

TEST_F(FailRoadTest, TheBannerStandsOneSecondThenTheFailPanelOpens) {
    loseLevel();
    auto* flow = eng().find("GameLevel")->addComponent<SadFlow>();
    // The flow is swapped only after the loss: the level itself ran with its own PassLevel, and
    // the banner's second runs with this one.
    PassLevel::action = flow;
    EXPECT_EQ(top(), UIPanelType::TipFail);
    EXPECT_EQ(textAt(&TipFailPanel::panel->node(), "bg/Center/TipFailUITitle"), "Out of bubbles");
    // loseLevel returns as soon as the banner exists, so its second starts about here: at 0.9 s
    // the banner still stands, and at 0.9 + 0.4 = 1.3 s the fail panel has replaced it.
    run(0.9);
    EXPECT_EQ(top(), UIPanelType::TipFail);
    EXPECT_FALSE(LosePanel::panel);
    run(0.4);
    EXPECT_EQ(top(), UIPanelType::Lose);
}

TEST_F(FailRoadTest, TheFailPanelRecordsTheLossOnce) {
    // With no earlier failure on record this loss starts a new streak, which makes the expected
    // count exactly 1.
    level().iLastFailureLevelID = 0;
    level().iFailure = 0;
    // Starts above zero so that the 0 expected below proves a reset by the loss.
    UserManager::Instance().iPassLevelCount = 3;
    loseLevel();
    level().iNowScore = 1234;
    LosePanel& lose = failPanel();
    EXPECT_TRUE(level().bLoseGame);
    EXPECT_TRUE(PassLevel::action->bOver);
    EXPECT_EQ(level().iFailure, 1);
    EXPECT_EQ(level().iLastFailureLevelID, kLevel);
    EXPECT_EQ(UserManager::Instance().iPassLevelCount, 0);
    EXPECT_EQ(data().GetUserDataI("UserLevelGamelose" + std::to_string(kLevel)), 1);
    // Counting the plays, not just looking for one, makes a loss sound played twice fail the test
    // too.
    int lose_sounds = 0;
    for (const std::string& s : sound_->played) lose_sounds += s == "ui_lose";
    EXPECT_EQ(lose_sounds, 1);
    EXPECT_EQ(lose.detail.LoseUILevelTitle_Text->text(), "Level " + std::to_string(kLevel));
    EXPECT_EQ(lose.detail.LoseUILevelFailedText_Text->text(), "Level failed");
    EXPECT_EQ(lose.detail.LoseLevelText_Text->text(), "Score");
}

TEST_F(FailRoadTest, TheFailureStreakCountsTheSameLevelAndRestartsOnAnother) {
    // 0 matches neither level played here, so the first loss counts as a new streak. The counter
    // then goes 1, 2 for the same level and back to 1 when level 1 is lost.
    level().iLastFailureLevelID = 0;
    loseLevel(kLevel);
    failPanel();
    EXPECT_EQ(level().iFailure, 1);
    loseLevel(kLevel);
    failPanel();
    EXPECT_EQ(level().iFailure, 2);
    loseLevel(1);
    failPanel();
    EXPECT_EQ(level().iFailure, 1);
    EXPECT_EQ(level().iLastFailureLevelID, 1);
}

TEST_F(FailRoadTest, TheStarsShowWhatTheScoreReached) {
    // Each star image is on when the count reaches its number: a count of 2 shows star1 and star2
    // and leaves star3 off. The third star's background stays on at every count.
    for (int stars = 0; stars <= 3; ++stars) {
        SCOPED_TRACE(stars);
        loseLevel();
        level().iNowStar = stars;
        LosePanel& lose = failPanel();
        EXPECT_EQ(lose.detail.star1_Image->node().activeSelf(), stars >= 1);
        EXPECT_EQ(lose.detail.star2_Image->node().activeSelf(), stars >= 2);
        EXPECT_EQ(lose.detail.star3_Image->node().activeSelf(), stars >= 3);
        EXPECT_TRUE(lose.detail.starbg3_Image->node().activeSelf());
    }
}

TEST_F(FailRoadTest, RestartPopsInAfterASecondAndReopensTheLevelOnTheMap) {
    loseLevel();
    LosePanel& lose = failPanel();
    engine::Node* restart = &lose.detail.RestartBtn_Image->node();
    EXPECT_FALSE(restart->activeSelf());
    // Timed from the panel's opening: hidden at 0.9 s, shown at 1.1 s, and by 1.5 s the pop-in has
    // settled to about full size.
    run(0.9);
    EXPECT_FALSE(restart->activeSelf());
    run(0.2);
    EXPECT_TRUE(restart->activeSelf());
    run(0.4);
    EXPECT_NEAR(restart->localScale().x, 1.0f, 0.05f);  // at rest, breathing
    level().bRstart = false;
    // Preset to another scene so that the later change to MapScene can only come from the press.
    data().ChangeSceneType = EnumSceneType::GameScene;
    lose.OnRestartBtn();
    lose.OnRestartBtn();  // a double tap leaves once
    // A Close after Restart must not undo it: bRstart stays set, and the map still reopens the
    // level.
    lose.OnCloseButton();
    EXPECT_TRUE(level().bRstart);
    // The press sets bRstart at once, but the scene change follows only after a short delay, so
    // the old value is still there now and gone 0.3 s later.
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::GameScene);
    run(0.3);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
}

TEST_F(FailRoadTest, CloseLeavesAtOnceWithoutReopeningTheLevel) {
    loseLevel();
    LosePanel& lose = failPanel();
    // Starts as false and must still be false at the end: that flag is the difference between
    // Close and Restart, as both lead to the map.
    level().bRstart = false;
    lose.OnCloseButton();  // within the first second
    lose.OnCloseButton();
    run(0.3);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
    EXPECT_FALSE(level().bRstart);
}

TEST_F(FailRoadTest, TheBossLevelHasItsOwnTitle) {
    loseLevel();
    level().bBossHuang = true;
    LosePanel& lose = failPanel();
    EXPECT_EQ(lose.detail.LoseUILevelTitle_Text->text(), "Locust level");
    // The language changes while the panel is up, so InitUI has to run again for the title to be
    // looked up anew.
    BaseUIAnimation::Language = "Simplified_Chinese";
    lose.InitUI();
    EXPECT_EQ(lose.detail.LoseUILevelTitle_Text->text(), "蝗虫关卡");
    level().bBossHuang = false;
}

TEST_F(FailRoadTest, TheOlderBannerLeadsAChallengeToItsLoseWindowAndAMapLevelToTheFailPanel) {
    // The level id picks the road: 10001 is a challenge and leads to DareLoseUI, while kLevel is a
    // map level and leads to the Lose panel.
    for (const auto& [id, toDare] : {std::pair{10001, true}, std::pair{kLevel, false}}) {
        SCOPED_TRACE(id);
        playLevel(id);
        // Cleared before the banner opens, so a value found there later was set by this round.
        UIManager::Instance().OtherOpenUI = EnumUIType::None;
        UIManager::Instance().OpenUI(EnumUIType::TipFailUI);
        step(3);
        ASSERT_TRUE(TipFailUI::action);
        EXPECT_EQ(textAt(&TipFailUI::action->node(), "Panel/TipFailUITitle"), "Out of bubbles");
        run(1.1);
        // The challenge's window is first only requested through OtherOpenUI. That is why the
        // request is read at 1.1 s and the open window not before 1.7 s.
        EXPECT_EQ(UIManager::Instance().OtherOpenUI, toDare ? EnumUIType::DareLoseUI : EnumUIType::None);
        EXPECT_EQ(top(), toDare ? UIPanelType::NONE : UIPanelType::Lose);
        run(0.6);
        EXPECT_EQ(UIManager::Instance().IsOpen(EnumUIType::DareLoseUI), toDare);
        // Leaves no window or pending request behind for the round with the other id.
        UIManager::Instance().CloseUIAll();
        UIManager::Instance().OtherOpenUI = EnumUIType::None;
    }
}

TEST_F(FailRoadTest, TheOlderFailWindowRestartsAtOnceAndClosesAfterThePress) {
    for (bool restart : {true, false}) {
        SCOPED_TRACE(restart ? "Restart" : "Close");
        // Without this the second round would lose the same level again and iFailure would be 2,
        // not 1.
        level().iLastFailureLevelID = 0;
        playLevel();
        level().iNowStar = 2;
        level().bBossHuang = !restart;  // the boss level's title comes from its own key
        UIManager::Instance().OpenUI(EnumUIType::LoseUI);
        step(3);
        LoseUI* window = LoseUI::action.get();
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(level().bLoseGame);
        EXPECT_EQ(level().iFailure, 1);
        const std::string title = restart ? "Level " + std::to_string(kLevel) : std::string("Locust level");
        EXPECT_EQ(textAt(&window->node(), "Panel/LoseUILevelTitle"), title);
        level().bBossHuang = false;
        EXPECT_TRUE(window->node().find("Panel/ScoreChinaObj")->activeSelf());
        EXPECT_FALSE(window->node().find("Panel/StarObj_Father")->activeSelf());
        EXPECT_FALSE(window->node().find("Panel/FaceBookObj")->activeSelf());
        EXPECT_FALSE(window->node().find("Panel/HaopingObj")->activeSelf());
        // Follows from iNowStar = 2 above: the second star is on and the third is off.
        EXPECT_TRUE(window->node().find("Panel/StarPanel/star2")->activeSelf());
        EXPECT_FALSE(window->node().find("Panel/StarPanel/star3")->activeSelf());
        level().bRstart = false;
        data().ChangeSceneType = EnumSceneType::GameScene;
        if (restart) {
            run(1.5);
            window->node().find("Panel/RestartBtn")->getComponent<engine::ui::Button>()->onClick.invoke();
            // Read with no step in between, since this window's Restart changes the scene inside
            // the press. Its Close, in the other branch, still shows GameScene one step later and
            // MapScene only after another 0.05 s.
            EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
            EXPECT_TRUE(level().bRstart);
        } else {
            window->node().find("Panel/CloseBtn")->getComponent<engine::ui::Button>()->onClick.invoke();
            step();
            EXPECT_EQ(data().ChangeSceneType, EnumSceneType::GameScene);
            run(0.05);
            EXPECT_EQ(data().ChangeSceneType, EnumSceneType::MapScene);
            EXPECT_FALSE(level().bRstart);
        }
        step(3);
    }
}

TEST_F(FailRoadTest, TheOlderFailWindowMovesIntoTheLevelCamerasSpaceAfterASecond) {
    playLevel();
    ASSERT_TRUE(GameUI::action);
    engine::Camera* levelCamera = GameUI::action->mainCameraS.get();
    ASSERT_NE(levelCamera, nullptr) << "the display knows the level's camera";
    // mainCameraS is the camera component and mainCamera the node that carries it; both must name
    // the same object, as the canvas is later given the node.
    EXPECT_EQ(&levelCamera->node(), GameUI::action->mainCamera.get());
    UIManager::Instance().OpenUI(EnumUIType::LoseUI);
    step(3);
    ASSERT_TRUE(LoseUI::action);
    auto* canvas = LoseUI::action->node().getComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->mode, engine::ui::Canvas::Mode::Screen);
    // The window starts in Screen mode and is still there after 0.9 s; 0.2 s more takes it past
    // the second, when it switches to Camera mode with the level's camera.
    run(0.9);
    EXPECT_EQ(canvas->mode, engine::ui::Canvas::Mode::Screen);
    run(0.2);
    EXPECT_EQ(canvas->mode, engine::ui::Canvas::Mode::Camera);
    EXPECT_EQ(canvas->worldCamera.get(), &levelCamera->node());
    EXPECT_TRUE(canvas->drawsInCameraSpace());
    UIManager::Instance().CloseUIAll();
    step(3);
}

TEST_F(FailRoadTest, ALostLevelGoesThroughTheOfferBannerAndPanelToTheMapAskingForItsStartPanel) {
    SceneManager::Instance().InitSceneInfo();
    level().iLastFailureLevelID = 0;
    loseLevel();
    EXPECT_EQ(top(), UIPanelType::TipFail);
    LosePanel& lose = failPanel();
    // Comparing the whole list also catches a second LevelFail or any other event logged on the
    // way.
    EXPECT_EQ(analyticsEvents(), std::vector<std::string>{"LevelFail"});
    // Waits until the Restart button has popped in, which takes about a second.
    run(1.1);
    // A precondition: without a loaded interstitial the press could not show the one counted
    // below.
    ASSERT_TRUE(AdvertFront::IsInterstitialReady());
    lose.OnRestartBtn();
    EXPECT_EQ(shows("interstitial"), 1);
    // LevelStart is logged by the press itself, before the map has loaded.
    EXPECT_EQ(analyticsEvents(), (std::vector<std::string>{"LevelFail", "LevelStart"}));
    // The map loads while the advert still shows: the panel does not wait for it.
    ASSERT_TRUE(eng().runUntil([this] { return eng().activeSceneName() == "MapScene"; }, 0.9, kFrame));
    EXPECT_TRUE(level().bRstart) << "the map reopens this level's start panel";
    // The map can only reopen the right start panel if the lost level is still the selected one
    // when it loads.
    EXPECT_EQ(level().iNowSelectLevelIndex, kLevel);
    EXPECT_TRUE(level().bLoseGame);
    EXPECT_EQ(panels().GetPanelCount(), 0);
}

}  // namespace
}  // namespace leveltest
