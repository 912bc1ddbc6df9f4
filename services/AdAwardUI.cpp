/*
 * Shows what an advert paid and lets the player dismiss it. OnStart publishes the window in
 * `action`, looks up its parts and binds the buttons; the code that opened the window finds it
 * there and calls SetType with the award. Both buttons, a tap outside the body and CloseAdAwardUI
 * all end in closeOnce, where closing_ lets only the first request through.
 */
#include "services/AdAwardUI.h"

#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "presentation/BaseUIAnimation.h"

namespace {

// A missing node or component gives an empty handle. The handles are tested before use, so a
// template lacking one part loses only that part.
template <class T>
engine::Weak<T> widget(engine::Node& root, const char* path) {
    engine::Node* n = root.find(path);
    return n ? engine::Weak<T>(n->getComponent<T>()) : engine::Weak<T>();
}

}  // namespace

std::vector<engine::Sprite> AdAwardUI::DefaultSprites() {
    // The order follows the award ids, not the file numbers: id 5, diamonds, is signin_icon_3 and
    // id 6, a life, is signin_icon_1.
    return {engine::Sprite::file("Img/SigninUI/signin_icon_4"), engine::Sprite::file("Img/SigninUI/signin_icon_5"),
            engine::Sprite::file("Img/SigninUI/signin_icon_6"), engine::Sprite::file("Img/SigninUI/signin_icon_7"),
            engine::Sprite::file("Img/SigninUI/signin_icon_3"), engine::Sprite::file("Img/SigninUI/signin_icon_1")};
}

void AdAwardUI::OnStart() {
    action = this;
    engine::Node& root = node();
    // A handle that is already set is kept; only empty ones are looked up by path.
    if (!EnterBtn) EnterBtn = root.find("Panel/EnterBtn");
    if (!CloseBtn) CloseBtn = root.find("Panel/CloseBtn");
    if (!IconObj) IconObj = widget<engine::ui::Image>(root, "Panel/IconObj");
    if (!AdAwardRemark) AdAwardRemark = widget<engine::ui::Text>(root, "Panel/AdAwardRemark");
    if (!TCountText) TCountText = widget<engine::ui::Text>(root, "Panel/TCountText");
    if (!AdAwardTitle) AdAwardTitle = widget<engine::ui::Text>(root, "Panel/AdAwardTitle");
    if (!AdAwardUIOK) AdAwardUIOK = widget<engine::ui::Text>(root, "Panel/EnterBtn/AdAwardUIOK");
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        if (EnterBtn) {
            service->ButtonPingpong(EnterBtn.get());
            service->AddBtnEventTrigger(EnterBtn.get());
        }
        if (AdAwardTitle) service->SetLanguageFont("AdAwardTitle", AdAwardTitle.get(), "", false);
        if (AdAwardUIOK) service->SetLanguageFont("AdAwardUIOK", AdAwardUIOK.get(), "", false);
    }
    // The click handlers hold a weak handle, so a click arriving after the window is gone does
    // nothing.
    const engine::Weak<AdAwardUI> self(this);
    auto bind = [&self](engine::Node* button, void (AdAwardUI::*handler)()) {
        if (auto* b = button ? button->getComponent<engine::ui::Button>() : nullptr)
            b->onClick.add([self, handler] {
                if (AdAwardUI* w = self.get()) (w->*handler)();
            });
    };
    bind(EnterBtn.get(), &AdAwardUI::ClickEnterBtn);
    bind(CloseBtn.get(), &AdAwardUI::_CloseAdAwardUI);
}

// A life shows its count without a remark, diamonds show neither, and other ids take the remark
// text keyed by the id, such as "AdAwardRemark2". Hidden parts are not shown again, so a window is
// meant to be filled once.
void AdAwardUI::SetType(int iAwardID, int iCount) {
    if (engine::ui::Text* count = TCountText.get()) count->setText("x" + std::to_string(iCount));
    engine::ui::Text* remark = AdAwardRemark.get();
    if (iAwardID == kLife) {
        if (remark) remark->node().setActive(false);
    } else if (iAwardID == kDiamonds) {
        if (remark) remark->node().setActive(false);
        if (TCountText) TCountText->node().setActive(false);
    } else if (remark) {
        if (BaseUIAnimation* service = BaseUIAnimation::action.get())
            service->SetLanguageFont("AdAwardRemark" + std::to_string(iAwardID), remark, "", false);
    }
    // The list is public and may change size, so its own length is the limit. With the six default
    // pictures ids 1 to 6 pass, and id 6 takes entry 5.
    if (iAwardID < 1 || iAwardID > static_cast<int>(LSkillSprite.size())) {
        engine::Log::error("AdAwardUI.SetType: no picture for award ", iAwardID);
        return;
    }
    if (engine::ui::Image* icon = IconObj.get()) icon->setSprite(LSkillSprite[static_cast<std::size_t>(iAwardID - 1)]);
}

void AdAwardUI::OnUpdate(float /*deltaTime*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (closing_ || !input.pointerPressedThisFrame()) return;
    // The window's body (its collider "AdAwardUIbg") keeps it; a tap anywhere else closes it.
    engine::Node* hit = Util::TouchChecker(input.pointerPosition());
    // Any node whose name contains "AdAwardUI" counts as the body. A tap that hits nothing closes
    // the window too.
    if (!hit || hit->name().find("AdAwardUI") == std::string::npos) closeOnce(false);
}

void AdAwardUI::ClickEnterBtn() { closeOnce(false); }

// Waits for the length of the button animation first. If something else closes the window
// meanwhile, closeOnce ignores this request.
void AdAwardUI::CloseAdAwardUI(bool bDouble) { startRoutine(closeAfterPress(bDouble)); }

void AdAwardUI::_CloseAdAwardUI() {
    if (!BaseUIAnimation::bClickButton) return;
    // closing_ stays false until the callback runs, so a tap outside may close the window first.
    BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this] { closeOnce(false); });
}

engine::Routine AdAwardUI::closeAfterPress(bool bDouble) {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    closeOnce(bDouble);
}

void AdAwardUI::closeOnce(bool bDouble) {
    if (closing_) return;
    // Set before CloseUI, so a second request raised during the close is dropped.
    closing_ = true;
    CloseUI(bDouble);
}
