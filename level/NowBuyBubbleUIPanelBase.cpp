/*
 * Ties the offer's widgets to the fields of its detail struct by node path, and its buttons to
 * virtual handlers. The table holds pointers to the base class's methods, and a call through them
 * reaches the derived panel's override. The base gives a default close, and the two pay handlers
 * do nothing until overridden.
 */
#include "level/NowBuyBubbleUIPanelBase.h"

#include "presentation/panels/UI.h"

const NowBuyBubbleUIPanelBase::Table& NowBuyBubbleUIPanelBase::Binding() {
    using D = NowBuyBubbleUIPanelDetail;
    using P = NowBuyBubbleUIPanelBase;
    // Built at the first call and shared by later ones. The paths must match the panel's node
    // names exactly, with spaces and numbers such as "Image (2)". A node may have two rows, one
    // for its button and one for its image.
    static const Table table{
        Table::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
        Table::widget("bg/CloseButton", &D::CloseButton_Image),
        Table::widget("bg/BuyBubbleTtitle", &D::BuyBubbleTtitle_Text),
        Table::widget("bg/Image/BuyBubbleRemark123", &D::BuyBubbleRemark123_Text),
        Table::widget("bg/Image", &D::Image_Image),
        Table::widget("bg/Image (2)", &D::Image2_Image),
        Table::widget("bg/Icon (1)/mygold (1)", &D::mygold1_Image),
        Table::widget("bg/Icon (1)", &D::Icon1_Image),
        Table::widget("bg/Image (1)/mygold", &D::mygold_Text),
        Table::widget("bg/Down/Icon", &D::DownIcon_Image),
        Table::widget("bg/Down/Grid/PayBubble/Icon (1)", &D::PayBubbleIcon_Image),
        Table::widget("bg/Down/Grid/PayBubble/GoldNumber1233", &D::GoldNumber1233_Text),
        Table::widget("bg/Down/Grid/PayBubble/GoldNumberm", &D::GoldNumberm_Text),
        Table::button("bg/Down/Grid/PayBubble", &D::PayBubble_Button, NewBtnType::NONE, &P::OnPayBubble),
        Table::widget("bg/Down/Grid/PayBubble", &D::PayBubble_Image),
        Table::widget("bg/Down/Grid/PayBubblead/Icon (1)", &D::PayBubbleadIcon_Image),
        Table::button("bg/Down/Grid/PayBubblead", &D::PayBubblead_Button, NewBtnType::NONE, &P::OnPayBubblead),
        Table::widget("bg/Down/Grid/PayBubblead", &D::PayBubblead_Image),
        Table::widget("bg/Down/Grid", &D::Grid_GridLayoutGroup),
        Table::widget("bg/Down", &D::Down_Image),
        Table::widget("bg/BuyBubbleRemark", &D::BuyBubbleRemark_Text),
        Table::widget("bg", &D::bg_Image),
    };
    return table;
}

void NowBuyBubbleUIPanelBase::OnCloseButton() { UI::Instance().ClosePanel(true); }
