/*
 * Runs the agreement panel. InitUI fills the texts, each tick handler flips its flag and shows or
 * hides the mark, and CheckBtn then picks the confirm button's sprite from both flags.
 */
#include "presentation/panels/StartTipPanel.h"

#include "core/Keys.h"
#include "core/LoginScene.h"
#include "core/TestScript.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

void StartTipPanel::InitUI() {
    panel = this;
    // Without the service the texts stay as the template has them, and the button's look is still
    // set below.
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("gameinfo1", detail.ltite_Text.get(), "", false);
        service->SetLanguageFont("gameinfo2", detail.imok1_Text.get(), "", false);
        service->SetLanguageFont("gameinfo3", detail.imok2_Text.get(), "", false);
        service->SetLanguageFont("gameinfo3", detail.okbtn_Text.get(), "", false);
        // The agreement and the policy. The binding's shared text field ends up
        // naming the second view, so the first view's text is found by its path.
        engine::Node* first = node().find(kFirstAgreementText);
        service->SetLanguageFont("gameinfo4", first ? first->getComponent<engine::ui::Text>() : nullptr, "", false);
        service->SetLanguageFont("gameinfo5", detail.Content_Text.get(), "", false);
    }
    CheckBtn();
}

void StartTipPanel::CheckBtn() {
    // With b1 true and b2 false this picks entry 1; only both true give entry 0.
    if (engine::ui::Image* look = detail.okokbtn_Image.get()) look->setSprite(btnsp[b1 && b2 ? 0 : 1]);
}

void StartTipPanel::OnS_btn001() {
    b1 = !b1;
    if (engine::ui::Image* mark = detail.btn1img_Image.get()) mark->node().setActive(b1);
    CheckBtn();
}

void StartTipPanel::OnS_btn002() {
    b2 = !b2;
    if (engine::ui::Image* mark = detail.btn2img_Image.get()) mark->node().setActive(b2);
    CheckBtn();
}

void StartTipPanel::Onokokbtn() {
    if (!b1 || !b2) return;
    // Stored before the close, so the value is in place when the exit hands over to the title.
    TestScript::Instance().SetInt(Keys::Unprefixed(kAgreeKey), 1);
    UI::Instance().ClosePanel(true, false);
}

void StartTipPanel::OnExit() {
    if (LoginScene* title = LoginScene::action.get()) title->twoStart();
}
