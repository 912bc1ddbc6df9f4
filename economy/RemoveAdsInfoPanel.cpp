/*
 * Offers the advert-free product, showing its price and passing the tap on to PurchaseFront.
 * Closing it also picks the next level and, when it was the last open panel, opens that level's
 * start panel. The shared closing flag lets the closing steps run only once.
 */
#include "economy/RemoveAdsInfoPanel.h"

#include <algorithm>
#include <optional>
#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/StoreProducts.h"
#include "core/TestScript.h"
#include "core/platform/PurchaseFront.h"
#include "core/sound/SoundController.h"
#include "engine/Log.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {
constexpr int kLastLevel = 600;
}

const RemoveAdsInfoPanel::Table& RemoveAdsInfoPanel::Binding() {
    using D = RemoveAdsInfoPanelDetail;
    using P = RemoveAdsInfoPanel;
    static const Table table{
        Table::widget("bg/title", &D::title),
        Table::widget("bg/RemoveAdsDesc", &D::RemoveAdsDesc),
        Table::widget("bg/BuyRemoveAdsBtn/BuyRemoveAdsBtnText", &D::BuyRemoveAdsBtnText),
        Table::button("bg/BuyRemoveAdsBtn", &D::BuyRemoveAdsBtn, NewBtnType::NONE, &P::BuyAdsFreeClick),
        Table::button("bg/CloseBtn", &D::CloseBtn, NewBtnType::NONE, &P::CloseOnClick),
    };
    return table;
}

void RemoveAdsInfoPanel::InitUI() {
    panel = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("ADS_FREE", detail.title.get(), "", false);
        service->SetLanguageFont("RemoveAdsInfoDesc", detail.RemoveAdsDesc.get(), "", false);
    }
    // The store's own price first; the pay table's while the store has named none.
    std::optional<std::string> price = PurchaseFront::LocalisedPrice(StoreProducts::kAdsFree);
    // If the pay table has no text either, price stays unset and the button keeps the text it
    // already has.
    if (!price) {
        const std::string listed = StoreProducts::PriceText(kPayKey);
        if (!listed.empty()) price = listed;
    }
    if (engine::ui::Text* text = detail.BuyRemoveAdsBtnText.get(); text && price) text->setText(*price);
}

void RemoveAdsInfoPanel::BuyAdsFreeClick() {
    // Asked at each tap, not when the panel opens, so a change of the flag in between counts.
    if (TestScript::Instance().GetInt("IsClearAd", 0) == 1) {
        engine::Log::info("RemoveAdsInfoPanel: adverts are removed already; nothing to buy");
        return;
    }
    PurchaseFront::BuyOnce(*this, kPayKey);
}

void RemoveAdsInfoPanel::CloseOnClick() {
    if (closing_) return;
    closing_ = true;
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    // Past the last level there is no next one to start.
    const int passed = DataManager::Instance().GetUserDataI("DB_iNowPassLevelID");
    // Having passed level 41 selects 42; having passed 600 selects 600 again. The choice is made
    // before the start panel can open.
    LevelManager::Instance().iNowSelectLevelIndex = std::min(passed + 1, kLastLevel);
    UI& ui = UI::Instance();
    ui.ClosePanel();
    // Counted after this panel is closed; counted earlier, it would include this panel and never
    // reach zero.
    if (ui.GetPanelCount() == 0) ui.OpenPanel(UIPanelType::Play);
}
