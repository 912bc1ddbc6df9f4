// Scene changes: the registry, the road through the loading scene, the overlay,
// the return to the map from a flower boss level, and restarts.
#include "core/DataManager.h"
#include "app/setup/GameSetup.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/LoadingSceneUI.h"
#include "core/LoadingTextManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "engine/Log.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/render/Camera.h"
#include "engine/standins/AdvertStandIn.h"
#include "engine/standins/PhoneStandIns.h"
#include "engine/ui/Canvas.h"
#include "map/MapUI.h"
#include "map/SettingPanelUI.h"
#include "core/sound/MusicController.h"
#include "core/platform/BannerAds.h"
#include "tests/support/GameFixture.h"

namespace {

class SceneManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This flag and the music switch are static and outlive the engine, so they are reset
        // before the game is installed; otherwise a value left by the previous test would decide
        // how this one starts.
        InitGame::bStartFlag = false;
        MusicController::MusicSwitch = true;  // a test may have switched the music off
        InstallGame(eng());
        // The title picks its next scene on its first frame; the changes under test come after.
        eng().runFrames(2);
        // The registry must be filled before a change by kind can find its scene. Filling it again
        // is harmless, since the first entry for a kind stays.
        SceneManager::Instance().InitSceneInfo();
    }
    // Records every scene the engine loads from now on.
    std::vector<std::string> changeAndSettle(EnumSceneType kind, GameSceneType type = GameSceneType::normal) {
        std::vector<std::string> seen;
        // Read before the change is requested, so that a load started within ChangeScene itself is
        // counted too.
        const std::uint64_t before = eng().sceneLoadCount();
        SceneManager::Instance().ChangeScene(kind, type);
        // The active scene is sampled after each of six frames and repeats in a row are folded, so
        // a normal change reads "LoadingScene", "GameScene". A scene that came and went within one
        // frame would be missing from the names but would still show in loads.
        for (int i = 0; i < 6; ++i) {
            eng().runFrames(1);
            if (seen.empty() || seen.back() != eng().activeSceneName()) seen.push_back(eng().activeSceneName());
        }
        loads = eng().sceneLoadCount() - before;
        return seen;
    }
    // Set by changeAndSettle, and valid only for its latest call.
    std::uint64_t loads = 0;
};

TEST_F(SceneManagerTest, GameSceneChangePassesThroughTheLoadingScene) {
    ASSERT_TRUE(LoadingSceneUI::action);
    // The kind of game scene is recorded for the board to read.
    SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::fuben);
    // The kind is written during the call, before any frame runs, because the board reads it when
    // it starts.
    EXPECT_EQ(InitGame::Action->gameSceneType, GameSceneType::fuben);
    // A map level, which the board can load (no event level is shipped, and a
    // level that does not load goes back to the map).
    LevelManager::Instance().iNowSelectLevelIndex = 1;
    const auto seen = changeAndSettle(EnumSceneType::GameScene, GameSceneType::normal);
    EXPECT_EQ(seen, (std::vector<std::string>{"LoadingScene", "GameScene"}));
    // One load for the loading scene and one for the board. The earlier request for fuben ran no
    // frame of its own and must not add a load.
    EXPECT_EQ(loads, 2u);
    EXPECT_EQ(InitGame::Action->gameSceneType, GameSceneType::normal);
    EXPECT_EQ(DataManager::Instance().ChangeSceneType, EnumSceneType::GameScene);
    EXPECT_FALSE(DataManager::Instance().bPayState);
    // Shown by the change, hidden again by the loading scene.
    ASSERT_TRUE(LoadingSceneUI::action->LoginObj);
    EXPECT_FALSE(LoadingSceneUI::action->LoginObj->activeSelf());
}

TEST_F(SceneManagerTest, ChangeShowsTheOverlayUntilTheLoadingSceneStarts) {
    // No frame runs after this, so the checks see the overlay as the change itself left it, before
    // the loading scene hides it.
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    EXPECT_TRUE(LoadingSceneUI::action->LoginObj->activeSelf());
    EXPECT_EQ(LoadingSceneUI::action->percentText->text(), "0%");
}

TEST_F(SceneManagerTest, ReturnFromAFlowerBossLevelSetsTheLevelAndFallsBackToTheMap) {
    struct Case {
        int passed;
        int expectedLevel;
    };
    // With 42 as the passed level the selection becomes 42. With nothing passed it becomes 1,
    // since 0 would not be a playable level to return to.
    for (const Case c : {Case{42, 42}, Case{0, 1}}) {
        LevelManager::Instance().iNowSelectLevelIndex = 80003;
        UserManager::Instance().iNowPassLevelID = c.passed;
        // The return branch depends on the kind of scene being left, so the game has to look as if
        // it were on the board. The loop's first round ended on the map, which is why this is set
        // again every time.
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
    // An ordinary level number: the selection is replaced only when returning from a flower boss
    // level.
    LevelManager::Instance().iNowSelectLevelIndex = 17;
    DataManager::Instance().ChangeSceneType = EnumSceneType::GameScene;
    const auto seen = changeAndSettle(EnumSceneType::MapScene);
    EXPECT_EQ(seen.back(), "MapScene");
    EXPECT_EQ(LevelManager::Instance().iNowSelectLevelIndex, 17);
}

TEST_F(SceneManagerTest, RegistryKeepsTheFirstEntry) {
    SceneManager& scenes = SceneManager::Instance();
    // SetUp has filled the registry already. This second call and the rival name for the map must
    // both leave the five entries as they are.
    scenes.InitSceneInfo();
    scenes.RegisterScene(EnumSceneType::MapScene, "OtherMap");
    EXPECT_EQ(scenes.GetSceneName(EnumSceneType::MapScene), "MapScene");
    EXPECT_EQ(scenes.dicSceneInfos.size(), 5u);
    // A kind without an entry yields an empty result, which the caller has to check before
    // loading.
    EXPECT_FALSE(scenes.GetSceneName(EnumSceneType::HuaScene));
    EXPECT_FALSE(scenes.GetSceneName(EnumSceneType::LevelEditor));
}

TEST_F(SceneManagerTest, RestartLeavesOneCopyOfEachPersistentObject) {
    // The addresses are kept to show that the original objects survive, not merely that one of
    // each exists. Loading the title scene again must not replace them with new copies.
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
    int initGames = 0, overlays = 0, banners = 0;
    for (engine::Node* root : roots) {
        // The argument true includes inactive children, so a hidden duplicate is found as well. A
        // root adds at most one to each count, however many such components it holds.
        initGames += root->getComponentInChildren<InitGame>(true) != nullptr;
        overlays += root->getComponentInChildren<LoadingSceneUI>(true) != nullptr;
        banners += root->getComponentInChildren<BannerAds>(true) != nullptr;
    }
    EXPECT_EQ(initGames, 1);
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(banners, 1);
}

TEST_F(SceneManagerTest, ChangeBeforeTheRegistryGoesToTheMap) {
    // With no entries even the requested game scene is unknown, so the change has to report an
    // error and still end in a scene that can be shown.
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
    // The text is read before each half second passes, giving zero, one, two and three dots and
    // then none again.
    for (int i = 0; i < 5; ++i) {
        shown.push_back(dots->loadingText->text());
        eng().runFor(0.5);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"Loading", "Loading.", "Loading..", "Loading...", "Loading"}));
    dots->isLoadingEnd = true;
    eng().runFor(0.5);
    // One more interval is allowed for a step already under way. After that, 1.5 seconds would be
    // three steps of a cycle of four, which cannot end on the same text, so equal texts mean the
    // routine has stopped.
    const std::string stopped = dots->loadingText->text();
    eng().runFor(1.5);
    EXPECT_EQ(dots->loadingText->text(), stopped);
}

TEST_F(SceneManagerTest, OverlayRendersForTheCameraOfTheSceneThatStartedLast) {
    auto* canvas = LoadingSceneUI::action->node().getComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_TRUE(canvas->screenSpaceCamera);
    // The overlay outlives the scenes but their cameras do not, so every scene that starts has to
    // hand over its own camera. The title's is the first.
    engine::Node* title = eng().find("LoginSceneCamera");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(canvas->worldCamera.get(), title);
    for (EnumSceneType kind : {EnumSceneType::GameScene, EnumSceneType::MapScene}) {
        const auto seen = changeAndSettle(kind);
        SCOPED_TRACE(seen.back());
        engine::Node* camera = canvas->worldCamera.get();
        ASSERT_NE(camera, nullptr) << "the old scene's camera went with it; the new one took its place";
        EXPECT_NE(camera->getComponent<engine::Camera>(), nullptr);
        EXPECT_EQ(camera->name(), "Main Camera");
    }
}

TEST_F(SceneManagerTest, ChangeMutesTheMusicUntilTheNextScenesTrack) {
    struct Case {
        EnumSceneType kind;
        bool musicOn;
    };
    engine::AudioPlayer& audio = engine::AudioPlayer::of(eng());
    // The third case returns to the map with the music switched off: the new scene's track must
    // not override the player's choice.
    for (const Case c : {Case{EnumSceneType::MapScene, true}, Case{EnumSceneType::GameScene, true},
                         Case{EnumSceneType::MapScene, false}}) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        ASSERT_TRUE(MusicController::action);
        c.musicOn ? MusicController::action->MusicON() : MusicController::action->MusicOFF();
        SceneManager::Instance().ChangeScene(c.kind);
        // Checked before any frame runs, so the muting comes from the change itself and covers the
        // whole loading time.
        EXPECT_TRUE(audio.musicMuted()) << "muted while loading";
        eng().runFrames(6);
        EXPECT_EQ(audio.musicMuted(), !c.musicOn) << "the new scene's track unmutes only a switched-on player";
    }
    // The switch is static, and the last case left it off.
    MusicController::MusicSwitch = true;
}

TEST_F(SceneManagerTest, ChangeHidesTheBottomBanner) {
    eng().bridge().call("Ads", "load", {"banner", "unit"});
    eng().runFor(1.0);
    eng().bridge().call("Ads", "show", {"banner"});
    ASSERT_TRUE(engine::PhoneStandIns::of(eng()).adverts().bannerVisible());
    SceneManager::Instance().ChangeScene(EnumSceneType::MapScene);
    EXPECT_FALSE(engine::PhoneStandIns::of(eng()).adverts().bannerVisible());
}

TEST_F(SceneManagerTest, OverlaySwitchesOffTheMapsTopBarAndSettingsDrawer) {
    // Bare nodes take the place of the map scene. The overlay finds both through their static
    // action pointers, so these must be set before it is shown.
    auto* bar = eng().createNode("MapUI")->addComponent<MapUI>();
    MapUI::action = bar;
    auto* drawer = eng().createNode("SettingPanelUI")->addComponent<SettingPanelUI>();
    SettingPanelUI::action = drawer;
    LoadingSceneUI::action->ShowLoadingSceneUI();
    EXPECT_FALSE(bar->node().activeSelf());
    EXPECT_FALSE(drawer->node().activeSelf());
    EXPECT_TRUE(LoadingSceneUI::action->node().activeSelf());
}

TEST_F(SceneManagerTest, RestartBringsTheTitlesMusicBack) {
    eng().runFor(1.0);
    ASSERT_TRUE(InitGame::bStartFlag);
    engine::AudioPlayer& audio = engine::AudioPlayer::of(eng());
    MusicController::action->BG_play();
    const auto seen = changeAndSettle(EnumSceneType::InitGame);
    ASSERT_EQ(seen.back(), "InitGame");
    // The change muted the music on its way out; the title's own track has to lift that again, or
    // the restart would end in silence.
    EXPECT_FALSE(audio.musicMuted());
    EXPECT_NE(audio.currentMusic().find("bg_menu"), std::string::npos) << audio.currentMusic();
}

}  // namespace
