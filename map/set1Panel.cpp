/*
 * Binds the settings panel's widgets and carries out its buttons. Binding pairs template paths
 * with detail fields and press handlers, InitUI adds the subscription line by hand, and
 * ResLanguage then paints stored switches, account id and labels. The handlers flip a switch, open
 * another panel or an external link, or start the login routine. Handlers that share a target
 * panel leave their choice in DataManager before opening it, and CheckFaceBookLogin keeps the
 * social label in step with the login state.
 */
#include "map/set1Panel.h"

#include <string>

#include "core/DataManager.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "map/ExternalLinks.h"
#include "map/SettingsCommon.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "core/platform/InitAndroid.h"

void set1PanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

const set1PanelBase::Table& set1PanelBase::Binding() {
    using D = set1PanelDetail;
    using P = set1PanelBase;
    // The lambda runs once, on the first call; later calls return the same table. The rows hold
    // member pointers, not objects, so one table can serve any panel instance.
    static const Table table = [] {
        std::vector<Table::Row> rows;
        // One node carries four components here, so the same path gives four rows, told apart by
        // the type of the field each one fills.
        auto titled = [&rows](const std::string& path, engine::Weak<engine::ui::Text> D::*t, engine::Weak<Gradient> D::*g,
                              engine::Weak<engine::ui::Shadow> D::*s, engine::Weak<engine::ui::ContentSizeFitter> D::*f) {
            rows.push_back(Table::widget(path, t));
            rows.push_back(Table::widget(path, g));
            rows.push_back(Table::widget(path, s));
            rows.push_back(Table::widget(path, f));
        };
        // Image and button sit on the same node. The handler is a pointer to a virtual method of
        // the base, so a press reaches the override in set1Panel and not the empty base body.
        auto pressed = [&rows](const std::string& path, engine::Weak<engine::ui::Image> D::*i,
                               engine::Weak<engine::ui::Button> D::*b, void (P::*handler)()) {
            rows.push_back(Table::widget(path, i));
            rows.push_back(Table::button(path, b, NewBtnType::STATIC, handler));
        };
        titled("bg/SetSetPanelTitle", &D::SetSetPanelTitle_Text, &D::SetSetPanelTitle_Gradient,
               &D::SetSetPanelTitle_Shadow, &D::SetSetPanelTitle_ContentSizeFitter);
        rows.push_back(Table::widget("bg/Image", &D::Image_Image));
        pressed("bg/Image/S_MusicBtn", &D::S_MusicBtn_Image, &D::S_MusicBtn_Button, &P::OnS_MusicBtn);
        pressed("bg/Image/S_SoundBtn", &D::S_SoundBtn_Image, &D::S_SoundBtn_Button, &P::OnS_SoundBtn);
        rows.push_back(Table::widget("bg/Image/PushText", &D::PushText_Text));
        // The tick inside the push button; ShowPushTick shows or hides its node.
        rows.push_back(Table::widget("bg/Image/S_PushBtn/PushImage", &D::PushImage_Image));
        pressed("bg/Image/S_PushBtn", &D::S_PushBtn_Image, &D::S_PushBtn_Button, &P::OnS_PushBtn);
        Table::text(rows, "bg/Image/S_SaveBtn/SaveText", &D::SaveText_Text, &D::SaveText_Shadow,
                    &D::SaveText_ContentSizeFitter);
        pressed("bg/Image/S_SaveBtn", &D::S_SaveBtn_Image, &D::S_SaveBtn_Button, &P::OnS_SaveBtn);
        Table::text(rows, "bg/Image/S_LoadBtn/LoadText", &D::LoadText_Text, &D::LoadText_Shadow,
                    &D::LoadText_ContentSizeFitter);
        pressed("bg/Image/S_LoadBtn", &D::S_LoadBtn_Image, &D::S_LoadBtn_Button, &P::OnS_LoadBtn);
        rows.push_back(Table::widget("bg/S_wanfa/PlayingText", &D::PlayingText_Text));
        pressed("bg/S_wanfa", &D::S_wanfa_Image, &D::S_wanfa_Button, &P::OnS_wanfa);
        rows.push_back(Table::widget("bg/S_lianxi/Consult", &D::Consult_Text));
        pressed("bg/S_lianxi", &D::S_lianxi_Image, &D::S_lianxi_Button, &P::OnS_lianxi);
        rows.push_back(Table::widget("bg/S_yuyan/Language", &D::Language_Text));
        pressed("bg/S_yuyan", &D::S_yuyan_Image, &D::S_yuyan_Button, &P::OnS_yuyan);
        rows.push_back(Table::widget("bg/S_FaceBookBtn/FaceBookText", &D::FaceBookText_Text));
        pressed("bg/S_FaceBookBtn", &D::S_FaceBookBtn_Image, &D::S_FaceBookBtn_Button, &P::OnS_FaceBookBtn);
        rows.push_back(Table::widget("bg/S_zhengce1/zhengce", &D::zhengce_Text));
        pressed("bg/S_zhengce1", &D::S_zhengce1_Image, &D::S_zhengce1_Button, &P::OnS_zhengce1);
        rows.push_back(Table::widget("bg/S_fuwu1/fuwu", &D::fuwu_Text));
        pressed("bg/S_fuwu1", &D::S_fuwu1_Image, &D::S_fuwu1_Button, &P::OnS_fuwu1);
        titled("bg/UserIDText", &D::UserIDText_Text, &D::UserIDText_Gradient, &D::UserIDText_Shadow,
               &D::UserIDText_ContentSizeFitter);
        rows.push_back(Table::widget("bg", &D::bg_Image));
        rows.push_back(Table::widget("CloseButton", &D::CloseButton_Image));
        // Written out and not passed to pressed(), because the close button takes NONE where
        // pressed() gives STATIC.
        rows.push_back(Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &P::OnCloseButton));
        return Table(std::move(rows));
    }();
    return table;
}

namespace {

// A path that is not in the template gives an empty reference and no error, so users of the result
// must test it.
template <class T>
engine::Weak<T> componentAt(engine::Node& root, std::string_view path) {
    engine::Node* child = root.find(std::string(path));
    return child ? engine::Weak<T>(child->getComponent<T>()) : engine::Weak<T>();
}

void setSwitchPicture(const engine::Weak<engine::ui::Image>& image, std::string_view path) {
    if (engine::ui::Image* i = image.get()) i->setSprite(settingscommon::SwitchSprite(path));
}

}  // namespace

// Runs in a fixed order: the subscription fields are looked up first, then the listener is added
// to the button found, and ResLanguage comes last because it writes to subDesc and
// subManageBtnText.
void set1Panel::InitUI() {
    panel = this;
    detail.subDesc = componentAt<engine::ui::Text>(node(), kSubDescPath);
    detail.subManageBtn = componentAt<engine::ui::Button>(node(), kSubManageBtnPath);
    detail.subManageBtnText = componentAt<engine::ui::Text>(node(), kSubManageBtnTextPath);
    // Attached once: a later refresh must not add a second opening per tap.
    const engine::Weak<set1Panel> self(this);
    if (engine::ui::Button* sub = detail.subManageBtn.get())
        sub->onClick.add([self] {
            if (set1Panel* p = self.get()) p->SubManageBtnOnClick();
        });
    ResLanguage();
}

void set1Panel::ShowPushTick() {
    // The stored value runs opposite to the tick: 0 shows it, any other number hides it.
    if (engine::ui::Image* tick = detail.PushImage_Image.get())
        tick->node().setActive(DataManager::Instance().GetUserDataI("DBPushState") == 0);
}

void set1Panel::ResLanguage() {
    DataManager& data = DataManager::Instance();
    const std::string id = data.GetUserDataS("DB_GoogleID");
    // An id of 42 reads "UID:42"; with no id the line is blank, without a bare prefix.
    if (engine::ui::Text* t = detail.UserIDText_Text.get()) t->setText(id.empty() ? std::string() : "UID:" + id);
    ShowPushTick();
    // Only a stored 0 is acted on. Any other value leaves picture and flag as they are, which on a
    // new panel means the template's picture and the flag's initial true. DB_MusicSwitch goes with
    // bSound, and DB_SoundSwitch below with bMusic.
    if (settingscommon::StoredSwitch("DB_MusicSwitch") == 0) {
        setSwitchPicture(detail.S_MusicBtn_Image, kMusicOff);
        bSound = false;
    }
    if (settingscommon::StoredSwitch("DB_SoundSwitch") == 0) {
        setSwitchPicture(detail.S_SoundBtn_Image, kEffectOff);
        bMusic = false;
    }
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        auto label = [service](std::string_view key, const engine::Weak<engine::ui::Text>& text) {
            service->SetLanguageFont(key, text.get(), "", false);
        };
        label("SetSetPanelTitle", detail.SetSetPanelTitle_Text);
        label("SettingsBtn1", detail.SaveText_Text);
        label("SettingsBtn2", detail.LoadText_Text);
        label("SettingsBtn3", detail.PlayingText_Text);
        label("SettingsBtn4", detail.Consult_Text);
        label("SettingsBtn5", detail.Language_Text);
        label("SettingsBtn6", detail.zhengce_Text);
        label("SettingsBtn7", detail.fuwu_Text);
        label("SettingsBtn8", detail.PushText_Text);
        label("MapSetPanelCon", detail.FaceBookText_Text);
        // The label was just set to MapSetPanelCon, the logged-out text, so the remembered state
        // must go back to false with it. For a player who is logged in, the next
        // CheckFaceBookLogin then sees true against false and puts MapSetPanelOut back; with a
        // stale true it would return early and leave the wrong label.
        labelLoggedIn_ = false;
        label("MonthDingYueSettingDesc", detail.subDesc);
        label("MonthDingYueTitle", detail.subManageBtnText);
    }
    ShowPushTick();
}

void set1Panel::OnS_MusicBtn() {
    settingscommon::Click();
    // Flipped first, since both the picture and the controller call below go by the new value:
    // from true, the off picture is set and MusicOFF is called.
    bSound = !bSound;
    setSwitchPicture(detail.S_MusicBtn_Image, bSound ? kMusicOn : kMusicOff);
    if (MusicController* music = MusicController::action.get()) bSound ? music->MusicON() : music->MusicOFF();
}

void set1Panel::OnS_SoundBtn() {
    settingscommon::Click();
    // Same order as the music button, with bMusic standing for the effects.
    bMusic = !bMusic;
    setSwitchPicture(detail.S_SoundBtn_Image, bMusic ? kEffectOn : kEffectOff);
    if (SoundController* sound = SoundController::action.get()) bMusic ? sound->SoundON() : sound->SoundOFF();
}

void set1Panel::OnS_PushBtn() {
    // The toggle is handed the tick's node, or null when the tick was not bound.
    settingscommon::TogglePush(detail.PushImage_Image.get() ? &detail.PushImage_Image->node() : nullptr);
}

void set1Panel::OnS_SaveBtn() {
    // Save and load open the same notice panel and differ only in this number, 4 here and 7 for
    // load, so it is set before the panel opens.
    DataManager::Instance().iNoticePanelType = 4;
    UI::Instance().OpenPanel(UIPanelType::NoticePanel);
}

void set1Panel::OnS_LoadBtn() {
    DataManager::Instance().iNoticePanelType = 7;
    UI::Instance().OpenPanel(UIPanelType::NoticePanel);
}

void set1Panel::OnS_wanfa() { UI::Instance().OpenPanel(UIPanelType::wanfaPanel); }

void set1Panel::OnS_lianxi() { ExternalLinks::Open(ExternalLinks::SupportMailLink()); }

void set1Panel::OnS_yuyan() { UI::Instance().OpenPanel(UIPanelType::yuyanPanel); }

void set1Panel::OnS_FaceBookBtn() {
    settingscommon::Click();
    // The login has to wait, so it runs as a routine and this handler returns at once.
    startRoutine(SecondClickThenLogin());
}

// Waits for btnAnimationTime, clicks a second time and only then logs in or out. The label is not
// touched here; CheckFaceBookLogin changes it once the login state differs.
engine::Routine set1Panel::SecondClickThenLogin() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    settingscommon::Click();
    settingscommon::LogInOrOut();
}

void set1Panel::OnS_zhengce1() {
    // zhencePanel::InitUI reads this flag to choose its text, so it must be set before the panel
    // opens: true for the privacy policy, false for the terms.
    DataManager::Instance().bzhengce = true;
    UI::Instance().OpenPanel(UIPanelType::zhencePanel);
}

void set1Panel::OnS_fuwu1() {
    DataManager::Instance().bzhengce = false;
    UI::Instance().OpenPanel(UIPanelType::zhencePanel);
}

void set1Panel::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

void set1Panel::ShowClose(bool on) {
    // Switches the whole node, so the button bound at the same path goes away with the picture.
    if (engine::ui::Image* close = detail.CloseButton_Image.get()) close->node().setActive(on);
}

void set1Panel::SubManageBtnOnClick() { ExternalLinks::Open(ExternalLinks::SubscriptionLink()); }

void set1Panel::CheckFaceBookLogin() {
    const bool in = settingscommon::LoggedIn();
    // OnUpdate calls this, so the early return keeps the label from being set again on each
    // update. After a login, true differs from false once, the label changes, and later calls stop
    // here.
    if (in == labelLoggedIn_) return;
    labelLoggedIn_ = in;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(in ? "MapSetPanelOut" : "MapSetPanelCon", detail.FaceBookText_Text.get(), "", false);
}
