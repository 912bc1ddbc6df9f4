#include "core/LoadingScene.h"

#include "core/LoadingSceneUI.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "presentation/panels/UI.h"

void LoadingScene::StartLoading() {
    UI::Instance().ClearUI();
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
    engine().loadScene(SceneManager::Instance().SceneToLoad());
}
