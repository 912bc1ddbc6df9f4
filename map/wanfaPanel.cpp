/*
 * Ties the how-to-play panel's template to its detail fields and closes the panel. Binding builds
 * one shared table of paths, fields and handlers, and the page area's row also picks up the
 * playingScript that turns the pages.
 */
#include "map/wanfaPanel.h"

#include "presentation/panels/UI.h"

void wanfaPanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

const wanfaPanelBase::Table& wanfaPanelBase::Binding() {
    using D = wanfaPanelDetail;
    using P = wanfaPanelBase;
    // Built on the first call and reused by later ones.
    static const Table table = [] {
        std::vector<Table::Row> rows;
        const std::string pan = "bg/playingpan";
        rows.push_back(Table::widget(pan + "/PlayingText2", &D::PlayingText2_Text));
        rows.push_back(Table::widget(pan + "/PlayingText2", &D::PlayingText2_Gradient));
        rows.push_back(Table::widget(pan + "/PlayingText2", &D::PlayingText2_Shadow));
        rows.push_back(Table::widget(pan + "/PlayingText2", &D::PlayingText2_ContentSizeFitter));
        // The inner of two nested images, the one playingScript changes from page to page; the
        // next row binds the image around it.
        rows.push_back(Table::widget(pan + "/Image/Image", &D::Image1_Image));
        rows.push_back(Table::widget(pan + "/Image", &D::Image_Image));
        Table::text(rows, pan + "/playingtitleText", &D::playingtitleText_Text, &D::playingtitleText_Shadow,
                    &D::playingtitleText_ContentSizeFitter);
        rows.push_back(Table::widget(pan + "/Language (2)/SetUILanguage", &D::SetUILanguage_Text));
        rows.push_back(Table::widget(pan + "/Language (2)", &D::Language2_Image));
        // OnLanguage2 is empty in the base; the page turn comes from the listener
        // playingScript::Bind adds to this same button.
        rows.push_back(Table::button(pan + "/Language (2)", &D::Language2_Button, NewBtnType::NONE, &P::OnLanguage2));
        rows.push_back(Table::widget(pan + "/SetUILanguage (2)", &D::SetUILanguage2_Text));
        rows.push_back(Table::widget(pan, &D::playingpan_Image));
        rows.push_back(Table::widget(pan, &D::playingpan_playingScript));
        rows.push_back(Table::widget("bg", &D::bg_Image));
        rows.push_back(Table::widget("CloseButton", &D::CloseButton_Image));
        rows.push_back(Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
        return Table(std::move(rows));
    }();
    return table;
}
