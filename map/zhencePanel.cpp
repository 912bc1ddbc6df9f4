/*
 * Shows either the privacy policy or the terms in one panel, chosen by DataManager's bzhengce.
 * Binding fills the detail fields from the template, which holds a scroll view for each text;
 * InitUI then hides the view not asked for and sets the matching title. The settings panel sets
 * the flag before it opens this one.
 */
#include "map/zhencePanel.h"

#include "core/DataManager.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

void zhencePanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

const zhencePanelBase::Table& zhencePanelBase::Binding() {
    using D = zhencePanelDetail;
    using P = zhencePanelBase;
    // The lambda runs on the first call only, and the same table is returned from then on.
    static const Table table = [] {
        std::vector<Table::Row> rows;
        const std::string frame = "bg/xinxi1";
        // The text sits deep inside its scroll view, so hiding the Select1ScrollView1 node hides
        // it as well.
        rows.push_back(Table::widget(frame + "/Select1ScrollView1/Viewport/Content", &D::Content1_Text));
        rows.push_back(Table::widget(frame + "/Select1ScrollView1", &D::Select1ScrollView1_ScrollRect));
        rows.push_back(Table::widget(frame + "/Select1ScrollView1", &D::Select1ScrollView1_Image));
        rows.push_back(Table::widget(frame + "/Select1ScrollView2/Viewport/Content", &D::Content2_Text));
        rows.push_back(Table::widget(frame + "/Select1ScrollView2", &D::Select1ScrollView2_ScrollRect));
        rows.push_back(Table::widget(frame + "/Select1ScrollView2", &D::Select1ScrollView2_Image));
        rows.push_back(Table::widget(frame + "/title", &D::title_Text));
        rows.push_back(Table::widget(frame + "/title", &D::title_Gradient));
        rows.push_back(Table::widget(frame + "/title", &D::title_Shadow));
        rows.push_back(Table::widget(frame + "/title", &D::title_ContentSizeFitter));
        rows.push_back(Table::widget(frame + "/Language (2)/Text1", &D::Text1_Text));
        rows.push_back(Table::widget(frame + "/Language (2)", &D::Language2_Image));
        rows.push_back(Table::button(frame + "/Language (2)", &D::Language2_Button, NewBtnType::NONE, &P::OnLanguage2));
        rows.push_back(Table::widget(frame + "/Image", &D::Image_Image));
        rows.push_back(Table::widget(frame, &D::xinxi1_Image));
        rows.push_back(Table::widget("bg", &D::bg_Image));
        rows.push_back(Table::widget("CloseButton", &D::CloseButton_Image));
        rows.push_back(Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
        return Table(std::move(rows));
    }();
    return table;
}

void zhencePanel::InitUI() {
    panel = this;
    // Read once here, so changing the flag later does not alter a panel that is already set up.
    const bool privacy = DataManager::Instance().bzhengce;
    // With the flag true Select1ScrollView2 is hidden and Select1ScrollView1 stays, with false the
    // other way round. The view that stays is not switched on here, so it has to be active
    // already.
    engine::Node* hidden = node().find(privacy ? "bg/xinxi1/Select1ScrollView2" : "bg/xinxi1/Select1ScrollView1");
    if (hidden) hidden->setActive(false);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        // The same keys label the two buttons in the settings panel, so the title matches the
        // button pressed.
        service->SetLanguageFont(privacy ? "SettingsBtn6" : "SettingsBtn7", detail.title_Text.get(), "", false);
        service->SetLanguageFont("SettingsBtn10", detail.Text1_Text.get(), "", false);
    }
}
