// The title: its background load, held until the start-up has finished and the
// title has stood 5 s, the hand-over event, and the Play button's gate.
#include "core/DataManager.h"
#include "core/GameSetup.h"
#include "core/InitGame.h"
#include "core/LoginScene.h"
#include "presentation/BaseUIAnimation.h"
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
    }
    DataManager& data() { return DataManager::Instance(); }
    int handOvers = 0;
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

}  // namespace
