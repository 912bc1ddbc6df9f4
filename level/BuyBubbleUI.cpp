#include "level/BuyBubbleUI.h"

#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "level/GameUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

void BuyBubbleUI::PayBubbleChina() {
    PurchaseEnded();
    if (closing_) return;
    closing_ = true;
    // Counted as a purchase; the money was paid in the store.
    if (PayManager* wallet = PayManager::action.get()) wallet->BuyBubble(0, kBubbles);
    // Set, not added: granted as from none left, with the queue dealt afresh.
    LevelManager::Instance().iBubbleCount = 0;
    GameUI::GrantBubbles(kBubbles);
    startRoutine(CloseAfterPay());
}

engine::Routine BuyBubbleUI::CloseAfterPay() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    CloseUI();
}

void BuyBubbleUI::CloseAfterPress() {
    UI::Instance().OpenPanel(UIPanelType::TipFail);
    CloseUI(false, true);
}
