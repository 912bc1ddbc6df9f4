// Scene changes: the registry, the road through the loading scene, the overlay,
// the return to the map from a flower boss level, and restarts.
#include "core/DataManager.h"
#include "core/GameSetup.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/LoadingSceneUI.h"
#include "core/LoadingTextManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "engine/Log.h"
#include "tests/support/GameFixture.h"

namespace {

class SceneManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        InitGame::bStartFlag = false;
        InstallGame(eng());
        // The title picks its next scene on its first frame; the changes under test come after.
        eng().runFrames(2);
        SceneManager::Instance().InitSceneInfo();
    }
    // Records every scene the engine loads from now on.
    std::vector<std::string> changeAndSettle(EnumSceneType kind, GameSceneType type = GameSceneType::normal) {
        std::vector<std::string> seen;
        const std::uint64_t before = eng().sceneLoadCount();
        SceneManager::Instance().ChangeScene(kind, type);
        for (int i = 0; i < 6; ++i) {
            eng().runFrames(1);
            if (seen.empty() || seen.back() != eng().activeSceneName()) seen.push_back(eng().activeSceneName());
        }
        loads = eng().sceneLoadCount() - before;
        return seen;
    }
    std::uint64_t loads = 0;
};

TEST_F(SceneManagerTest, GameSceneChangePassesThroughTheLoadingScene) {
    ASSERT_TRUE(LoadingSceneUI::action);
    const auto seen = changeAndSettle(EnumSceneType::GameScene, GameSceneType::fuben);
    EXPECT_EQ(seen, (std::vector<std::string>{"LoadingScene", "GameScene"}));
    EXPECT_EQ(loads, 2u);
    EXPECT_EQ(InitGame::Action->gameSceneType, GameSceneType::fuben);
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::GameScene);
    EXPECT_FALSE(DataManager::Instance().bPayState);
    // Shown by the change, hidden again by the loading scene.
    ASSERT_TRUE(LoadingSceneUI::action->LoginObj);
    EXPECT_FALSE(LoadingSceneUI::action->LoginObj->activeSelf());
}

TEST_F(SceneManagerTest, ChangeShowsTheOverlayUntilTheLoadingSceneStarts) {
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    EXPECT_TRUE(LoadingSceneUI::action->LoginObj->activeSelf());
    EXPECT_EQ(LoadingSceneUI::action->percentText->text(), "0%");
}

TEST_F(SceneManagerTest, ReturnFromAFlowerBossLevelSetsTheLevelAndFallsBackToTheMap) {
    struct Case {
        int passed;
        int expectedLevel;
    };
    for (const Case c : {Case{42, 42}, Case{0, 1}}) {
        LevelManager::Instance().iNowSelectLevelIndex = 80003;
        UserManager::Instance().iNowPassLevelID = c.passed;
        DataManager::Instance().ChangeSceneType = EnumSceneType::GameScene;
        engine::LogRecorder log;
        const auto seen = changeAndSettle(EnumSceneType::MapScene);
        EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, c.expectedLevel);
        EXPECT_TRUE(log.contains("回到地图 强制GC！"));
        // The flower scene has no registered scene: the change ends on the map.
        EXPECT_TRUE(log.contains(engine::LogKind::Error, "no scene for kind 6"));
        EXPECT_EQ(seen.back(), "MapScene");
        EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::MapScene);
    }
}

TEST_F(SceneManagerTest, OrdinaryReturnToTheMapKeepsTheLevel) {
    LevelManager::Instance().iNowSelectLevelIndex = 17;
    DataManager::Instance().ChangeSceneType = EnumSceneType::GameScene;
    const auto seen = changeAndSettle(EnumSceneType::MapScene);
    EXPECT_EQ(seen.back(), "MapScene");
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 17);
}

TEST_F(SceneManagerTest, RegistryKeepsTheFirstEntry) {
    SceneManager& scenes = SceneManager::Instance();
    scenes.InitSceneInfo();
    scenes.RegisterScene(EnumSceneType::MapScene, "OtherMap");
    EXPECT_EQ(scenes.GetSceneName(EnumSceneType::MapScene), "MapScene");
    EXPECT_EQ(scenes.dicSceneInfos.size(), 5u);
    EXPECT_FALSE(scenes.GetSceneName(EnumSceneType::HuaScene));
    EXPECT_FALSE(scenes.GetSceneName(EnumSceneType::LevelEditor));
}

TEST_F(SceneManagerTest, RestartLeavesOneCopyOfEachPersistentObject) {
    InitGame* first = InitGame::Action.get();
    LoadingSceneUI* overlay = LoadingSceneUI::action.get();
    PayManager* wallet = PayManager::action.get();
    const auto seen = changeAndSettle(EnumSceneType::InitGame);
    EXPECT_EQ(seen, (std::vector<std::string>{"LoadingScene", "InitGame"}));
    EXPECT_EQ(InitGame::Action.get(), first);
    EXPECT_EQ(LoadingSceneUI::action.get(), overlay);
    EXPECT_EQ(PayManager::action.get(), wallet);
    std::vector<engine::Node*> roots;
    eng().collectRoots(roots);
    int initGames = 0, overlays = 0;
    for (engine::Node* root : roots) {
        initGames += root->getComponentInChildren<InitGame>(true) != nullptr;
        overlays += root->getComponentInChildren<LoadingSceneUI>(true) != nullptr;
    }
    EXPECT_EQ(initGames, 1);
    EXPECT_EQ(overlays, 1);
}

TEST_F(SceneManagerTest, ChangeBeforeTheRegistryGoesToTheMap) {
    SceneManager::Instance().dicSceneInfos.clear();
    engine::LogRecorder log;
    const auto seen = changeAndSettle(EnumSceneType::GameScene);
    EXPECT_EQ(seen.back(), "MapScene");
    EXPECT_TRUE(log.contains(engine::LogKind::Error, "going to the map"));
}

TEST_F(SceneManagerTest, LoadingDotsCycleEveryHalfSecond) {
    auto* dots = LoadingSceneUI::action->node().find("LoginObj/loadingText")->getComponent<LoadingTextManager>();
    ASSERT_NE(dots, nullptr);
    LoadingSceneUI::action->ShowLoadingSceneUI();
    eng().runFrames(1);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        shown.push_back(dots->loadingText->text());
        eng().runFor(0.5);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    dots->isLoadingEnd = true;
    eng().runFor(0.5);
    const std::string stopped = dots->loadingText->text();
    eng().runFor(1.5);
    EXPECT_EQ(dots->loadingText->text(), stopped);
}

}  // namespace
