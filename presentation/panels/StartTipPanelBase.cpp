/*
 * Builds the table that links the agreement panel's template paths to the fields of its record and
 * its buttons to handlers. A lambda called on the spot collects the rows, and the finished table
 * is static, so it is made once. Row order matters where two rows fill the same field, because the
 * later one wins. The handlers are virtual, so naming them through the base class still reaches a
 * derived panel's overrides.
 */
#include "presentation/panels/StartTipPanelBase.h"

#include <string>

const StartTipPanelBase::Table& StartTipPanelBase::Binding() {
    using D = StartTipPanelDetail;
    using P = StartTipPanelBase;
    constexpr auto text = &Table::text;
    static const Table table = [&] {
        std::vector<Table::Row> rows;
        text(rows, "bg/ltite", &D::ltite_Text, &D::ltite_Shadow, &D::ltite_ContentSizeFitter);
        // The two agreement views: the same record fields take both, the second wins.
        auto view = [&text](std::vector<Table::Row>& out, const std::string& holder, const std::string& scroll,
                            engine::Weak<engine::ui::ScrollRect> D::*rect, engine::Weak<engine::ui::Image> D::*look) {
            // Gives "bg/GameObject/Image" in the first call and "bg/GameObject (1)/Image" in the
            // second, both for the one field.
            out.push_back(Table::widget(holder + "/Image", &D::Image_Image));
            text(out, scroll + "/Viewport/Content", &D::Content_Text, &D::Content_Shadow, &D::Content_ContentSizeFitter);
            out.push_back(Table::widget(scroll + "/Viewport", &D::Viewport_Mask));
            out.push_back(Table::widget(scroll + "/Viewport", &D::Viewport_Image));
            // The scroll view and its image go to fields the caller names, so these two stay
            // reachable for both views.
            out.push_back(Table::widget(scroll, rect));
            out.push_back(Table::widget(scroll, look));
        };
        view(rows, "bg/GameObject", "bg/GameObject/Select1ScrollView (1)", &D::Select1ScrollView1_ScrollRect,
             &D::Select1ScrollView1_Image);
        // Must stay after the first call: StartTipPanel::InitUI counts on Content_Text naming this
        // second view when it sets "gameinfo5".
        view(rows, "bg/GameObject (1)", "bg/GameObject (1)/Select1ScrollView", &D::Select1ScrollView_ScrollRect,
             &D::Select1ScrollView_Image);
        text(rows, "bg/imok1", &D::imok1_Text, &D::imok1_Shadow, &D::imok1_ContentSizeFitter);
        text(rows, "bg/imok2", &D::imok2_Text, &D::imok2_Shadow, &D::imok2_ContentSizeFitter);
        rows.push_back(Table::widget("bg/S_btn1/btn1img", &D::btn1img_Image));
        rows.push_back(Table::button("bg/S_btn1", &D::S_btn1_Button, NewBtnType::STATIC, &P::OnS_btn1));
        rows.push_back(Table::widget("bg/S_btn1", &D::S_btn1_Image));
        rows.push_back(Table::widget("bg/S_btn2/btn2img", &D::btn2img_Image));
        rows.push_back(Table::button("bg/S_btn2", &D::S_btn2_Button, NewBtnType::STATIC, &P::OnS_btn2));
        rows.push_back(Table::widget("bg/S_btn2", &D::S_btn2_Image));
        text(rows, "bg/okokbtn/okbtn", &D::okbtn_Text, &D::okbtn_Shadow, &D::okbtn_ContentSizeFitter);
        rows.push_back(Table::button("bg/okokbtn", &D::okokbtn_Button, NewBtnType::NONE, &P::Onokokbtn));
        rows.push_back(Table::widget("bg/okokbtn", &D::okokbtn_Image));
        // This button and the next are the ones whose handlers flip the ticks in StartTipPanel;
        // its overrides for S_btn1 and S_btn2 are empty.
        rows.push_back(Table::button("bg/S_btn001", &D::S_btn001_Button, NewBtnType::STATIC, &P::OnS_btn001));
        rows.push_back(Table::widget("bg/S_btn001", &D::S_btn001_Image));
        rows.push_back(Table::button("bg/S_btn002", &D::S_btn002_Button, NewBtnType::STATIC, &P::OnS_btn002));
        rows.push_back(Table::widget("bg/S_btn002", &D::S_btn002_Image));
        rows.push_back(Table::widget("bg", &D::bg_Image));
        return Table(std::move(rows));
    }();
    return table;
}
