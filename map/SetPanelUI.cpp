/*
 * Runs the older settings tab as one button list and four sub-pages, of which showOnly leaves at
 * most one visible. awake finds the nodes and connects the buttons from kButtons; start then reads
 * the stored switches, sets the texts and returns to the button list. The music and effects
 * switches keep their state in bSound and bMusic and pass it to the sound controllers. Buttons
 * that open a separate window also ask the drawer, SettingPanelUI, to close.
 */
#include "map/SetPanelUI.h"

#include <array>
#include <string>

#include "core/DataManager.h"
#include "core/EnumUIType.h"
#include "engine/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/ExternalLinks.h"
#include "map/MapPanelUI.h"
#include "map/SettingPanelUI.h"
#include "map/SettingsCommon.h"
#include "map/playingScript.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/MusicController.h"
#include "core/sound/SoundController.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/FaceBookApi.h"

namespace {

// The tab's buttons as its template places them, and what each does.
struct Binding {
    std::string_view path;
    void (SetPanelUI::*handler)();
};
// The first two rows look crossed but match the fields: the node SoundBtn switches music and the
// node MusicBtn switches effects. The array size must follow the rows, because a spare entry would
// hold an empty path and a null handler.
constexpr std::array<Binding, 16> kButtons = {{
    {"SetBtn/SoundBtn", &SetPanelUI::ClickMusic},
    {"SetBtn/MusicBtn", &SetPanelUI::ClickSound},
    {"SetBtn/PushBtn", &SetPanelUI::ClickPushImg},
    {"SetBtn/PlayingBtn", &SetPanelUI::clickplayingbtn},
    {"SetBtn/LanguageBtn", &SetPanelUI::clickSwitchLanguage},
    {"SetBtn/ZhengceBtn", &SetPanelUI::clickzhengche},
    {"SetBtn/FuwuBtn", &SetPanelUI::clickfuwu},
    {"SetBtn/LianxiBtn", &SetPanelUI::Clicklianxi},
    {"SetBtn/FaceBookBtn", &SetPanelUI::ClickFaceBook},
    {"SetBtn/LanguageUIBtn", &SetPanelUI::OpenLanguageUI},
    {"SetBtn/CdKeyBtn", &SetPanelUI::OpenCdKey},
    {"SetBtn/AboutBtn", &SetPanelUI::ClickAbout},
    {"infopan/infoTextBtn", &SetPanelUI::clickxinxireturn},
    {"infopan1/fuwuTextBtn", &SetPanelUI::clickfuwureturn},
    {"Languagepan/ReturnBtn", &SetPanelUI::hideall},
    {"playingpan/ReturnBtn", &SetPanelUI::hideall},
}};

// Text keys set once when the tab starts.
struct Label {
    std::string_view path;
    std::string_view key;
};
// A key may serve several texts, as "SettingsBtn10" does on the four return buttons. The social
// button's text is absent because it depends on the login state; CheckFaceBookLogin sets it.
constexpr std::array<Label, 16> kLabels = {{
    {"SetBtn/Title", "SetSetPanelTitle"},
    {"SetBtn/PushText", "SettingsBtn8"},
    {"SetBtn/PlayingBtn/Text", "SettingsBtn3"},
    {"SetBtn/LianxiBtn/Text", "SettingsBtn4"},
    {"SetBtn/LanguageBtn/Text", "SettingsBtn5"},
    {"SetBtn/ZhengceBtn/Text", "SettingsBtn6"},
    {"SetBtn/FuwuBtn/Text", "SettingsBtn7"},
    {"SetBtn/LanguageUIBtn/Text", "SetUILanguage"},
    {"SetBtn/CdKeyBtn/Text", "cdkeyUITtitle"},
    {"SetBtn/AboutBtn/Text", "aboutChinaUITitle"},
    {"infopan/infoText", "SettingsBtn6"},
    {"infopan1/fuwuText1", "SettingsBtn7"},
    {"infopan/infoTextBtn/infoTextBtnText", "SettingsBtn10"},
    {"infopan1/fuwuTextBtn/fuwuTextBtnText", "SettingsBtn10"},
    {"Languagepan/ReturnBtn/Text", "SettingsBtn10"},
    {"playingpan/ReturnBtn/Text", "SettingsBtn10"},
}};

void setPicture(engine::Node* button, std::string_view path) {
    if (!button) return;
    if (auto* image = button->getComponent<engine::ui::Image>()) image->setSprite(settingscommon::SwitchSprite(path));
}

// The press animation of the older windows, which also locks every click for 0.5 s.
bool pressIfOpen(engine::Node* button) {
    // False tells the caller to drop the press because clicks are locked. Without the animation
    // service the press still counts and just goes unanimated.
    if (!BaseUIAnimation::bClickButton) return false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(button);
    return true;
}

void closeDrawer() {
    // This is a request: CloseSettingBtnUI does nothing while its own guard holds or the drawer is
    // not open.
    if (SettingPanelUI* drawer = SettingPanelUI::action.get()) drawer->CloseSettingBtnUI();
}

}  // namespace

engine::Node* SetPanelUI::at(std::string_view path) const { return node().find(std::string(path)); }

void SetPanelUI::awake() {
    // Published this early so that other components can reach the tab before its start has run.
    action = this;
    SetBtn = at("SetBtn");
    playingpan = at("playingpan");
    Languagepan = at("Languagepan");
    infopan = at("infopan");
    infopan1 = at("infopan1");
    SoundBtn = at("SetBtn/SoundBtn");
    MusicBtn = at("SetBtn/MusicBtn");
    PushImg = at("SetBtn/PushBtn/PushImg");
    FaceBookBtn = at("SetBtn/FaceBookBtn");
    if (engine::Node* id = at("SetBtn/UserIDText")) UserIDText = id->getComponent<engine::ui::Text>();
    if (engine::Node* label = at("SetBtn/FaceBookBtn/Text")) FaceBookText = label->getComponent<engine::ui::Text>();
    if (engine::Node* pages = playingpan.get()) playing = pages->getComponent<playingScript>();
    const engine::Weak<SetPanelUI> self(this);
    for (const Binding& b : kButtons) {
        engine::Node* n = at(b.path);
        auto* button = n ? n->getComponent<engine::ui::Button>() : nullptr;
        // One missing button is logged and skipped, so the remaining rows still get their
        // listeners.
        if (!button) {
            engine::Log::error("SetPanelUI: no button at \"", b.path, "\"");
            continue;
        }
        const auto handler = b.handler;
        button->onClick.add([self, handler] {
            if (SetPanelUI* tab = self.get()) (tab->*handler)();
        });
    }
}

void SetPanelUI::start() {
    action = this;
    DataManager& data = DataManager::Instance();
    if (engine::ui::Text* id = UserIDText.get()) id->setText(data.GetUserDataS("DB_GoogleID"));
    // The push value runs opposite to the two switches below: 0 shows the tick, whereas 0 there
    // means off.
    if (engine::Node* tick = PushImg.get()) tick->setActive(data.GetUserDataI("DBPushState") == 0);
    // The fields begin as true, so just the off state needs work here; the template's own picture
    // stands for on.
    if (settingscommon::StoredSwitch("DB_MusicSwitch") == 0) {
        setPicture(SoundBtn.get(), kMusicOff);
        bSound = false;
    }
    if (settingscommon::StoredSwitch("DB_SoundSwitch") == 0) {
        setPicture(MusicBtn.get(), kEffectOff);
        bMusic = false;
    }
    setLabels();
    if (FaceBookApi* social = FaceBookApi::Action.get()) social->CheckLoginIcon(FaceBookBtn.get());
    // Runs after setLabels, which leaves this label alone.
    CheckFaceBookLogin();
    // Comes last so the tab opens on its button list whichever pages the template left active.
    hideall();
}

void SetPanelUI::setLabels() {
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (!service) return;
    // A text missing from the template is passed over without a log entry, unlike a missing
    // button.
    for (const Label& l : kLabels)
        if (engine::Node* n = at(l.path)) service->SetLanguageFont(l.key, n->getComponent<engine::ui::Text>(), "", false);
}

// Hides all five pages before showing the one asked for, so the order matters: the page itself is
// in the list. A null page leaves the tab blank.
void SetPanelUI::showOnly(engine::Node* page) {
    for (const auto& p : {SetBtn, playingpan, Languagepan, infopan, infopan1})
        if (engine::Node* n = p.get()) n->setActive(false);
    if (page) page->setActive(true);
}

void SetPanelUI::hideall() { showOnly(SetBtn.get()); }

void SetPanelUI::clickplayingbtn() {
    // The page is made active before InitData runs on it.
    showOnly(playingpan.get());
    if (playingScript* pages = playing.get()) pages->InitData();
}

void SetPanelUI::clickSwitchLanguage() { showOnly(Languagepan.get()); }
void SetPanelUI::clickzhengche() { showOnly(infopan.get()); }
void SetPanelUI::clickfuwu() { showOnly(infopan1.get()); }

void SetPanelUI::ClickMusic() {
    settingscommon::Click();
    // A locked press ends here, before the flag flips, so the flag, the picture and the controller
    // stay in step.
    if (!pressIfOpen(SoundBtn.get())) return;
    // With music on, bSound goes from true to false, the picture becomes kMusicOff and MusicOFF is
    // called; the next accepted press reverses all three.
    bSound = !bSound;
    setPicture(SoundBtn.get(), bSound ? kMusicOn : kMusicOff);
    if (MusicController* music = MusicController::action.get()) bSound ? music->MusicON() : music->MusicOFF();
}

void SetPanelUI::ClickSound() {
    settingscommon::Click();
    if (!pressIfOpen(MusicBtn.get())) return;
    // Same order as ClickMusic, for effects: the flag flips first, because the picture and the
    // controller call are both chosen from its new value.
    bMusic = !bMusic;
    setPicture(MusicBtn.get(), bMusic ? kEffectOn : kEffectOff);
    if (SoundController* sound = SoundController::action.get()) bMusic ? sound->SoundON() : sound->SoundOFF();
}

// The toggle works on the tick node and does not pass through pressIfOpen, so the click lock is
// not checked here.
void SetPanelUI::ClickPushImg() { settingscommon::TogglePush(PushImg.get()); }

void SetPanelUI::ClickFaceBook() {
    settingscommon::Click();
    if (!pressIfOpen(FaceBookBtn.get())) return;
    const engine::Weak<SetPanelUI> self(this);
    // The weak handle is a parameter and not a capture: a coroutine copies its parameters into its
    // frame, while captures would be gone with the temporary lambda after the first wait.
    startRoutine([](engine::Weak<SetPanelUI> tab) -> engine::Routine {
        co_await engine::wait(BaseUIAnimation::btnAnimationTime);
        settingscommon::Click();
        // Read before LogInOrOut, which may change the answer.
        const bool wasIn = settingscommon::LoggedIn();
        settingscommon::LogInOrOut();
        if (wasIn)
            if (SetPanelUI* t = tab.get(); t && t->FaceBookText)
                if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
                    // After a log-out the label goes back to the connect text right away. When the
                    // press starts a log-in, this routine leaves the label as it is.
                    service->SetLanguageFont("MapSetPanelCon", t->FaceBookText.get(), "", false);
                    t->FaceBookText->setFontSize(50);
                }
    }(self));
}

void SetPanelUI::CheckFaceBookLogin() {
    engine::ui::Text* label = FaceBookText.get();
    BaseUIAnimation* service = BaseUIAnimation::action.get();
    if (!label || !service) return;
    // Logged in gives "MapSetPanelOut" at size 45, logged out "MapSetPanelCon" at size 50, the
    // same pair ClickFaceBook sets after a log-out.
    const bool in = settingscommon::LoggedIn();
    service->SetLanguageFont(in ? "MapSetPanelOut" : "MapSetPanelCon", label, "", false);
    label->setFontSize(in ? 45.0f : 50.0f);
}

// Refreshes the flag alone; the visible label is the job of CheckFaceBookLogin.
void SetPanelUI::ResFaceBookLoginState() { bFaceBookConn = settingscommon::LoggedIn(); }

void SetPanelUI::SendEmail() { ExternalLinks::Open(ExternalLinks::SupportMailLink()); }

// These three windows open over the drawer, which then closes behind them.
void SetPanelUI::OpenLanguageUI() {
    UIManager::Instance().OpenUI(EnumUIType::LanguageUI);
    closeDrawer();
}

void SetPanelUI::OpenCdKey() {
    UI::Instance().OpenPanel(UIPanelType::cdkeyUI);
    closeDrawer();
}

void SetPanelUI::ClickAbout() {
    UIManager::Instance().OpenUI(EnumUIType::aboutChinaUI);
    closeDrawer();
}

void SetPanelUI::ClickSettingBtn() {
    // The mail window's own issue hides it here too.
    if (MapPanelUI* chapters = MapPanelUI::action.get()) chapters->node().setActive(false);
}
