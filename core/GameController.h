#pragma once
// A scene button's way back to the map.
#include "core/SceneManager.h"
#include "engine/Node.h"

class GameController : public engine::Component {
public:
    void ChangeToMap() { SceneManager::Instance().ChangeScene(EnumSceneType::MapScene, GameSceneType::normal); }
};
