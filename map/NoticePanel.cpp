/*
 * Shows one notice, its text picked by a number, and runs the follow-up once the panel has closed.
 * The opener writes iNoticePanelType before OpenPanel; InitUI reads it for the text and OnExit
 * reads it again for the action, so it must not change in between. The two buttons only record the
 * answer in bNoticePanelType and close the panel; OnExit acts on that answer.
 */
#include "map/NoticePanel.h"

#include <string>

#include "core/DataManager.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/InitAndroid.h"

void NoticePanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

const NoticePanelBase::Table& NoticePanelBase::Binding() {
    using D = NoticePanelDetail;
    using P = NoticePanelBase;
    // Built at the first call and shared afterwards. The button entries point to virtual methods
    // of the base, so a click reaches the overrides in NoticePanel.
    static const Table table{
        Table::widget("bg/Title", &D::Title_Text),
        Table::widget("bg/Image/RemarkText", &D::RemarkText_Text),
        Table::widget("bg/Image", &D::Image_Image),
        Table::widget("bg/Image (1)", &D::Image1_Image),
        Table::widget("bg/OkBtn/OkText", &D::OkText_Text),
        Table::widget("bg/OkBtn", &D::OkBtn_Image),
        Table::button("bg/OkBtn", &D::OkBtn_Button, NewBtnType::NONE, &P::OnOkBtn),
        Table::widget("bg", &D::bg_Image),
        Table::widget("CloseButton", &D::CloseButton_Image),
        Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton),
    };
    return table;
}

void NoticePanel::InitUI() {
    panel = this;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("NoticeText1", detail.Title_Text.get(), "", false);
        service->SetLanguageFont("NoticeText2", detail.OkText_Text.get(), "", false);
        const int kind = DataManager::Instance().iNoticePanelType;
        const std::string key = "NoticeText" + std::to_string(kind);
        service->SetLanguageFont(key, detail.RemarkText_Text.get(), "", false);
        // Must follow SetLanguageFont, which supplies the text holding the LINKADDRESS mark. Only
        // the first mark is replaced; a text without it stays unchanged.
        if (engine::ui::Text* remark = detail.RemarkText_Text.get(); remark && kind == kLinkNotOpened) {
            std::string text = remark->text();
            if (const auto at = text.find("LINKADDRESS"); at != std::string::npos)
                text.replace(at, std::string("LINKADDRESS").size(), shownAddress_);
            remark->setText(text);
        }
    }
}

void NoticePanel::OnOkBtn() {
    DataManager::Instance().bNoticePanelType = true;
    UI::Instance().ClosePanel(true, false);
}

void NoticePanel::OnCloseButton() {
    DataManager::Instance().bNoticePanelType = false;
    UI::Instance().ClosePanel(true, false);
}

void NoticePanel::OnExit() {
    DataManager& data = DataManager::Instance();
    if (!data.bNoticePanelType) return;
    // Cleared before anything else, so one OK counts for one exit only.
    data.bNoticePanelType = false;
    InitAndroid* bridge = InitAndroid::action.get();
    if (!bridge) return;
    // The phone's road on every platform: the cloud's own code decides what the save and load do.
    const int kind = data.iNoticePanelType;
    if (kind == 4) bridge->FileBaseSave();
    else if (kind == 7) bridge->FilebaseLoad();
    else return;
    if (CloudAccountHere && CloudAccountHere()) return;
    // No answer will come: say so rather than nothing.
    data.iNoticePanelType = kNoService;
    // Reopens this panel with kind 10. Its OK ends at the else above, so the notice does not
    // repeat itself.
    UI::Instance().OpenPanel(UIPanelType::NoticePanel);
}

void NoticePanel::TellLinkNotOpened(const std::string& address) {
    // Kept in a static member because it is set before the panel opens and read later by InitUI.
    shownAddress_ = address;
    DataManager::Instance().iNoticePanelType = kLinkNotOpened;
    UI::Instance().OpenPanel(UIPanelType::NoticePanel);
}
