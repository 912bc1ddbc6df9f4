/*
 * Presents the booster that a level unlocks and pays it out when the tip closes. InitUI keeps the
 * selected level, and OnExit grants for that kept number, so InitUI has to run first. A stored
 * flag for each level, read by ShouldShow and written by GrantOnce, holds the grant to one. The
 * rule, the widget filling and the grant are static, so a tip in another window framework can
 * share them.
 */
#include "level/SkillTipPanel.h"

#include <string>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "engine/render/Sprite.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"

namespace {

std::string GrantedKey(int level) { return "DB_iMaxGuideReward_" + std::to_string(level); }

// Reward types 4 to 6 of the reward granter are boosters 1 to 3.
constexpr int kBoosterRewardBase = 3;

}  // namespace

const SkillTipPanelBase::Table& SkillTipPanelBase::Binding() {
    using D = SkillTipPanelDetail;
    using P = SkillTipPanelBase;
    constexpr auto text = &Table::text;
    // The lambda runs on the first call only; later calls get the same finished table.
    static const Table table = [&] {
        std::vector<Table::Row> rows;
        text(rows, "bg/SkillTipUITitle", &D::SkillTipUITitle_Text, &D::SkillTipUITitle_Shadow,
             &D::SkillTipUITitle_ContentSizeFitter);
        rows.push_back(Table::widget("bg/SkillIcon", &D::SkillIcon_Image));
        text(rows, "bg/SkillTipUIRemark", &D::SkillTipUIRemark_Text, &D::SkillTipUIRemark_Shadow,
             &D::SkillTipUIRemark_ContentSizeFitter);
        text(rows, "bg/OKBtn/SkillTipUIOKBtn", &D::SkillTipUIOKBtn_Text, &D::SkillTipUIOKBtn_Shadow,
             &D::SkillTipUIOKBtn_ContentSizeFitter);
        rows.push_back(Table::widget("bg/OKBtn", &D::OKBtn_Image));
        rows.push_back(Table::button("bg/OKBtn", &D::OKBtn_Button, NewBtnType::NONE, &P::OnOKBtn));
        rows.push_back(Table::widget("bg", &D::bg_Image));
        return Table(std::move(rows));
    }();
    return table;
}

int SkillTipPanel::BoosterOf(int level) {
    switch (level) {
    case 13: return 1;
    case 17: return 2;
    case 27: return 3;
    default: return 0;
    }
}

// Reads the flag without setting it, so asking again does not use up the grant.
bool SkillTipPanel::ShouldShow(int level, bool chinaVersion) {
    return !chinaVersion && BoosterOf(level) > 0 && DataManager::Instance().GetUserDataI(GrantedKey(level)) == 0;
}

bool SkillTipPanel::GrantOnce(int level) {
    const int booster = BoosterOf(level);
    DataManager& data = DataManager::Instance();
    if (booster <= 0 || data.GetUserDataI(GrantedKey(level)) != 0) return false;
    // The flag is stored before the reward goes out, so a second call made during the grant
    // already finds it set and stops.
    data.SaveUserDate(GrantedKey(level), 1);
    // Level 17 names booster 2, so the reward type is 3 + 2 = 5, with a count of 1.
    if (ChinaPay* granter = ChinaPay::action.get())
        granter->addRewardAll(kBoosterRewardBase + booster, 1, nullptr, false, "free", "skillfree");
    return true;
}

void SkillTipPanel::Present(int level, engine::ui::Text* title, engine::ui::Text* ok, engine::ui::Text* remark,
                            engine::ui::Image* icon) {
    const int booster = BoosterOf(level);
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) {
        service->SetLanguageFont("SkillTipUITitle", title, "", false);
        service->SetLanguageFont("SkillTipUIOKBtn", ok, "", false);
        // A level without a tip gives booster 0; its remark and icon then stay as they were, since
        // no text key or picture ending in 0 is requested.
        if (booster > 0) service->SetLanguageFont("SkillTipUIRemark" + std::to_string(booster), remark, "", false);
    }
    if (booster > 0 && icon) icon->setSprite(engine::Sprite::file("Img/skillicon/play_icon_prop_" + std::to_string(booster)));
}

void SkillTipPanel::InitUI() {
    panel = this;
    // Kept in the panel so that the closing grants for the level presented here, even if the
    // selection has moved on by then.
    level_ = LevelManager::Instance().iNowSelectLevelIndex;
    Present(level_, detail.SkillTipUITitle_Text.get(), detail.SkillTipUIOKBtn_Text.get(),
            detail.SkillTipUIRemark_Text.get(), detail.SkillIcon_Image.get());
}

void SkillTipPanel::OnOKBtn() { UI::Instance().ClosePanel(true); }

void SkillTipPanel::OnExit() { GrantOnce(level_); }
