/*
 * Shows the level after the highest passed one and sends a tap to LevelBtnScript::OpenLevel, which
 * may still refuse it.
 */
#include "map/FastStartBtn.h"

#include <string>

#include "core/UserManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "map/LevelBtnScript.h"
#include "core/sound/SoundController.h"

void FastStartBtn::awake() {
    engine::Node* label = node().findChild("Btn");
    if (auto* text = (label ? label : &node())->getComponent<engine::ui::Text>()) btnText = text;
    const engine::Weak<FastStartBtn> self = this;
    if (auto* button = node().getComponent<engine::ui::Button>()) button->onClick.add([self] {
            if (FastStartBtn* b = self.get()) b->FastStartBtnOnClick();
        });
}

void FastStartBtn::start() {
    UserManager& user = UserManager::Instance();
    // Must run before iNowPassLevelID is read. With 12 passed, the field keeps 12, and the label
    // and the tap both add 1 to reach 13.
    user.LoadNowPassLevelNumber();
    willGotoLevelNum = user.iNowPassLevelID;
    if (engine::ui::Text* text = btnText.get()) text->setText(std::to_string(willGotoLevelNum + 1));
}

void FastStartBtn::FastStartBtnOnClick() {
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    LevelBtnScript::OpenLevel(willGotoLevelNum + 1);
}
