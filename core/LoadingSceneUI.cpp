#include "core/LoadingSceneUI.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/LoadingTextManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/Log.h"
#include "engine/render/Camera.h"
#include "core/sound/MusicController.h"

namespace {
constexpr int kOverlaySortingOrder = 1000;
}

void LoadingSceneUI::awake() {
    if (!publishPersistent(this, action)) return;
    DataManager& data = DataManager::Instance();
    if (data.bLogo_) {
        // The first overlay of the process stands as the first scene built it.
        data.bLogo_ = false;
    } else if (LoginObj) {
        LoginObj->setActive(false);
    }
}

void LoadingSceneUI::ShowLoadingSceneUI() {
    for (auto hide : HideOnShow.Joined()) hide();
    if (!ServiceShowLoadingSceneUI || !ServiceShowLoadingSceneUI(&node())) node().setActive(true);
    // Hiding switches the body off; every later change shows it again.
    if (LoginObj) LoginObj->setActive(true);
    SetPercentage(0);
    // The next scene's own track unmutes it.
    if (MusicController::action) MusicController::action->LoadingOFF();
}

void LoadingSceneUI::HideLoadingSceneUI() {
    if (LoginObj) LoginObj->setActive(false);
}

void LoadingSceneUI::ChangeCanvasCamera(engine::Component* camera) {
    auto* canvas = node().getComponent<engine::ui::Canvas>();
    auto* seen = camera ? camera->node().getComponent<engine::Camera>() : nullptr;
    if (!canvas || !seen) {
        engine::Log::warning("LoadingSceneUI.ChangeCanvasCamera: ", camera ? "\"" + camera->node().path() + "\"" : "nothing",
                             " carries no camera; the overlay keeps its own");
        return;
    }
    canvas->screenSpaceCamera = true;
    canvas->worldCamera = &seen->node();
}

void LoadingSceneUI::SetPercentage(int percent) {
    if (percentText) percentText->setText(std::to_string(std::clamp(percent, 0, 100)) + "%");
}

LoadingSceneUI* LoadingSceneUI::Create(engine::Engine& e) {
    engine::Node* root = e.createNode("LoadingSceneUI");
    auto* canvas = root->addComponent<engine::ui::Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    engine::Node* body = e.createNode("LoginObj", root);
    body->setSize({1080, 1920});
    // Covers the scene being left, and takes its touches, until the loading scene hides it.
    engine::Node* backdrop = e.createNode("bg", body);
    backdrop->setSize({1080, 1920});
    backdrop->addComponent<engine::ui::Image>()->setColor(kBackdrop);
    engine::Node* dots = e.createNode("loadingText", body);
    dots->setSize({400, 80});
    auto* dotsText = dots->addComponent<engine::ui::Text>();
    dotsText->setFontSize(kDotsFontSize);
    dotsText->setAlignment(engine::TextAnchor::MiddleCenter);
    auto* cycle = dots->addComponent<LoadingTextManager>();
    cycle->loadingText = dotsText;
    engine::Node* percent = e.createNode("loadingNum", body);
    percent->setSize({200, 60});
    percent->setLocalPosition({0, -80, 0});
    auto* percentLabel = percent->addComponent<engine::ui::Text>();
    percentLabel->setFontSize(40);
    percentLabel->setAlignment(engine::TextAnchor::MiddleCenter);
    // The title shows its own bar; the overlay appears with the first scene change.
    body->setActive(false);

    // The scene-supplied fields come in through the constructor: creation reads LoginObj.
    return root->addComponent<LoadingSceneUI>(body, percentLabel);
}
