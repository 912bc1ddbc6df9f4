/*
 * Fills a level's guide card, holds back shooting while it is up, and undoes that when it closes.
 * InitUI sets the texts and the picture from the selected level. The buttons reach finishClose
 * through StartClose and a wait, CloseNow reaches it directly, and closing_ lets just one of these
 * through. finishClose gives shooting back, runs the tutorial step if one was requested, and then
 * takes the panel off.
 */
#include "level/GuideMaxUIPanel.h"

#include <string>
#include <vector>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/Util.h"
#include "engine/render/Sprite.h"
#include "level/GameGuide.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/aliyunlog.h"

const GuideMaxUIPanelBase::Table& GuideMaxUIPanelBase::Binding() {
    using D = GuideMaxUIPanelDetail;
    using P = GuideMaxUIPanelBase;
    // Built on the first call and shared by later ones. The buttons are bound to the base class's
    // virtual methods, so a press arrives at the overrides in GuideMaxUIPanel.
    static const Table table{
        Table::widget("mask", &D::mask_Image),
        Table::widget("Panel/Top/GuideMaxTitle", &D::GuideMaxTitle_Text),
        Table::widget("Panel/Top/GuideImage", &D::GuideImage_Image),
        Table::widget("Panel/Top/Image/GuideMaxRemark", &D::GuideMaxRemark_Text),
        Table::widget("Panel/Top/Image", &D::Image_Image),
        Table::widget("Panel/Top/Image1", &D::Image1_Image),
        Table::button("Panel/Top/Close", &D::Close_Button, NewBtnType::NONE, &P::OnClose),
        Table::widget("Panel/Top/NextBtn2/NextText", &D::NextText_Text),
        Table::button("Panel/Top/NextBtn2", &D::NextBtn2_Button, NewBtnType::NONE, &P::OnNextBtn2),
        Table::widget("Panel/Top", &D::Top_Image),
    };
    return table;
}

void GuideMaxUIPanel::InitUI() {
    panel = this;
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    aliyunlog::OpenAndClickBtn("GuideMaxUI", std::to_string(level), "");
    // Paired with finishClose, which sets it back to true; a close that went around finishClose
    // would leave the player unable to shoot.
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = false;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("GuideMaxRemark" + std::to_string(level), detail.GuideMaxRemark_Text.get(), "", false);
        service->SetLanguageFont("GuideMaxTitle", detail.GuideMaxTitle_Text.get(), "", false);
        service->SetLanguageFont("GuideMaxNext", detail.NextText_Text.get(), "", false);
    }
    if (engine::ui::Image* picture = detail.GuideImage_Image.get()) {
        // Level 2 asks for "Img/guide/guide_bubble_level2" at height 311, other levels for their
        // own number at 283. The node then takes the size that was returned.
        const ResourceSprite s = Util::GetResourcesSprite(PictureOf(level), kPictureWidth, PictureHeightOf(level));
        picture->setSprite(engine::Sprite::file(s.path, {s.x, s.y, s.width, s.height}));
        picture->node().setSize({s.width, s.height});
    }
}

void GuideMaxUIPanel::OnClose() {
    if (!BaseUIAnimation::bClickButton || closing_) return;
    engine::ui::Button* button = detail.Close_Button.get();
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->ClickButton(button ? &button->node() : nullptr);
    StartClose();
}

void GuideMaxUIPanel::OnNextBtn2() {
    if (!BaseUIAnimation::bClickButton || closing_) return;
    engine::ui::Button* button = detail.NextBtn2_Button.get();
    const engine::Weak<GuideMaxUIPanel> self = this;
    BaseUIAnimation::ClickThen(*this, button ? &button->node() : nullptr, [self] {
        // StartClose tests closing_ once more, which matters when Close was pressed before this
        // callback came.
        if (GuideMaxUIPanel* p = self.get()) p->StartClose();
    });
}

void GuideMaxUIPanel::StartClose() {
    if (closing_) return;
    closing_ = true;
    startRoutine(CloseRoutine());
}

// Does nothing while a StartClose is waiting; that routine finishes the close by itself, so the
// tutorial step isn't run twice.
void GuideMaxUIPanel::CloseNow() {
    if (closing_) return;
    closing_ = true;
    finishClose();
}

engine::Routine GuideMaxUIPanel::CloseRoutine() {
    co_await engine::wait(BaseUIAnimation::btnAnimationTime);
    finishClose();
}

void GuideMaxUIPanel::finishClose() {
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
    DataManager& data = DataManager::Instance();
    // The request is still set while nextGuide runs and is cleared after it, so one request gives
    // one extra run of the step.
    if (data.bopenMaxGuide) {
        if (GameGuide* guide = GameGuide::Instance.get()) guide->nextGuide();
        data.bopenMaxGuide = false;
    }
    // The step may have opened a panel above this one; only this one goes.
    UI& panels = UI::Instance();
    if (panels.GetTopPanelType() == UIPanelType::GuideMaxPanel) panels.ClosePanel(true, false);
}
