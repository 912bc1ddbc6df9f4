/*
 * Closes the front panel with a click sound, or passes this panel and the monthly product's id to
 * the purchase front.
 */
#include "presentation/panels/MonthDingYuePanelBase.h"

#include "core/platform/PurchaseFront.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"

void MonthDingYuePanelBase::CloseBtnOnclick() {
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    UI::Instance().ClosePanel();
}

void MonthDingYuePanelBase::BuyMonthDingYue() { PurchaseFront::BuyOnce(*this, kProductId); }
