/*
 * Fills the callback slots of InitAndroid::PayWindows with functions that look up their window or
 * level through its static pointer at the moment of the call. Nothing here holds on to a window,
 * so a slot called while its window is closed does nothing or reports null or false. The two level
 * slots work as a pair: one answers whether a pay key has a target just now, the other carries the
 * delivery out.
 */
#include "economy/PurchaseWindows.h"

#include <string>

#include "board/BubbleSpawner.h"
#include "core/platform/InitAndroid.h"
#include "economy/ChinaShopPanel.h"
#include "economy/ChinaShopUI.h"
#include "economy/SaleAdUI.h"
#include "level/BuyBubbleUI.h"
#include "level/GameUI.h"
#include "level/MuTong.h"
#include "level/NowBuyBubbleUIPanel.h"
#include "presentation/panels/UI.h"

namespace {

using W = InitAndroid::PayWindows;

bool has(const std::string& key, const char* part) { return key.find(part) != std::string::npos; }

// The bucket the player chose before paying, with its booster slot.
MuTong* chosenBucket() {
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    engine::Node* bucket = board ? board->buyskillGang.get() : nullptr;
    return bucket ? bucket->getComponent<MuTong>() : nullptr;
}

// Only tests, changes nothing. A bucket key needs a chosen bucket and a bubble key needs one of
// the two bubble offers open. Other keys need only a level, and deliverInLevel then has nothing to
// do for them.
bool canDeliverInLevel(const std::string& key) {
    if (!GameUI::action) return false;
    if (has(key, "BuyGang")) return chosenBucket() != nullptr;
    if (key == "BuyBubble1" || key == "BuyBubble2") return BuyBubbleUI::action || NowBuyBubbleUIPanel::panel;
    return true;
}

void deliverInLevel(const std::string& key) {
    // Matched as a substring, so a key with more text around "BuyGang" lands here too, while the
    // bubble keys must match exactly.
    if (has(key, "BuyGang")) {
        if (MuTong* bucket = chosenBucket()) bucket->AddSkill();
        return;
    }
    if (key != "BuyBubble1" && key != "BuyBubble2") return;
    // This window takes the whole delivery when it is open; the return keeps the 10 bubbles below
    // from being granted on top.
    if (BuyBubbleUI* window = BuyBubbleUI::action.get()) {
        window->PayBubbleChina();
        return;
    }
    GameUI::GrantBubbles(10);
    // Bought first, then closed: closing an unbought offer with no shot left ends the level.
    if (NowBuyBubbleUIPanel* panel = NowBuyBubbleUIPanel::panel.get()) {
        panel->BuyOk();
        panel->OnCloseButton();
    }
}

}  // namespace

void RegisterPurchaseWindows() {
    W::TopPanelIsShop = [] { return UI::Instance().GetTopPanelType() == UIPanelType::ChinaShop; };
    W::CloseTopPanel = [] {
        if (UI::Instance().GetPanelCount() > 0) UI::Instance().ClosePanel();
    };
    W::OpenSubscriberGift = [] { UI::Instance().OpenPanel(UIPanelType::MonthDingYueSendRewardEveryDayPanel); };
    W::ShopPanelOpen = [] { return bool(ChinaShopPanel::panel); };
    W::ShopResLibao = [] {
        if (ChinaShopPanel::panel) ChinaShopPanel::panel->ResLibao();
    };
    W::ShopResZs = [] {
        if (ChinaShopPanel::panel) ChinaShopPanel::panel->ResZs();
    };
    W::ShopUpdateClearAdBtn = [] {
        if (ChinaShopPanel::panel) ChinaShopPanel::panel->UpdateClearAdBtn();
    };
    W::OlderShopNode = []() -> engine::Node* { return ChinaShopUI::action ? &ChinaShopUI::action->node() : nullptr; };
    W::OlderSaleNode = []() -> engine::Node* { return SaleAdUI::action ? &SaleAdUI::action->node() : nullptr; };
    W::CloseOlderShop = [] {
        if (ChinaShopUI::action) ChinaShopUI::action->engine().destroy(&ChinaShopUI::action->node());
    };
    W::CloseOlderSale = [] {
        if (SaleAdUI::action) SaleAdUI::action->engine().destroy(&SaleAdUI::action->node());
    };
    W::InLevel = [] { return bool(GameUI::action); };
    W::CanDeliverInLevel = canDeliverInLevel;
    W::DeliverInLevel = deliverInLevel;
}
