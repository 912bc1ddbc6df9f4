/*
 * Shows a hint chosen by level and tutorial step, and on boss levels removes it at the first
 * press. InitUI picks the text and keeps the board usable; OnUpdate then watches for the press. On
 * other levels OnUpdate returns at once, so the panel has to be closed from elsewhere.
 */
#include "level/GuideMinUIPanel.h"

#include <string>

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/input/Input.h"
#include "level/GameGuide.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/platform/aliyunlog.h"

const GuideMinUIPanelBase::Table& GuideMinUIPanelBase::Binding() {
    using D = GuideMinUIPanelDetail;
    static const Table table{
        Table::widget("Panel/Top/Image", &D::Image_Image),
        Table::widget("Panel/Top/GuideMinRemark", &D::GuideMinRemark_Text),
        Table::widget("Panel/Top", &D::Top_Image),
    };
    return table;
}

// Only level 5 depends on the step: step 1 gives "GuideMin1Remark5", any other step
// "GuideMin2Remark5". Level 3 gives "GuideMin1Remark3", and 80000 is the first to get the boss
// text.
std::string GuideMinUIPanel::HintKeyOf(int level, int step) {
    if (level == 5) return step == 1 ? "GuideMin1Remark5" : "GuideMin2Remark5";
    if (level > kLastNonBossLevel) return kBossHintKey;
    return "GuideMin1Remark" + std::to_string(level);
}

void GuideMinUIPanel::InitUI() {
    panel = this;
    const int level = LevelManager::Instance().iNowSelectLevelIndex;
    aliyunlog::OpenAndClickBtn("GuideMinUI", std::to_string(level), "");
    // The mask is turned off and bUiIsOpen reset so that the open hint doesn't count as a covering
    // panel.
    if (engine::Node* mask = node().findChild("mask")) mask->setActive(false);
    DataManager::Instance().bUiIsOpen = false;
    const GameGuide* guide = GameGuide::Instance.get();
    // Without a guide the hint is that of step 1.
    const int step = guide ? guide->iGuideStep : 1;
    if (BaseUIAnimation* service = BaseUIAnimation::action.get())
        service->SetLanguageFont(HintKeyOf(level, step), detail.GuideMinRemark_Text.get(), "", false);
}

void GuideMinUIPanel::OnUpdate() {
    if (closing_ || LevelManager::Instance().iNowSelectLevelIndex <= kLastNonBossLevel) return;
    if (!engine::InputSystem::of(engine()).pointerPressedThisFrame()) return;
    closing_ = true;
    if (GameGuide* guide = GameGuide::Instance.get()) guide->isCanShoot = true;
    UI& panels = UI::Instance();
    if (panels.GetTopPanelType() == UIPanelType::GuideMinPanel) panels.ClosePanel(true);
}
