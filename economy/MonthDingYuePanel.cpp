/*
 * Shows the subscription offer with its price and passes the taps on to the base panel. InitUI
 * publishes the panel, sets the texts by language key and then puts the price on the buy button.
 * Buying is left wholly to the base class; closing is guarded here and then done by the base.
 */
#include "economy/MonthDingYuePanel.h"

#include "core/platform/PurchaseFront.h"
#include "presentation/BaseUIAnimation.h"

const MonthDingYuePanel::Table& MonthDingYuePanel::Binding() {
    using D = MonthDingYuePanelDetail;
    using P = MonthDingYuePanel;
    // The table is built on the first call and shared by all later panels. The buy handler is
    // inherited, so it is named through this class.
    static const Table table{
        Table::widget("bg/title", &D::title),
        Table::widget("bg/buyBtn/buyBtnText", &D::buyBtnText),
        Table::widget("bg/Once/OnceTimeTitle", &D::OnceTimeTitle),
        Table::widget("bg/Once/OnceTimeDesc", &D::OnceTimeDesc),
        Table::widget("bg/Everyday/EverydayTitle", &D::EverydayTitle),
        Table::widget("bg/Everyday/EverydayDesc", &D::EverydayDesc),
        Table::widget("bg/RemoveSubDesc", &D::RemoveSubDesc),
        Table::button("bg/buyBtn", &D::buyBtn, NewBtnType::NONE, &P::BuyMonthDingYue),
        Table::button("bg/CloseBtn", &D::CloseBtn, NewBtnType::NONE, &P::CloseBtnOnclick),
    };
    return table;
}

// If the store names "4.99" and the unit is "/Month", the button reads "4.99/Month".
std::string MonthDingYuePanel::PriceText() {
    const BaseUIAnimation* service = BaseUIAnimation::action.get();
    const std::string unit = service ? service->GetLanguage("MonthDingYuePerMonth") : "/Month";
    const std::optional<std::string> price = PurchaseFront::LocalisedPrice(kProductId);
    return price ? *price + unit : unit;
}

void MonthDingYuePanel::InitUI() {
    panel = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        // The settings' "Manage" button has the offer's usual key; the offer says what it is.
        service->SetLanguageFont("MonthDingYueOfferTitle", detail.title.get(), "", false);
        service->SetLanguageFont("OnceTimeTitle", detail.OnceTimeTitle.get(), "", false);
        service->SetLanguageFont("OnceTimeDesc", detail.OnceTimeDesc.get(), "", false);
        service->SetLanguageFont("EverydayTitle", detail.EverydayTitle.get(), "", false);
        service->SetLanguageFont("EverydayDesc", detail.EverydayDesc.get(), "", false);
        service->SetLanguageFont("RemoveSubDesc", detail.RemoveSubDesc.get(), "", false);
    }
    // This stands outside the service check because PriceText has its own fallback unit. It is set
    // once, so a price that arrives later does not change an open panel.
    if (engine::ui::Text* price = detail.buyBtnText.get()) price->setText(PriceText());
}

void MonthDingYuePanel::CloseBtnOnclick() {
    if (closing_) return;
    closing_ = true;
    MonthDingYuePanelBase::CloseBtnOnclick();
}
