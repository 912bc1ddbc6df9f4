#include "presentation/panels/MonthDingYuePanelBase.h"

#include "core/platform/PurchaseFront.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"

void MonthDingYuePanelBase::CloseBtnOnclick() {
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    UI::Instance().ClosePanel();
}

void MonthDingYuePanelBase::BuyMonthDingYue() {
    if (request != 0) return;  // one purchase at a time
    const engine::Weak<MonthDingYuePanelBase> self = this;
    request = PurchaseFront::Buy(kProductId, [self](int, PurchaseLedger::Ended) {
        if (MonthDingYuePanelBase* panel = self.get()) panel->request = 0;
    });
}
