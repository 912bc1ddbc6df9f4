#pragma once
// A developer's button: straight into the game scene.
#include "core/SceneManager.h"
#include "engine/Node.h"

class TestEnterBtn : public engine::Component {
public:
    void EnterBtn() { SceneManager::Instance().ChangeScene(EnumSceneType::GameScene, GameSceneType::normal); }
};
