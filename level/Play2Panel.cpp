/*
 * Builds the tables that tie node paths in two sibling panels to the members of their detail
 * structs and to their button handlers. bodyRows() adds the rows both share, then each Binding()
 * appends its own and keeps the finished table for later calls. Both close buttons go to the UI
 * manager.
 */
#include "level/Play2Panel.h"

#include <vector>

#include "presentation/panels/UI.h"

namespace {

// The rows both kinds bind, for the binding of either.
template <class Table, class D, class P>
void bodyRows(std::vector<typename Table::Row>& rows) {
    // The same path appears twice because the Image and the Button are separate components of one
    // object, each with its own member.
    rows.push_back(Table::widget("bg/CloseButton", &D::CloseButton_Image));
    // The handler is a pointer to a virtual method, so an override in a derived panel is the one
    // that runs.
    rows.push_back(Table::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
    rows.push_back(Table::widget("bg/BuyBubbleTitleBg/AdAwardTitle", &D::AdAwardTitle_Text));
    rows.push_back(Table::widget("bg/BuyBubbleTitleBg", &D::BuyBubbleTitleBg_Image));
    rows.push_back(Table::widget("bg/Count", &D::Count_Text));
    rows.push_back(Table::widget("bg/AdAwardRemark", &D::AdAwardRemark_Text));
    rows.push_back(Table::widget("bg/Text", &D::Text_Text));
}

}  // namespace

const Play2PanelBase::Table& Play2PanelBase::Binding() {
    using D = Play2PanelDetail;
    using P = Play2PanelBase;
    // Built on the first call and kept in a function-local static, so the returned reference stays
    // valid afterwards.
    static const Table table = [] {
        std::vector<Table::Row> rows;
        bodyRows<Table, D, P>(rows);
        rows.push_back(Table::widget("bg/Down/bg", &D::Down_bg_Image));
        rows.push_back(Table::widget("bg/Down/Icon", &D::Icon_Image));
        rows.push_back(Table::widget("bg/Down/EnterBtn/AdAwardUIOK", &D::AdAwardUIOK_Text));
        rows.push_back(Table::widget("bg/Down/EnterBtn", &D::EnterBtn_Image));
        rows.push_back(Table::button("bg/Down/EnterBtn", &D::EnterBtn_Button, NewBtnType::NONE, &P::OnEnterBtn));
        rows.push_back(Table::widget("bg", &D::bg_Image));
        return Table(std::move(rows));
    }();
    return table;
}

const Play3PanelBase::Table& Play3PanelBase::Binding() {
    using D = Play3PanelDetail;
    using P = Play3PanelBase;
    static const Table table = [] {
        std::vector<Table::Row> rows;
        // Compiles only while Play3PanelDetail names its shared members exactly as
        // Play2PanelDetail does.
        bodyRows<Table, D, P>(rows);
        rows.push_back(Table::widget("bg", &D::bg_Image));
        return Table(std::move(rows));
    }();
    return table;
}

void Play2PanelBase::OnCloseButton() { UI::Instance().ClosePanel(true); }
void Play3PanelBase::OnCloseButton() { UI::Instance().ClosePanel(true); }
