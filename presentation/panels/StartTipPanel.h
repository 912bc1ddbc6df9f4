#pragma once
// The title's agreement panel (kind StartTipPanel): the user agreement and the
// privacy policy in two scroll views, a tick box for each, and the confirm
// button, which acts only once both boxes are ticked. Confirming stores
// "DB_AgreeServer" = 1 (unprefixed) and closes the panel; its exit runs the
// title's second start step again. Nothing in this edition opens the panel
// (the panel manager can) or reads what it stores.
#include <array>
#include <string_view>

#include "engine/Object.h"
#include "engine/render/Sprite.h"
#include "presentation/panels/StartTipPanelBase.h"

class StartTipPanel : public StartTipPanelBase {
public:
    static constexpr std::string_view kAgreeKey = "DB_AgreeServer";
    static constexpr const char* kFirstAgreementText = "bg/GameObject/Select1ScrollView (1)/Viewport/Content";

    // The panel last set up, while its object lives.
    static inline engine::Weak<StartTipPanel> panel;

    // The confirm button's look: entry 0 with both boxes ticked, entry 1 otherwise.
    std::array<engine::Sprite, 2> btnsp = {engine::Sprite::file("Img/StartTip/okbtn_on"),
                                           engine::Sprite::file("Img/StartTip/okbtn_off")};
    bool b1 = false;
    bool b2 = false;

    void InitUI() override;
    void CheckBtn();

    void OnS_btn1() override {}
    void OnS_btn2() override {}
    void Onokokbtn() override;
    void OnS_btn001() override;
    void OnS_btn002() override;
    void OnExit() override;
};
