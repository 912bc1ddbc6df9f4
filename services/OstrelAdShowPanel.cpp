/*
 * Ties the offer's layout nodes to its detail fields and answers its two buttons. A press on
 * PayBubble goes through the table to the override, which closes the offer and then calls the
 * bridge.
 */
#include "services/OstrelAdShowPanel.h"

#include "core/platform/InitAndroid.h"
#include "engine/Log.h"
#include "presentation/panels/UI.h"

const OstrelAdShowPanelBase::Table& OstrelAdShowPanelBase::Binding() {
    using D = OstrelAdShowPanelDetail;
    using P = OstrelAdShowPanelBase;
    // Built once, on the first call. The PayBubble path is listed twice because that node carries
    // both an image and a button.
    static const Table table{
        Table::widget("bg", &D::bg_Image),
        Table::widget("bg/Down", &D::Down_Image),
        Table::widget("bg/Down/PayBubble", &D::PayBubble_Image),
        Table::button("bg/Down/PayBubble", &D::PayBubble_Button, NewBtnType::NONE, &P::OnPayBubble),
        Table::widget("bg/Down/PayBubble/GoldNumber123", &D::GoldNumber123_Text),
        Table::widget("bg/BuyBubbleRemark", &D::BuyBubbleRemark_Text),
        Table::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
    };
    return table;
}

void OstrelAdShowPanelBase::OnCloseButton() { UI::Instance().ClosePanel(); }

void OstrelAdShowPanel::OnPayBubble() {
    // A second tap while the offer slides out hands nothing over again.
    if (UI::Instance().GetTopPanelType() != UIPanelType::OstrelAdShowPanel) return;
    // Closing needs no bridge, so the offer goes away even when the handover below can only log an
    // error.
    UI::Instance().ClosePanel();
    if (InitAndroid* bridge = InitAndroid::action.get()) bridge->PlayVideoAdOK();
    else engine::Log::error("OstrelAdShowPanel: no bridge object to hand the partner video to");
}
