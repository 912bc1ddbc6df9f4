#include "core/LoadingSceneUI.h"

#include <algorithm>

#include "core/DataManager.h"
#include "core/LoadingTextManager.h"
#include "core/Singleton.h"
#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "map/MapUI.h"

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
    if (MapUI::action) MapUI::action->node().setActive(false);
    node().setActive(true);
    if (LoginObj) LoginObj->setActive(true);
    SetPercentage(0);
}

void LoadingSceneUI::HideLoadingSceneUI() {
    if (LoginObj) LoginObj->setActive(false);
}

void LoadingSceneUI::ChangeCanvasCamera(engine::Component* camera) { canvasCamera = camera; }

void LoadingSceneUI::SetPercentage(int percent) {
    if (percentText) percentText->setText(std::to_string(std::clamp(percent, 0, 100)) + "%");
}

LoadingSceneUI* LoadingSceneUI::Create(engine::Engine& e) {
    engine::Node* root = e.createNode("LoadingSceneUI");
    auto* canvas = root->addComponent<engine::ui::Canvas>();
    canvas->sortingOrder = kOverlaySortingOrder;
    engine::Node* body = e.createNode("LoginObj", root);
    engine::Node* dots = e.createNode("loadingText", body);
    dots->setSize({400, 80});
    auto* dotsText = dots->addComponent<engine::ui::Text>();
    dotsText->setFontSize(48);
    auto* cycle = dots->addComponent<LoadingTextManager>();
    cycle->loadingText = dotsText;
    engine::Node* percent = e.createNode("loadingNum", body);
    percent->setSize({200, 60});
    percent->setLocalPosition({0, -80, 0});
    auto* percentLabel = percent->addComponent<engine::ui::Text>();
    percentLabel->setFontSize(40);
    // The title shows its own bar; the overlay appears with the first scene change.
    body->setActive(false);

    // The scene-supplied fields come in through the constructor: creation reads LoginObj.
    return root->addComponent<LoadingSceneUI>(body, percentLabel);
}
