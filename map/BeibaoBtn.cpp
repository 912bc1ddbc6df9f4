/*
 * Wires the bag button's tap on awake, swaps its picture on start for one edition, and opens the
 * bag panel.
 */
#include "map/BeibaoBtn.h"

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "presentation/panels/UI.h"

void BeibaoBtn::awake() {
    if (engine::Node* down = node().findChild("ImgDown")) ImgDown = down->getComponent<engine::ui::Image>();
    const engine::Weak<BeibaoBtn> self = this;
    if (auto* button = node().getComponent<engine::ui::Button>()) button->onClick.add([self] {
            if (BeibaoBtn* b = self.get()) b->ClickOpenBeibao();
        });
}

void BeibaoBtn::start() {
    if (InitGame::bEnios)
        if (engine::ui::Image* image = ImgDown.get()) image->setSprite(Spen);
}

void BeibaoBtn::ClickOpenBeibao() {
    DataManager& data = DataManager::Instance();
    // A guided step counts as running while bForced_guidance is above 0; that or a walk under way
    // swallows the tap.
    if (data.bGrilMoveing || data.bForced_guidance > 0) return;
    UI::Instance().OpenPanel(UIPanelType::PackSkillIconUI);
}
