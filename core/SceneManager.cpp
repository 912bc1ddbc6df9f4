/*
 * Moves the game between scenes in two steps. ChangeScene records the wanted kind in DataManager's
 * ChangeSceneType, closes what the old scene left open and loads the loading scene; SceneToLoad
 * then turns the recorded kind into a scene name. The kind has to stay untouched between the two
 * calls. Names come from a registry that InitSceneInfo fills, and a kind that cannot be resolved
 * there ends at the map.
 */
#include "core/SceneManager.h"

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/LoadingSceneUI.h"
#include "core/ScenePanels.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "core/platform/BannerAds.h"

namespace {
// Flower-mode boss levels start here; leaving one returns to the flower scene.
constexpr int kFirstFlowerBossLevel = 80000;
}  // namespace

void SceneManager::InitSceneInfo() {
    // One entry of any kind counts as a built registry, so a scene registered before this call
    // would keep the five below out.
    if (!dicSceneInfos.empty()) return;
    RegisterScene(EnumSceneType::LoginScene, "LoginScene");
    RegisterScene(EnumSceneType::MapScene, "MapScene");
    RegisterScene(EnumSceneType::GameScene, "GameScene");
    RegisterScene(EnumSceneType::InitGame, "InitGame");
    RegisterScene(EnumSceneType::FuBenScene, "FuBenScene");
}

void SceneManager::RegisterScene(EnumSceneType kind, const std::string& name, std::vector<std::any> params) {
    dicSceneInfos.try_emplace(kind, SceneInfoData{name, std::move(params)});
}

std::optional<std::string> SceneManager::GetSceneName(EnumSceneType kind) const {
    const auto found = dicSceneInfos.find(kind);
    if (found == dicSceneInfos.end()) return std::nullopt;
    return found->second.SceneName;
}

// Answers from the last requested kind, so it turns true as soon as ChangeScene asks for the game
// scene, before that scene has loaded.
bool SceneManager::GetGameScene() const { return DataManager::Instance().ChangeSceneType == EnumSceneType::GameScene; }

void SceneManager::ChangeScene(EnumSceneType kind, GameSceneType type) {
    DataManager& data = DataManager::Instance();
    if (ScenePanels::SetMaskTransformNull) ScenePanels::SetMaskTransformNull();
    if (kind == EnumSceneType::GameScene && InitGame::Action) InitGame::Action->gameSceneType = type;
    if (kind == EnumSceneType::MapScene) {
        // Nothing to collect here; the line marks the return in the log.
        engine::Log::info("回到地图 强制GC！");
        LevelManager& level = LevelManager::Instance();
        if (level.iNowSelectLevelIndex >= kFirstFlowerBossLevel) {
            const int passed = UserManager::Instance().iNowPassLevelID;
            // With level 80003 selected and 57 passed, the selection becomes 57; with 0 passed it
            // becomes 1.
            level.iNowSelectLevelIndex = passed > 0 ? passed : 1;
            // ChangeSceneType still names the scene being left, because it is overwritten only
            // further down. Moving that assignment above this test would lose where the player
            // came from.
            if (data.ChangeSceneType == EnumSceneType::GameScene) kind = EnumSceneType::HuaScene;
        }
    }
    if (BannerAds::THIS) BannerAds::THIS->HideAds();
    data.ChangeSceneType = kind;
    data.bPayState = false;
    if (LoadingSceneUI::action) LoadingSceneUI::action->ShowLoadingSceneUI();
    if (ScenePanels::CloseUIAll) ScenePanels::CloseUIAll();
    data.bUiIsOpen = false;
    engine::Engine::get().loadScene(kLoadingScene);
}

std::string SceneManager::SceneToLoad() const {
    const EnumSceneType kind = DataManager::Instance().ChangeSceneType;
    const auto name = GetSceneName(kind);
    if (name && engine::Engine::get().hasScene(*name)) return *name;
    engine::Log::error("SceneManager: no scene for kind ", static_cast<int>(kind), "; going to the map");
    // The pending kind is corrected along with the name, so GetGameScene and the next ChangeScene
    // take the map as the current scene.
    DataManager::Instance().ChangeSceneType = EnumSceneType::MapScene;
    return "MapScene";
}
