/*
 * Runs a guide window that shows one level's picture and closes from either of two buttons.
 * OnStart connects the buttons, and LoadType swaps the picture separately. Both presses end in the
 * same delayed CloseRoutine and share closing_, so the first to set it wins and later ones are
 * dropped.
 */
#include "level/GuideMaxUI.h"

#include <string>

#include "core/Util.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/GameGuide.h"
#include "level/GuideMaxUIPanel.h"
#include "presentation/BaseUIAnimation.h"

void GuideMaxUI::OnStart() {
    action = this;
    const engine::Weak<GuideMaxUI> self = this;
    // A path with no node or no button is skipped, leaving the other one working. The click holds
    // the window weakly, since it may come after the window is gone.
    const auto wire = [this, self](std::string_view path, void (GuideMaxUI::*press)()) {
        engine::Node* n = node().find(std::string(path));
        auto* button = n ? n->getComponent<engine::ui::Button>() : nullptr;
        if (!button) return;
        button->onClick.add([self, press] {
            if (GuideMaxUI* w = self.get()) (w->*press)();
        });
    };
    wire(kClosePath, &GuideMaxUI::OnClose);
    wire(kNextPath, &GuideMaxUI::OnNext);
}

void GuideMaxUI::LoadType(int n) {
    engine::Node* at = node().find(std::string(kPicturePath));
    auto* picture = at ? at->getComponent<engine::ui::Image>() : nullptr;
    if (!picture) return;
    const ResourceSprite s =
        Util::GetResourcesSprite(GuideMaxUIPanel::kPicturePrefix + std::to_string(n), kPictureWidth, kPictureHeight);
    // The rectangle and the node's size both come from the lookup's result, so the picture is
    // drawn at the size it was cut.
    picture->setSprite(engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height}));
    at->setSize({s.width, s.height});
}

void GuideMaxUI::OnClose() {
    if (!BaseUIAnimation::bClickButton || closing_) return;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ClickButton(node().find(std::string(kClosePath)));
    // Set before the routine starts, so a press during its wait can't start a second close.
    closing_ = true;
    startRoutine(CloseRoutine());
}

void GuideMaxUI::OnNext() {
    if (closing_) return;
    const engine::Weak<GuideMaxUI> self = this;
    BaseUIAnimation::ClickThen(*this, node().find(std::string(kNextPath)), [self] {
        GuideMaxUI* w = self.get();
        // Tested again because the close button may have been pressed between this click and its
        // callback.
        if (!w || w->closing_) return;
        w->closing_ = true;
        w->startRoutine(w->CloseRoutine());
    });
}

engine::Routine GuideMaxUI::CloseRoutine() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
    CloseUI();
}
