/*
 * Runs the booster tip in the older window framework and leaves the rule, the widget filling and
 * the grant to SkillTipPanel's static functions. OnStart keeps the level and wires the OK button,
 * whose press goes through the shared click helper to CloseUI. The grant waits for OnRelease and
 * uses the level kept at the start.
 */
#include "level/SkillTipUI.h"

#include <string>

#include "core/LevelManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/SkillTipPanel.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/windows/UIManager.h"

bool SkillTipUI::OpenAfterWin(int level, bool chinaVersion) {
    if (!SkillTipPanel::ShouldShow(level, chinaVersion)) return false;
    UIManager::Instance().OpenUI(EnumUIType::SkillTipUI);
    return true;
}

void SkillTipUI::OnStart() {
    action = this;
    level_ = LevelManager::Instance().iNowSelectLevelIndex;
    SkillTipPanel::Present(level_, WidgetAt<engine::ui::Text>(kTitlePath), WidgetAt<engine::ui::Text>(kOKTextPath),
                           WidgetAt<engine::ui::Text>(kRemarkPath), WidgetAt<engine::ui::Image>(kIconPath));
    if (auto* ok = WidgetAt<engine::ui::Button>(kOKPath)) {
        // Both callbacks hold a weak handle and check it again when they run, because the window
        // may be gone by the time of the press or of the step after it.
        const engine::Weak<SkillTipUI> self = this;
        ok->onClick.add([self] {
            SkillTipUI* tip = self.get();
            if (!tip) return;
            BaseUIAnimation::ClickThen(*tip, tip->node().find(std::string(kOKPath)), [self] {
                if (SkillTipUI* t = self.get()) t->CloseSkillTipUI();
            });
        });
    }
}

void SkillTipUI::CloseSkillTipUI() { CloseUI(); }

void SkillTipUI::OnRelease() {
    BaseUI::OnRelease();
    SkillTipPanel::GrantOnce(level_);
}
