#pragma once
// The registry of the game's scenes and the one road from one scene to
// another after the title: every change passes through "LoadingScene".
#include <any>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "core/EnumSceneType.h"
#include "core/GameSceneType.h"
#include "core/Singleton.h"

class SceneManager : public Singleton<SceneManager> {
public:
    struct SceneInfoData {
        std::string SceneName;
        std::vector<std::any> Params;  // kept as given; nothing reads them
    };

    static constexpr const char* kLoadingScene = "LoadingScene";

    std::map<EnumSceneType, SceneInfoData> dicSceneInfos;

    // Builds the registry once; later calls keep the first.
    void InitSceneInfo();
    // The first registration of a kind wins.
    void RegisterScene(EnumSceneType kind, const std::string& name, std::vector<std::any> params = {});
    std::optional<std::string> GetSceneName(EnumSceneType kind) const;
    bool GetGameScene() const;

    void ChangeScene(EnumSceneType kind, GameSceneType type = GameSceneType::normal);

    // What the loading scene loads for the pending change. A kind with no
    // registered (or no built) scene is logged and goes to the map.
    std::string SceneToLoad() const;
};
