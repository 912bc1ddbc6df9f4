#include "core/ScenePlaceholder.h"

#include "core/LoadingSceneUI.h"
#include "core/SceneManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/render/Camera.h"
#include "presentation/sound/MusicController.h"

void ScenePlaceholder::BackToTitle() { SceneManager::Instance().ChangeScene(EnumSceneType::InitGame); }

void ScenePlaceholder::Build(engine::Engine& e, const std::string& name) {
    engine::Node* canvas = e.createNode("Canvas");
    canvas->addComponent<engine::ui::Canvas>();
    auto* self = canvas->addComponent<ScenePlaceholder>();
    engine::Node* label = e.createNode("Title", canvas);
    label->setSize({600, 100});
    auto* text = label->addComponent<engine::ui::Text>();
    text->setFontSize(56);
    text->setText(name);
    engine::Node* back = e.createNode("BackBtn", canvas);
    back->setSize({360, 120});
    back->setLocalPosition({0, -200, 0});
    back->addComponent<engine::ui::Image>();
    back->addComponent<engine::ui::Button>()->onClick.add([self] { self->BackToTitle(); });
    engine::Node* backLabel = e.createNode("Label", back);
    backLabel->setSize({360, 120});
    backLabel->addComponent<engine::ui::Text>()->setText("Title");
    auto* camera = e.createNode("Main Camera")->addComponent<engine::Camera>();
    if (LoadingSceneUI::action) LoadingSceneUI::action->ChangeCanvasCamera(camera);
    // The map starts its menu track, which also ends the loading's mute.
    if (name == "MapScene" && MusicController::action) MusicController::action->BG_menu();
}
