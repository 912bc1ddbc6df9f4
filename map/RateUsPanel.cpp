/*
 * Binds the rating prompt's widgets by path, fills in its texts and handles its two buttons. Both
 * buttons close the panel and open the Play panel; continue first goes through GoToStoreRating,
 * which the older rating window calls as well. The closing_ flag is shared by both handlers, so
 * the first press decides.
 */
#include "map/RateUsPanel.h"

#include "core/DataManager.h"
#include "map/ExternalLinks.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/FaceBookApi.h"

const RateUsPanelBase::Table& RateUsPanelBase::Binding() {
    using D = RateUsPanelDetail;
    using P = RateUsPanelBase;
    // Built on the first call and then shared. A node can appear twice, once for its Image and
    // once for its Button. The handlers are virtual, so binding the base methods still runs
    // RateUsPanel's overrides.
    static const Table table{
        Table::widget("bg/Icon", &D::Icon_Image),
        Table::widget("bg/BuyBubbleTitleBg/QuitUITitle", &D::QuitUITitle_Text),
        Table::widget("bg/BuyBubbleTitleBg", &D::BuyBubbleTitleBg_Image),
        Table::widget("bg/QuitUIRemark", &D::QuitUIRemark_Text),
        Table::widget("bg/CloseButton", &D::CloseButton_Image),
        Table::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
        Table::widget("bg/ContinueBtn/QuitUIContinuebtn", &D::QuitUIContinuebtn_Text),
        Table::widget("bg/ContinueBtn", &D::ContinueBtn_Image),
        Table::button("bg/ContinueBtn", &D::ContinueBtn_Button, NewBtnType::NONE, &P::OnContinueBtn),
        Table::widget("bg", &D::bg_Image),
    };
    return table;
}

void RateUsPanel::InitUI() {
    panel = this;
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (!service) return;
    service->SetLanguageFont("RateUsUITitle", detail.QuitUITitle_Text.get(), "", false);
    service->SetLanguageFont("RateUsUIRemark", detail.QuitUIRemark_Text.get(), "", false);
    service->SetLanguageFont("QuitUIContinuebtn", detail.QuitUIContinuebtn_Text.get(), "", false);
}

void GoToStoreRating() {
    ExternalLinks::Open(ExternalLinks::StorePageLink());
    // Recorded as soon as the link has been requested, whatever the player does on the store page.
    DataManager::Instance().SaveUserDate("DB_Google_Score", 1);
    if (FaceBookApi* social = FaceBookApi::Action.get()) social->LogRatedEvent("", "", 5, 5);
}

void RateUsPanel::OnContinueBtn() {
    if (closing_) return;
    closing_ = true;
    GoToStoreRating();
    // ClosePanel names no panel, so it has to run before Play is opened.
    UI::Instance().ClosePanel(true, false);
    UI::Instance().OpenPanel(UIPanelType::Play);
}

void RateUsPanel::OnCloseButton() {
    if (closing_) return;
    closing_ = true;
    UI::Instance().ClosePanel(true, false);
    UI::Instance().OpenPanel(UIPanelType::Play);
}
