#pragma once
// The settings panel (kind set1Panel), opened from the map's corner menu: the
// music, sound-effect and push switches, cloud save and load (through the
// notice panel's confirmation), how to play, the support mail, the language
// choice, the privacy policy and the terms, the social account, the cloud
// account id and the subscription-management link.
//
// A panel opened above it leaves it in place, visible and touchable: its
// pause and resume steps are empty.
#include <string_view>

#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

struct set1PanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Text> SetSetPanelTitle_Text;
    W<Gradient> SetSetPanelTitle_Gradient;
    W<engine::ui::Shadow> SetSetPanelTitle_Shadow;
    W<engine::ui::ContentSizeFitter> SetSetPanelTitle_ContentSizeFitter;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Image> S_MusicBtn_Image;
    W<engine::ui::Button> S_MusicBtn_Button;
    W<engine::ui::Image> S_SoundBtn_Image;
    W<engine::ui::Button> S_SoundBtn_Button;
    W<engine::ui::Text> PushText_Text;
    W<engine::ui::Image> S_PushBtn_Image;
    W<engine::ui::Button> S_PushBtn_Button;
    W<engine::ui::Image> PushImage_Image;
    W<engine::ui::Image> S_SaveBtn_Image;
    W<engine::ui::Button> S_SaveBtn_Button;
    W<engine::ui::Text> SaveText_Text;
    W<engine::ui::Shadow> SaveText_Shadow;
    W<engine::ui::ContentSizeFitter> SaveText_ContentSizeFitter;
    W<engine::ui::Image> S_LoadBtn_Image;
    W<engine::ui::Button> S_LoadBtn_Button;
    W<engine::ui::Text> LoadText_Text;
    W<engine::ui::Shadow> LoadText_Shadow;
    W<engine::ui::ContentSizeFitter> LoadText_ContentSizeFitter;
    W<engine::ui::Image> S_wanfa_Image;
    W<engine::ui::Button> S_wanfa_Button;
    W<engine::ui::Text> PlayingText_Text;
    W<engine::ui::Image> S_lianxi_Image;
    W<engine::ui::Button> S_lianxi_Button;
    W<engine::ui::Text> Consult_Text;
    W<engine::ui::Image> S_yuyan_Image;
    W<engine::ui::Button> S_yuyan_Button;
    W<engine::ui::Text> Language_Text;
    W<engine::ui::Image> S_FaceBookBtn_Image;
    W<engine::ui::Button> S_FaceBookBtn_Button;
    W<engine::ui::Text> FaceBookText_Text;
    W<engine::ui::Image> S_zhengce1_Image;
    W<engine::ui::Button> S_zhengce1_Button;
    W<engine::ui::Text> zhengce_Text;
    W<engine::ui::Image> S_fuwu1_Image;
    W<engine::ui::Button> S_fuwu1_Button;
    W<engine::ui::Text> fuwu_Text;
    W<engine::ui::Text> UserIDText_Text;
    W<Gradient> UserIDText_Gradient;
    W<engine::ui::Shadow> UserIDText_Shadow;
    W<engine::ui::ContentSizeFitter> UserIDText_ContentSizeFitter;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    // The subscription line, which the template places: found by name.
    W<engine::ui::Text> subDesc;
    W<engine::ui::Button> subManageBtn;
    W<engine::ui::Text> subManageBtnText;
};

class set1PanelBase : public BoundPanel<set1PanelBase, set1PanelDetail> {
public:
    static const Table& Binding();

    virtual void OnS_MusicBtn() {}
    virtual void OnS_SoundBtn() {}
    virtual void OnS_PushBtn() {}
    virtual void OnS_SaveBtn() {}
    virtual void OnS_LoadBtn() {}
    virtual void OnS_wanfa() {}
    virtual void OnS_lianxi() {}
    virtual void OnS_yuyan() {}
    virtual void OnS_FaceBookBtn() {}
    virtual void OnS_zhengce1() {}
    virtual void OnS_fuwu1() {}
    virtual void OnCloseButton();
};

class set1Panel : public set1PanelBase {
public:
    // The settings panel while it is open; the language choice refreshes it.
    static inline engine::Weak<set1Panel> panel;

    // The switch pictures, each a 113 x 112 sprite.
    static constexpr std::string_view kMusicOff = "Img/setting/setting_btn_sound";
    static constexpr std::string_view kMusicOn = "Img/setting/setting_btn_sound_1";
    static constexpr std::string_view kEffectOff = "Img/setting/setting_btn_effect";
    static constexpr std::string_view kEffectOn = "Img/setting/setting_btn_effect_1";
    // Where the template keeps the subscription line.
    static constexpr std::string_view kSubDescPath = "bg/SubLine/subDesc";
    static constexpr std::string_view kSubManageBtnPath = "bg/SubLine/subManageBtn";
    static constexpr std::string_view kSubManageBtnTextPath = "bg/SubLine/subManageBtn/subManageBtnText";

    // The two names are crossed with respect to their roles, as the stored game has them.
    bool bSound = true;  // music on
    bool bMusic = true;  // sound effects on
    bool bFaceBookConn = true;

    void InitUI() override;
    // Account id, switches and labels again (also after a language change).
    virtual void ResLanguage();

    void OnS_MusicBtn() override;
    void OnS_SoundBtn() override;
    void OnS_PushBtn() override;
    void OnS_SaveBtn() override;
    void OnS_LoadBtn() override;
    void OnS_wanfa() override;
    void OnS_lianxi() override;
    void OnS_yuyan() override;
    void OnS_FaceBookBtn() override;
    void OnS_zhengce1() override;
    void OnS_fuwu1() override;
    void OnCloseButton() override;
    void SubManageBtnOnClick();
    // The social button's label follows the login state.
    void CheckFaceBookLogin();

    // Stays visible and touchable under a panel opened above it; its close
    // hides meanwhile, so that the panel above shows the only close.
    void OnPauseBase() override { ShowClose(false); }
    void OnResumeBase() override { ShowClose(true); }
    void OnResume() override {}
    void OnUpdate() override { CheckFaceBookLogin(); }

private:
    void ShowPushTick();
    void ShowClose(bool on);
    bool labelLoggedIn_ = false;  // the state the social label shows
    engine::Routine SecondClickThenLogin();
};
