// The title: its background load, held until the start-up has finished and the
// title has stood 5 s, the hand-over event, the Play button's gate, the
// agreement panel that nothing opens, and a first and a second run on a data
// folder of their own.
#include <string>
#include <vector>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/LoginScene.h"
#include "core/TestScript.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/StartTipPanel.h"
#include "presentation/panels/UI.h"
#include "core/platform/GamePush.h"
#include "tests/support/GameFixture.h"

namespace {

class LoginSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
        eng().events().listen(LoginScene::kLoadingSceneOver, [this] { ++handOvers; });
    }
    DataManager& data() { return DataManager::Instance(); }
    int agreed() { return TestScript::Instance().GetInt(StartTipPanel::kAgreeKey); }
    // A touch on a widget of the screen, down and up a frame apart.
    void tap(engine::Node* node) {
        ASSERT_NE(node, nullptr);
        auto& ui = engine::ui::UiSystem::of(eng());
        ui.updateLayout();
        const auto at = ui.screenPointOf(*node);
        ASSERT_TRUE(at.has_value()) << node->path();
        engine::InputSystem::of(eng()).pointerDown(*at);
        eng().runFrames(1);
        engine::InputSystem::of(eng()).pointerUp(*at);
        eng().runFrames(1);
    }
    engine::Node* agreementWidget(const char* path) {
        StartTipPanel* panel = StartTipPanel::panel.get();
        return panel ? panel->node().find(path) : nullptr;
    }
    int handOvers = 0;
};

class LoginSceneAgreementTest : public LoginSceneTest {
protected:
    // The agreement panel, opened over the title the only way there is: the panel manager.
    void openAgreement() {
        UI::Instance().OpenPanel(UIPanelType::StartTipPanel);
        eng().runFor(0.4);
        ASSERT_TRUE(StartTipPanel::panel);
    }
    void agree() {
        tap(agreementWidget("bg/S_btn001"));
        tap(agreementWidget("bg/S_btn002"));
        tap(agreementWidget("bg/okokbtn"));
        eng().runFor(0.5);
    }
};

TEST_F(LoginSceneTest, FirstRunHandsOverToTheGameSceneFiveSecondsAfterTheBarIsFull) {
    InstallGame(eng());
    eng().runFrames(2);
    EXPECT_EQ(data().GetUserDataI("DB_FirstLoginGame"), 1);
    EXPECT_EQ(data().ChangeSceneType, EnumSceneType::GameScene);
    // The bar counts one step a frame up to 100 (under two seconds), then the title stands 5 s.
    eng().runFor(2.0);
    ASSERT_TRUE(LoginScene::action);
    EXPECT_EQ(LoginScene::action->loadingNum->text(), "100%");
    EXPECT_FLOAT_EQ(LoginScene::action->loadingimg->fillAmount(), 1.0f);
    EXPECT_EQ(eng().activeSceneName(), "InitGame");
    eng().runFor(4.5);
    EXPECT_EQ(eng().activeSceneName(), "InitGame");
    EXPECT_EQ(handOvers, 0);
    eng().runFor(1.0);
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
    EXPECT_EQ(handOvers, 1);
    eng().runFor(6.0);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(LoginSceneTest, ReturningPlayerGoesToTheMap) {
    data().SaveUserDate("DB_FirstLoginGame", 1);
    InstallGame(eng());
    eng().runFor(7.0);
    EXPECT_EQ(eng().activeSceneName(), "MapScene");
    EXPECT_EQ(data().GetUserDataI("DB_FirstLoginMap"), 1);
    EXPECT_EQ(handOvers, 1);
}

TEST_F(LoginSceneTest, HandOverWaitsForTheStartUp) {
    InstallGame(eng());
    eng().runFrames(1);
    eng().destroy(&GamePush::action->node());
    eng().runFor(8.0);
    EXPECT_FALSE(InitGame::bStartFlag);
    EXPECT_EQ(eng().activeSceneName(), "InitGame");
    eng().runFor(3.0);
    EXPECT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
    EXPECT_EQ(handOvers, 1);
}

TEST_F(LoginSceneTest, PlayActsOnlyOnceTheStartUpHasFinished) {
    InstallGame(eng());
    eng().runFrames(1);
    eng().destroy(&GamePush::action->node());
    eng().runFrames(2);
    LoginScene::action->PlayGame();
    eng().runFor(0.5);
    EXPECT_EQ(eng().activeSceneName(), "InitGame");
    EXPECT_EQ(data().GetUserDataI("DB_InitFistLoginAd1"), 0);
    eng().runFor(10.0);  // the poll gives up; the hand-over is due at once
    ASSERT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
}

TEST_F(LoginSceneTest, PlayOnAFirstRunLeadsToTheMap) {
    InstallGame(eng());
    eng().runFor(1.0);
    ASSERT_TRUE(InitGame::bStartFlag);
    LoginScene::action->PlayGame();
    eng().runFor(0.2);
    EXPECT_EQ(eng().activeSceneName(), "MapScene");
    EXPECT_EQ(data().GetUserDataI("DB_InitFistLoginAd1"), 1);
    EXPECT_EQ(handOvers, 0);
}

TEST_F(LoginSceneAgreementTest, NothingOpensThePanelAndNothingWaitsForIt) {
    InstallGame(eng());
    eng().runFor(1.0);
    ASSERT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    EXPECT_FALSE(StartTipPanel::panel);
    // Opened and left unanswered, it does not hold the hand-over back.
    openAgreement();
    eng().runFor(6.5);
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
    EXPECT_EQ(handOvers, 1);
    EXPECT_EQ(agreed(), 0);
}

TEST_F(LoginSceneAgreementTest, PlayUnderTheOpenPanelDoesNothing) {
    InstallGame(eng());
    eng().runFor(1.0);
    ASSERT_TRUE(InitGame::bStartFlag);
    openAgreement();
    tap(LoginScene::action->StartBtn.get());
    eng().runFor(0.5);
    EXPECT_EQ(eng().activeSceneName(), "InitGame") << "the panel's mask takes the touch";
    EXPECT_EQ(data().GetUserDataI("DB_InitFistLoginAd1"), 0);
}

TEST_F(LoginSceneAgreementTest, AgreeingStoresTheKeyAndLeavesOneDotsCycleRunning) {
    InstallGame(eng());
    eng().runFor(0.6);
    openAgreement();
    agree();  // the panel's exit runs the title's second start step again
    EXPECT_EQ(agreed(), 1);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::StartTipPanel));
    ASSERT_EQ(eng().activeSceneName(), "InitGame");
    std::vector<std::string> seen;
    for (int i = 0; i < 12; ++i) {
        eng().runFor(0.125);
        seen.push_back(LoginScene::action->loadingText->text());
    }
    int changes = 0;
    for (std::size_t i = 1; i < seen.size(); ++i) changes += seen[i] != seen[i - 1];
    EXPECT_EQ(changes, 3) << "one step every 0.5 s over 1.5 s";
}

// A first run on a fresh data folder, untouched: level 1 within 8 s of game
// time. The next run on the same folder goes to the map.
class LoginSceneDataFolderTest : public LoginSceneTest {
protected:
    void SetUp() override {
        dataDir_ = folder.path();
        LoginSceneTest::SetUp();
    }
    void restartGame() {
        restart();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
    }
    testsupport::TempDir folder;
};

TEST_F(LoginSceneDataFolderTest, FirstRunPlaysLevelOneAndTheNextRunOpensTheMap) {
    InstallGame(eng());
    ASSERT_TRUE(eng().runUntil([&] { return BubbleSpawner::Instance.get() != nullptr; }, 8.0));
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 1);
    EXPECT_GT(BubbleSpawner::Instance->board().bubbleCount(), 0) << "level 1's board is laid out";
    EXPECT_LE(eng().time(), 8.0);

    restartGame();
    InstallGame(eng());
    ASSERT_TRUE(eng().runUntil([&] { return eng().activeSceneName() == "MapScene"; }, 8.0));
    EXPECT_EQ(data().GetUserDataI("DB_FirstLoginMap"), 1);
}

}  // namespace
