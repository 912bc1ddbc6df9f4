/*
 * Puts a button on the map that leads to the player's next level. AddTo builds the node, its
 * image, the click handler and an empty label; start then fills the label. Label and click both
 * ask NextLevel, so the level shown follows the same rule as the one opened.
 */
#include "level/NextLevelControl.h"

#include <algorithm>
#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/UI.h"

NextLevelControl* NextLevelControl::AddTo(engine::Node& parent) {
    engine::Engine& e = parent.engine();
    engine::Node* button = e.createNode(kButtonName, &parent);
    button->setSize({520, 140});
    button->setLocalPosition({0, 200, 0});
    button->addComponent<engine::ui::Image>()->setColor({0.95f, 0.62f, 0.15f, 1});
    auto* control = button->addComponent<NextLevelControl>();
    // The click handler holds a weak reference, so a press after the control is gone does nothing.
    const engine::Weak<NextLevelControl> self = control;
    button->addComponent<engine::ui::Button>()->onClick.add([self] {
        if (NextLevelControl* c = self.get()) c->OpenNextLevel();
    });
    engine::Node* label = e.createNode("Label", button);
    label->setSize({520, 140});
    auto* text = label->addComponent<engine::ui::Text>();
    text->setFontSize(52);
    text->setAlignment(engine::TextAnchor::MiddleCenter);
    return control;
}

int NextLevelControl::NextLevel() {
    // Capped at the last level: with 50 levels, 12 passed gives 13, and 50 passed gives 50 again.
    return std::min(DataManager::Instance().GetUserDataI("DB_iNowPassLevelID") + 1, LevelManager::iMaxLevelID);
}

void NextLevelControl::start() {
    // After a restart the map's page view reopens the level's start panel
    // (or the lives panel) itself.
    ShowLabel();
}

void NextLevelControl::ShowLabel() {
    if (engine::Node* label = node().findChild("Label"))
        if (auto* text = label->getComponent<engine::ui::Text>()) text->setText("Level " + std::to_string(NextLevel()));
}

void NextLevelControl::OpenNextLevel() {
    if (UI::Instance().GetPanelCount() > 0) return;
    LevelManager::Instance().iNowSelectLevelIndex = NextLevel();
    UI::Instance().OpenPanel(UIPanelType::Play);
}
