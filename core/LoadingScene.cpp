/*
 * Runs the middle step of a scene change. Build lays out a backdrop and a still "Loading" label in
 * the overlay's own colour and dots size; the component's start then clears the panels, hides the
 * overlay and asks the engine for the scene that SceneManager names.
 */
#include "core/LoadingScene.h"

#include "core/LoadingSceneUI.h"
#include "core/SceneManager.h"
#include "core/ScenePanels.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void LoadingScene::StartLoading() {
    // The hook and the overlay may both be absent; their steps are then skipped and the load still
    // goes ahead.
    if (ScenePanels::ClearUI) ScenePanels::ClearUI();
    if (LoadingSceneUI::action) LoadingSceneUI::action->HideLoadingSceneUI();
    engine().loadScene(SceneManager::Instance().SceneToLoad());
}

void LoadingScene::Build(engine::Engine& e) {
    e.createNode("Main Camera")->addComponent<engine::Camera>()->backgroundColor = LoadingSceneUI::kBackdrop;
    engine::Node* logo = e.createNode("LogoObj");
    logo->addComponent<engine::ui::Canvas>();
    engine::Node* backdrop = e.createNode("bg", logo);
    backdrop->setSize({1080, 1920});
    backdrop->addComponent<engine::ui::Image>()->setColor(LoadingSceneUI::kBackdrop);
    engine::Node* label = e.createNode("loadingText", logo);
    label->setSize({400, 80});
    auto* text = label->addComponent<engine::ui::Text>();
    text->setFontSize(LoadingSceneUI::kDotsFontSize);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setText("Loading");
    auto* scene = e.createNode("LoadingScene")->addComponent<LoadingScene>();
    scene->LogoObj = logo;
}
