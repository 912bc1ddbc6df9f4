// The title: its background load, held until the start-up has finished and the
// title has stood 5 s, the hand-over event, the Play button's gate, and the
// agreement panel of a player who has not agreed yet.
#include <string>
#include <vector>

#include "core/DataManager.h"
#include "app/GameSetup.h"
#include "core/InitGame.h"
#include "core/LoginScene.h"
#include "core/TestScript.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/StartTipPanel.h"
#include "presentation/panels/UI.h"
#include "services/GamePush.h"
#include "tests/support/GameFixture.h"

namespace {

class LoginSceneTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitGame::bStartFlag = false;
        BaseUIAnimation::ResetStatics();
        eng().events().listen(LoginScene::kLoadingSceneOver, [this] { ++handOvers; });
        // A player who agreed to the terms on an earlier run; the agreement tests start without.
        TestScript::Instance().SetInt(StartTipPanel::kAgreeKey, 1);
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
    void SetUp() override {
        LoginSceneTest::SetUp();
        TestScript::Instance().SetInt(StartTipPanel::kAgreeKey, 0);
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

TEST_F(LoginSceneAgreementTest, FirstRunAsksOnceTheStartUpHasFinished) {
    InstallGame(eng());
    eng().runFrames(1);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0) << "its texts need the tables, loaded by the start-up";
    eng().runFor(0.5);
    ASSERT_TRUE(InitGame::bStartFlag);
    EXPECT_EQ(UI::Instance().GetTopPanelType(), UIPanelType::StartTipPanel);
    ASSERT_TRUE(StartTipPanel::panel);
    EXPECT_EQ(StartTipPanel::panel->detail.okbtn_Text->text(), BaseUIAnimation::action->GetLanguage("gameinfo3"));
}

TEST_F(LoginSceneAgreementTest, HandOverWaitsForTheAgreementThenGoesOn) {
    InstallGame(eng());
    eng().runFor(12.0);
    EXPECT_EQ(eng().activeSceneName(), "InitGame");
    EXPECT_EQ(handOvers, 0);
    agree();
    EXPECT_EQ(agreed(), 1);
    EXPECT_FALSE(UI::Instance().IsOpen(UIPanelType::StartTipPanel));
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
    EXPECT_EQ(handOvers, 1);
}

TEST_F(LoginSceneAgreementTest, PlayUnderTheOpenPanelDoesNothing) {
    InstallGame(eng());
    eng().runFor(1.0);
    ASSERT_TRUE(InitGame::bStartFlag);
    tap(LoginScene::action->StartBtn.get());
    eng().runFor(0.5);
    EXPECT_EQ(eng().activeSceneName(), "InitGame") << "the panel's mask takes the touch";
    EXPECT_EQ(data().GetUserDataI("DB_InitFistLoginAd1"), 0);
}

TEST_F(LoginSceneAgreementTest, AgreeingEarlyLeavesOneDotsCycleRunning) {
    InstallGame(eng());
    eng().runFor(0.6);
    agree();  // the panel's exit runs the title's second start step again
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

TEST_F(LoginSceneAgreementTest, AnAgreementOfAnEarlierRunIsNotAskedAgain) {
    TestScript::Instance().SetInt(StartTipPanel::kAgreeKey, 1);
    InstallGame(eng());
    eng().runFor(1.0);
    EXPECT_EQ(UI::Instance().GetPanelCount(), 0);
    eng().runFor(6.5);
    EXPECT_EQ(eng().activeSceneName(), "GameScene");
}

}  // namespace
