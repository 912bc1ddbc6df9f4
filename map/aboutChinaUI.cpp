/*
 * Sets up the window on its first frame and closes it once from its button. The slot and the nodes
 * are filled in first, then the texts are set, the native side is asked about the player group and
 * the button is wired.
 */
#include "map/aboutChinaUI.h"

#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/BaseUIAnimation.h"
#include "core/platform/InitAndroid.h"

void aboutChinaUI::start() {
    action = this;
    if (!CloseBtn) CloseBtn = node().find(std::string(kCloseBtnPath));
    if (!ostrelObj) ostrelObj = node().find(std::string(kOstrelPath));
    if (!qq) qq = node().find(std::string(kQqPath));
    if (engine::Node* partner = ostrelObj.get()) partner->setActive(true);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        if (engine::Node* title = node().find("Panel/Title"))
            service->SetLanguageFont("aboutChinaUITitle", title->getComponent<engine::ui::Text>(), "", false);
        if (engine::Node* text = node().find("Panel/ostrelObj/Text"))
            service->SetLanguageFont("aboutChinaUIText", text->getComponent<engine::ui::Text>(), "", false);
    }
    // Asked only after action and qq are set, so that an answer through Showqq finds both.
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->CheckQQqun();
    if (engine::Node* close = CloseBtn.get())
        if (auto* button = close->getComponent<engine::ui::Button>()) {
            // The weak handle lets a click that outlives the window do nothing.
            const engine::Weak<aboutChinaUI> self(this);
            button->onClick.add([self] {
                if (aboutChinaUI* w = self.get()) w->_CloseaboutChinaUI();
            });
        }
}

void aboutChinaUI::_CloseaboutChinaUI() {
    if (closing_) return;
    // The flag is tested again inside because it is set only when this action runs: two taps
    // before that both pass the first test, but one alone reaches CloseUI.
    BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this] {
        if (closing_) return;
        closing_ = true;
        CloseUI();
    });
}

void aboutChinaUI::Showqq() {
    if (engine::Node* entry = qq.get()) entry->setActive(true);
}
