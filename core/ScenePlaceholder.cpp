/*
 * Fills a scene in code with a canvas, a title text, one button and a camera. A click on the
 * button goes through BackToTitle to SceneManager, which starts an ordinary scene change to
 * InitGame. Build also hands the new camera to the loading screen, if there is one.
 */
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
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    text->setText(name);
    engine::Node* back = e.createNode("BackBtn", canvas);
    back->setSize({360, 120});
    back->setLocalPosition({0, -200, 0});
    back->addComponent<engine::ui::Image>()->setColor({0.24f, 0.69f, 0.31f, 1});
    // The handler holds a raw pointer to the component on the canvas, an ancestor of this button,
    // so that component must not be removed while the button can still be clicked.
    back->addComponent<engine::ui::Button>()->onClick.add([self] { self->BackToTitle(); });
    engine::Node* backLabel = e.createNode("Label", back);
    // Same size as the button it hangs under, so text centred in the label is centred on the
    // button.
    backLabel->setSize({360, 120});
    auto* backText = backLabel->addComponent<engine::ui::Text>();
    backText->setFontSize(48);
    backText->setAlignment(engine::TextAnchor::MiddleCenter);
    backText->setText("Title");
    auto* camera = e.createNode("Main Camera")->addComponent<engine::Camera>();
    if (LoadingSceneUI::action) LoadingSceneUI::action->ChangeCanvasCamera(camera);
    // The map starts its menu track, which also ends the loading's mute.
    if (name == "MapScene" && MusicController::action) MusicController::action->BG_menu();
}
