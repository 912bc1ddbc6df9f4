/*
 * Turns a tap on a booster into a stored choice or a visit to the purchase panel, and draws the
 * lock, count and tick. The child widgets are found in awake; SetType then gives the booster id,
 * from which the picture and count are drawn. The toggle looks up the start window it stands on
 * and works on that window's own guide and flight state, so one class serves both windows.
 */
#include "level/PlaySkillSelect.h"

#include <optional>
#include <string>

#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/LevelServices.h"
#include "level/PlayPanel.h"
#include "level/PlayUI.h"
#include "presentation/BaseUIAnimation.h"
#include "presentation/panels/UI.h"
#include "core/sound/SoundController.h"

namespace {

std::string Key(const char* family, int id) { return family + std::to_string(id); }

// Without a wallet the count is 0, so the toggle shows "+" unless the level gives a free copy.
int OwnedCount(int id) {
    PayManager* wallet = PayManager::action.get();
    return wallet ? wallet->GetSkillCount(id) : 0;
}

// The start window this toggle stands on (the open level-start panel or the
// older level-start window): its start and guide state and its level.
struct Holder {
    // These point into the window itself, so a tap can end the window's guide. Look the holder up
    // afresh for each use and do not keep it, as the window may be gone later.
    bool* bLoveFly = nullptr;
    int* ClickGuide = nullptr;
    int level = 0;
};

// Being open is not enough: the toggle must be a descendant of the window, or it would read the
// state of the wrong one.
std::optional<Holder> HolderOf(const engine::Node& toggle) {
    if (PlayPanel* panel = PlayPanel::panel.get(); panel && toggle.isChildOf(&panel->node()))
        return Holder{&panel->bLoveFly, &panel->ClickGuide, panel->ShownLevel()};
    if (PlayUI* window = PlayUI::action.get(); window && toggle.isChildOf(&window->node()))
        return Holder{&window->bLoveFly, &window->ClickGuide, window->ShownLevel()};
    return std::nullopt;
}

}  // namespace

bool PlaySkillSelect::IsFree(int level, int booster) {
    for (const FreeBooster& free : kFreeBoosters)
        if (free.level == level && free.booster == booster) return true;
    return false;
}

void PlaySkillSelect::awake() {
    auto find = [this](const char* name) { return node().findDeep(name); };
    if (engine::Node* n = find("SkillCountText")) SkillCountText = n->getComponent<engine::ui::Text>();
    if (engine::Node* n = find("UnSkillRemark")) UnSkillRemark = n->getComponent<engine::ui::Text>();
    SkillSelect = find("SkillSelect");
    if (auto* button = node().getComponent<engine::ui::Button>()) {
        // The weak handle lets the handler outlast the toggle: when the toggle is gone, get()
        // gives null and the tap does nothing.
        const engine::Weak<PlaySkillSelect> self = this;
        button->onClick.add([self] {
            if (PlaySkillSelect* toggle = self.get()) toggle->ClickSelectSkill();
        });
    }
    SkillNumberBg = find("SkillNumberBg");
    bag_icon_timelimit = find("bag_icon_timelimit");
    if (InitGame::bEnios)
        if (engine::Node* badge = bag_icon_timelimit.get())
            if (auto* look = badge->getComponent<engine::ui::Image>()) look->setSprite(Sp_bag_icon_timelimit);
}

bool PlaySkillSelect::Unlocked() const { return DataManager::Instance().GetUserDataI(Key("DB_SkillOpen_", iSkillType)) == 1; }

// At level 28 a player owning no booster 2 gets 0 + 1 = 1, so that toggle can be chosen without a
// purchase. Outside a start window the selected level decides.
int PlaySkillSelect::ShownCount() const {
    const std::optional<Holder> holder = HolderOf(node());
    const int level = holder ? holder->level : LevelManager::Instance().iNowSelectLevelIndex;
    return OwnedCount(iSkillType) + (IsFree(level, iSkillType) ? 1 : 0);
}

void PlaySkillSelect::SetType(int id) {
    iSkillType = id;
    LoadSKillType();
    LoadSKillCount();
}

void PlaySkillSelect::LoadSKillType() {
    const bool open = Unlocked();
    // Entry 4 also catches ids outside 0 to 3, which keeps the index within the five pictures. An
    // unlocked booster 2 takes picture 2, a locked one picture 4.
    const std::size_t picture = open && iSkillType >= 0 && iSkillType < 4 ? static_cast<std::size_t>(iSkillType) : 4;
    if (auto* look = node().getComponent<engine::ui::Image>()) look->setSprite(LSkillSprite[picture]);
    engine::ui::Text* remark = UnSkillRemark.get();
    if (open) {
        if (remark) remark->node().setActive(false);
        return;
    }
    if (remark) {
        remark->node().setActive(InitGame::bChinaVersion);
        if (InitGame::bChinaVersion)
            if (BaseUIAnimation* service = BaseUIAnimation::action.get())
                service->SetLanguageFont(Key("UnSkillRemark", iSkillType), remark, "", false);
    }
    if (engine::Node* bg = SkillNumberBg.get()) bg->setActive(false);
}

void PlaySkillSelect::LoadSKillCount() {
    const int count = ShownCount();
    if (engine::ui::Text* text = SkillCountText.get()) {
        if (count <= 0) {
            text->setText("+");
        } else {
            text->setText(std::to_string(count));
            text->setFontSize(kCountFontSize);
        }
    }
    if (InitGame::bChinaVersion && Unlocked())
        if (PayManager* wallet = PayManager::action.get(); wallet && wallet->GetSkillTimeCount(iSkillType) > 0)
            if (engine::Node* badge = bag_icon_timelimit.get()) badge->setActive(true);
}

void PlaySkillSelect::ClickSelectSkill() {
    const std::optional<Holder> holder = HolderOf(node());
    if (holder && *holder->bLoveFly) return;
    // The pointed toggle ends the guide: booster 0 for guide 4, else the guide's own number.
    if (holder && *holder->ClickGuide > 0 && (*holder->ClickGuide == 4 ? 0 : *holder->ClickGuide) == iSkillType)
        *holder->ClickGuide = 0;
    // The guide check stands above the unlock check, so a tap on the pointed toggle ends the guide
    // even when the booster is locked.
    if (SoundController* sound = SoundController::action.get()) sound->playNow("ButtonClick", false, 300);
    if (!Unlocked()) return;
    // Stored before the branch, so that whatever opens next can already read which booster was
    // tapped.
    DataManager::Instance().iSkillOpenType = iSkillType;
    if (ShownCount() != 0)
        LoadSelect();
    else
        UI::Instance().OpenPanel(UIPanelType::BuySkillUI);
}

void PlaySkillSelect::LoadSelect() {
    // This is a flip, not a set. The window calls it once on a fresh toggle whose stored choice is
    // 1, going from false to true; a second call would clear the choice and store 0.
    bSelect = !bSelect;
    if (engine::ui::Text* text = SkillCountText.get()) text->node().setActive(!bSelect);
    if (engine::Node* tick = SkillSelect.get()) tick->setActive(bSelect);
    DataManager::Instance().SaveUserDate(Key("DB_Skill_Select_", iSkillType), bSelect ? 1 : 0);
    if (bSelect) LevelServices::SeletSkill(iSkillType);
}
