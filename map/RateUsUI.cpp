/*
 * Wires the older rating window to its two buttons and sets its texts. The enter button goes to
 * the store and closes at once, while the close button plays its press first; both end in
 * CloseRateUsUI, where closing_ lets a single close through.
 */
#include "map/RateUsUI.h"

#include <string>

#include "core/DataManager.h"
#include "engine/ui/Button.h"
#include "map/RateUsPanel.h"
#include "presentation/BaseUIAnimation.h"

namespace {

// A missing node or Button is skipped. The weak handle keeps a late press from reaching a
// destroyed window.
void onClick(engine::Node* button, engine::Weak<RateUsUI> self, void (RateUsUI::*handler)()) {
    if (!button) return;
    if (auto* b = button->getComponent<engine::ui::Button>())
        b->onClick.add([self, handler] {
            if (RateUsUI* w = self.get()) (w->*handler)();
        });
}

}  // namespace

void RateUsUI::OnStart() {
    action = this;
    DataManager::Instance().bRateUsUIOpen = true;
    // References already filled in are kept; the path lookup is the fallback.
    if (!EnterBtn) EnterBtn = node().find(std::string(kEnterBtnPath));
    if (!CloseBtn) CloseBtn = node().find(std::string(kCloseBtnPath));
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        if (EnterBtn) service->CreateButton(EnterBtn.get());
        if (engine::Node* title = node().find("Panel/Title"))
            service->SetLanguageFont("RateUsUITitle", title->getComponent<engine::ui::Text>(), "", false);
        if (engine::Node* remark = node().find("Panel/Remark"))
            service->SetLanguageFont("RateUsUIRemark", remark->getComponent<engine::ui::Text>(), "", false);
        if (engine::Node* label = node().find("Panel/EnterBtn/Label"))
            service->SetLanguageFont("QuitUIContinuebtn", label->getComponent<engine::ui::Text>(), "", false);
    }
    const engine::Weak<RateUsUI> self(this);
    onClick(EnterBtn.get(), self, &RateUsUI::GoURL);
    onClick(CloseBtn.get(), self, &RateUsUI::_CloseRateUsUI);
}

void RateUsUI::GoURL() {
    if (closing_) return;
    // closing_ is still false here and must stay so, since CloseRateUsUI sets it and would
    // otherwise turn back.
    GoToStoreRating();
    CloseRateUsUI();
}

void RateUsUI::_CloseRateUsUI() {
    if (closing_) return;
    // closing_ is not set until the callback runs, so CloseRateUsUI makes the final check.
    BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this] { CloseRateUsUI(); });
}

void RateUsUI::CloseRateUsUI(bool bDouble) {
    if (closing_) return;
    closing_ = true;
    CloseUI(bDouble);
}
