/*
 * Ties the node paths of the level-start panel to the fields of its detail struct, and its buttons
 * to handler methods. The rows are gathered once, on the first call, and the finished table is
 * then shared by later callers. The button rows point at virtual methods, so a tap bound here
 * reaches the override in the derived panel.
 */
#include "level/PlayPanelBase.h"

#include <string>
#include <vector>

#include "presentation/panels/UI.h"

const PlayPanelBase::Table& PlayPanelBase::Binding() {
    using D = PlayPanelDetail;
    using P = PlayPanelBase;
    // A text node fills three fields, its Text, Shadow and ContentSizeFitter, so this helper is
    // handed the whole row list where widget and button each give back a single row.
    constexpr auto text = &Table::text;
    // A static local is initialised by the first caller only, and since C++11 that is thread-safe,
    // so the lambda runs once.
    static const Table table = [&] {
        std::vector<Table::Row> rows;
        rows.push_back(Table::widget("Top", &D::Top_Image));
        text(rows, "Top/PlayUILevelTitle", &D::PlayUILevelTitle_Text, &D::PlayUILevelTitle_Shadow,
             &D::PlayUILevelTitle_ContentSizeFitter);
        rows.push_back(Table::widget("Top/CenterImag", &D::CenterImag_Image));
        rows.push_back(Table::widget("Top/StarPanel", &D::StarPanel_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg1", &D::starbg1_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg2", &D::starbg2_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg3", &D::starbg3_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg1/star1", &D::star1_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg2/star2", &D::star2_Image));
        rows.push_back(Table::widget("Top/StarPanel/starbg3/star3", &D::star3_Image));
        text(rows, "Top/LevelRemarkText", &D::LevelRemarkText_Text, &D::LevelRemarkText_Shadow,
             &D::LevelRemarkText_ContentSizeFitter);
        rows.push_back(Table::widget("Top/SkillSelect", &D::SkillSelect_Image));
        rows.push_back(
            Table::widget("Top/SkillSelect/PlaySkillSelectFather", &D::PlaySkillSelectFather_GridLayoutGroup));
        rows.push_back(Table::widget("Top/StartBtn", &D::StartBtn_Image));
        // The path appears twice on purpose: the row above fills the Image of the node, this one
        // its Button and the handler.
        rows.push_back(Table::button("Top/StartBtn", &D::StartBtn_Button, NewBtnType::NONE, &P::OnStartBtn));
        text(rows, "Top/StartBtn/PlayUIStarBtnText", &D::PlayUIStarBtnText_Text, &D::PlayUIStarBtnText_Shadow,
             &D::PlayUIStarBtnText_ContentSizeFitter);
        rows.push_back(Table::widget("Top/StartBtn/finger", &D::finger_SkeletonAnimation));
        rows.push_back(Table::widget("Top/ostrelAdBtn1", &D::ostrelAdBtn1_Image));
        rows.push_back(
            Table::button("Top/ostrelAdBtn1", &D::ostrelAdBtn1_Button, NewBtnType::NONE, &P::OnostrelAdBtn1));
        // The path keeps the node's space and brackets, which a C++ name cannot hold, hence the
        // field PlayUIStarBtnText1. Paths are plain strings, so the compiler does not notice when
        // one stops matching.
        text(rows, "Top/ostrelAdBtn1/PlayUIStarBtnText (1)", &D::PlayUIStarBtnText1_Text,
             &D::PlayUIStarBtnText1_Shadow, &D::PlayUIStarBtnText1_ContentSizeFitter);
        rows.push_back(Table::widget("Top/ostrelAdBtn2", &D::ostrelAdBtn2_Image));
        rows.push_back(
            Table::button("Top/ostrelAdBtn2", &D::ostrelAdBtn2_Button, NewBtnType::NONE, &P::OnostrelAdBtn2));
        rows.push_back(Table::widget("Top/CloseButton", &D::CloseButton_Image));
        rows.push_back(Table::button("Top/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
        rows.push_back(Table::widget("Top/GuideImg", &D::GuideImg_Image));
        rows.push_back(Table::widget("Top/ChinaLoveImage", &D::ChinaLoveImage_Image));
        rows.push_back(Table::widget("Top/LoveMove", &D::LoveMove_Image));
        rows.push_back(Table::widget("Top/LoveMove/fx_life/ui_elf", &D::ui_elf_SkeletonAnimation));
        return Table(std::move(rows));
    }();
    return table;
}

// No panel is named in the call, so it suits a button on the panel in front; PlayPanel overrides
// it.
void PlayPanelBase::OnCloseButton() { UI::Instance().ClosePanel(true); }
