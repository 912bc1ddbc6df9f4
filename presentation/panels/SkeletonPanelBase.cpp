/*
 * Ties the placeholder panel's widgets to its fields through a table that is built once and
 * shared.
 */
#include "presentation/panels/SkeletonPanelBase.h"

#include <string>

#include "presentation/panels/UI.h"

const SkeletonPanelBase::Table& SkeletonPanelBase::Binding() {
    using D = SkeletonPanelDetail;
    static const Table table{
        Table::widget("bg/Title", &D::Title_Text),
        Table::widget("bg", &D::bg_Image),
        Table::widget("CloseButton", &D::CloseButton_Image),
        Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &SkeletonPanelBase::OnCloseButton),
    };
    return table;
}

void SkeletonPanelBase::InitUI() {
    // Relies on uiType being set already, which holds because start() runs after the manager has
    // entered the panel.
    if (auto* title = detail.Title_Text.get()) title->setText(std::string(UIPanelTypeName(uiType)));
}

void SkeletonPanelBase::OnCloseButton() { UI::Instance().ClosePanel(); }
