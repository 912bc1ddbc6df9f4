#pragma once
// The older settings tab, a page of the map drawer: the same switches, links
// and pages as the settings panel, shown in place of its button list as four
// sub-pages (how to play, the language list, the privacy policy, the terms),
// and three more buttons that close the drawer and open the older language
// window, the redeem-code panel or the about window.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"

namespace engine::ui {
class Text;
}

class playingScript;

class SetPanelUI : public engine::Component {
public:
    // The tab while the drawer exists.
    static inline engine::Weak<SetPanelUI> action;

    // The switch pictures, as on the settings panel.
    static constexpr std::string_view kMusicOff = "Img/setting/setting_btn_sound";
    static constexpr std::string_view kMusicOn = "Img/setting/setting_btn_sound_1";
    static constexpr std::string_view kEffectOff = "Img/setting/setting_btn_effect";
    static constexpr std::string_view kEffectOn = "Img/setting/setting_btn_effect_1";

    // The button list and the sub-pages shown in its place.
    engine::Weak<engine::Node> SetBtn, playingpan, Languagepan, infopan, infopan1;
    // The music button is the field SoundBtn, the sound-effect button MusicBtn.
    engine::Weak<engine::Node> SoundBtn, MusicBtn, PushImg, FaceBookBtn;
    engine::Weak<engine::ui::Text> UserIDText, FaceBookText;
    engine::Weak<playingScript> playing;
    bool bSound = true;  // music on
    bool bMusic = true;  // sound effects on
    bool bFaceBookConn = true;

    void awake() override;
    void start() override;

    // ---- sub-pages
    void hideall();
    void clickplayingbtn();
    void clickSwitchLanguage();
    void clickzhengche();
    void clickfuwu();
    void clickxinxireturn() { hideall(); }
    void clickfuwureturn() { hideall(); }

    // ---- switches and links
    void ClickMusic();
    void ClickSound();
    void ClickPushImg();
    void ClickFaceBook();
    void CheckFaceBookLogin();
    void ResFaceBookLoginState();
    void Clicklianxi() { SendEmail(); }
    void SendEmail();

    // ---- windows of their own (each closes the drawer first)
    void OpenLanguageUI();
    void OpenCdKey();
    void ClickAbout();

    // The drawer's settings tab: hides the chapter list when it is there.
    void ClickSettingBtn();
    void ClickGengduo() {}
    // Gives the language, social and redeem-code buttons the breathing
    // animation in the other editions; nothing in this one.
    virtual void ResBtn() {}

private:
    void showOnly(engine::Node* page);
    void setLabels();
    engine::Node* at(std::string_view path) const;
};
