/*
 * Ties each widget path of the banner's template to a typed slot in the detail struct; the start
 * text's node fills four slots, one for each component it carries.
 */
#include "level/ReadyGoUIPanelBase.h"

const ReadyGoUIPanelBase::Table& ReadyGoUIPanelBase::Binding() {
    using D = ReadyGoUIPanelDetail;
    static const Table table{
        Table::widget("bg/Center/goal_img1", &D::goal_img1_Image),
        Table::widget("bg/Center/ReadGoUI", &D::ReadGoUI_Text),
        Table::widget("bg/Center/ReadGoUI", &D::ReadGoUI_Gradient),
        Table::widget("bg/Center/ReadGoUI", &D::ReadGoUI_Shadow),
        Table::widget("bg/Center/ReadGoUI", &D::ReadGoUI_ContentSizeFitter),
        Table::widget("bg", &D::bg_Image),
    };
    return table;
}
