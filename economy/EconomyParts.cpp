/*
 * Connects the economy windows to the rest of the game at start-up. RegisterEconomyParts joins
 * panel classes to their kinds, registers the ZeltProducts template component and fills the hooks
 * through which the grant, pop-out and touch code reaches these windows. The hooks look up each
 * window's open-instance slot when they are called, so they can be installed before a window
 * exists. That keeps the core code from including the economy windows itself.
 */
#include "economy/EconomyParts.h"

#include <algorithm>
#include <vector>

#include "core/ChinaPay.h"
#include "core/OpenWindows.h"
#include "core/SubscriptionState.h"
#include "core/platform/PurchaseFront.h"
#include "economy/BuyGoldUI.h"
#include "economy/BuyGoldUIByDiamonds.h"
#include "economy/BuyLivesChinaUI.h"
#include "economy/BuyLivesUI.h"
#include "economy/BuySkillUI.h"
#include "economy/BuySkillUIChina.h"
#include "economy/ChinaShopPanel.h"
#include "economy/ChinaShopUI.h"
#include "economy/FirstPacksUI.h"
#include "economy/MonthDingYueGiftPanels.h"
#include "economy/MonthDingYuePanel.h"
#include "economy/RemoveAdsInfoPanel.h"
#include "economy/SaleAd3UIPanel.h"
#include "economy/ZeltProducts.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/TemplateFields.h"
#include "economy/EnBuyLives.h"
#include "economy/EnSuperSale.h"
#include "economy/PackSkillIconUI.h"
#include "economy/PurchaseWindows.h"
#include "economy/PayLoading.h"
#include "economy/SaleAdUI.h"
#include "economy/ShopUI.h"
#include "economy/cdkeyUI.h"
#include "economy/xinshou.h"
#include "economy/yiyuanlibao.h"
#include "presentation/RewardPopOut.h"
#include "presentation/panels/PanelCatalog.h"

namespace {

// The daily pass offer takes its nine item pictures from its template.
engine::Component* makeSaleAd3UIPanel(engine::Node& node, const engine::TemplateFields& fields) {
    // The component is added before the pictures are read, so a missing or bad list still gives a
    // working panel that keeps its default pictures.
    auto* panel = node.addComponent<SaleAd3UIPanel>();
    if (!fields.has("ListLove")) return panel;
    const std::vector<engine::Sprite> pictures = fields.getSprites("ListLove");
    // The count must equal the array's size before copying: a longer list would write past the
    // end, and a shorter one would leave a mix of new and default pictures.
    if (pictures.size() != panel->ListLove.size()) {
        fields.reportBad("ListLove", "nine sprite paths");
        return panel;
    }
    std::copy(pictures.begin(), pictures.end(), panel->ListLove.begin());
    return panel;
}

}  // namespace

void RegisterEconomyParts() {
    RegisterPurchaseWindows();
    // The text passed with the event is ignored: a lapse is handled the same way whatever it
    // names.
    PurchaseFront::SubscriptionLapsed.Join([](const std::string&) { SubscriptionState::Lapsed(); });
    JoinPanelClass(PanelClassOf<PayMaskPanel>("PayMaskPanel", UIPanelType::PayMaskPanel));
    JoinPanelClass(PanelClassOf<MonthDingYuePanel>("MonthDingYuePanel", UIPanelType::MonthDingYuePanel));
    JoinPanelClass(PanelClassOf<RemoveAdsInfoPanel>("RemoveAdsInfoPanel", UIPanelType::RemoveAdsPanel));
    // Joined by hand because its maker needs the template's fields to read the pictures; the
    // neighbouring panels use PanelClassOf.
    JoinPanelClass({"SaleAd3UIPanel", UIPanelType::SaleAd3UI, [] { return SaleAd3UIPanel::Binding().outline(); },
                    &makeSaleAd3UIPanel});
    engine::ComponentRegistry::global().add(
        "ZeltProducts", [](engine::Node& node, const engine::TemplateFields& fields) -> engine::Component* {
            auto* product = node.addComponent<ZeltProducts>();
            product->productsId = fields.getString("productsId");
            // A template that does not give this field makes the product consumable, so a product
            // to be owned for good must state false.
            product->Consumable = fields.getBool("Consumable", true);
            return product;
        });
    JoinPanelClass(PanelClassOf<MonthDingYueSendRewardEveryDayPanel>(
        "MonthDingYueSendRewardEveryDayPanel", UIPanelType::MonthDingYueSendRewardEveryDayPanel));
    JoinPanelClass(PanelClassOf<MonthDingYueTodaySendOverPanel>("MonthDingYueTodaySendOverPanel",
                                                                UIPanelType::MonthDingYueTodaySendOverPanel));
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(BuySkillUI::action); });
    // Each entry tests a weak slot at the moment of asking, so a closed window stops counting
    // without having to unregister. A new window of this sort needs its own entry here.
    OpenWindows::Join([] { return bool(BuyGoldUIByDiamonds::action); });
    OpenWindows::Join([] { return bool(BuyGoldUI::action); });
    OpenWindows::Join([] { return bool(ChinaShopUI::action); });
    OpenWindows::Join([] { return bool(BuyLivesUI::action); });
    OpenWindows::Join([] { return bool(BuySkillUIChina::action); });
    OpenWindows::Join([] { return bool(BuyLivesChinaUI::action); });
    OpenWindows::Join([] { return bool(SaleAdUI::action); });
    OpenWindows::Join([] { return bool(EnBuyLives::action); });
    OpenWindows::Join([] { return bool(EnSuperSale::action); });
    OpenWindows::Join([] { return bool(cdkeyUI::action); });
    OpenWindows::Join([] { return bool(PackSkillIconUI::action); });
    // A grant shows over the offer and shop windows and refreshes them.
    ChinaPay::FirstPacksUINode = []() -> engine::Node* {
        // Null tells the caller that the window is not open; the two hooks after this one follow
        // the same rule.
        return FirstPacksUI::action ? &FirstPacksUI::action->node() : nullptr;
    };
    ChinaPay::ShopUINode = []() -> engine::Node* { return ShopUI::action ? &ShopUI::action->node() : nullptr; };
    ChinaPay::cdkeyUINode = []() -> engine::Node* { return cdkeyUI::action ? &cdkeyUI::action->node() : nullptr; };
    ChinaPay::LoadDataShopUI = [] {
        // A grant can arrive with the shop closed, so the handle is tested first and the call then
        // does nothing. The two button refreshes below work alike.
        if (ChinaShopPanel::panel) ChinaShopPanel::panel->LoadDataShopUI();
    };
    ChinaPay::xinshouResUIBtn = [] {
        if (xinshou::action) xinshou::action->ResUIBtn();
    };
    ChinaPay::yiyuanlibaoResUIBtn = [] {
        if (yiyuanlibao::action) yiyuanlibao::action->ResUIBtn();
    };
    // A reward pop-out holds back over the booster shops and closes the lives window.
    RewardPopOut::BuySkillUIOpen = [] { return BuySkillUI::action || BuySkillUIChina::action; };
    RewardPopOut::CloseLivesUI = [](bool bAnimation) {
        // The handle is read once into a pointer, and with no lives window open the request is
        // dropped. The animation choice is passed on unchanged.
        if (BuyLivesUI* window = BuyLivesUI::action.get()) window->CloseLivesUI(bAnimation);
    };
}
