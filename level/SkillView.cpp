/*
 * Turns a press on a booster button into a special bubble on the board and one spent copy.
 * LoadSkillType comes first: it sets the type and the wallet id that the lock, the count and the
 * press rely on. SkillClick then checks the game state, calls the board, starts a wait and takes
 * the copy. The wait is one time value shared by the buttons, and it ends in EffectPending, which
 * update calls each frame once the board is ready. Reward events redraw the count in between.
 */
#include "level/SkillView.h"

#include <string>

#include "board/BubbleSpawner.h"
#include "core/DataManager.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameGuide.h"
#include "level/GameUI.h"
#include "level/PassLevel.h"
#include "presentation/panels/UI.h"
#include "core/platform/ZavrelFirebaseManager.h"

namespace {

engine::ui::Image* imageOf(engine::Node* n) { return n ? n->getComponent<engine::ui::Image>() : nullptr; }

}  // namespace

int SkillView::BoosterOf(int type) { return type >= 1 && type <= 3 ? type + 3 : 0; }

int SkillView::FreeLevelOf(int type) {
    switch (type) {
        case 1: return 21;
        case 2: return 46;
        case 3: return 56;
        default: return 0;
    }
}

void SkillView::awake() {
    engine::Node& self = node();
    const auto child = [&self](engine::Weak<engine::Node>& slot, const char* path) {
        if (!slot) slot = self.find(path);
    };
    child(ViewCountObj, "ViewCountObj");
    child(SkillCountText, "ViewCountObj/SkillCountText");
    child(IconSp, "IconSp");
    child(bag_icon_timelimit, "bag_icon_timelimit");
    if (auto* button = self.getComponent<engine::ui::Button>()) {
        const engine::Weak<SkillView> me = this;
        button->onClick.add([me] {
            if (SkillView* v = me.get()) v->SkillClick();
        });
    }
}

void SkillView::start() {
    if (InitGame::bEnios)
        if (engine::ui::Image* badge = imageOf(bag_icon_timelimit.get())) badge->setSprite(SPen);
    // SkillType is 1 until LoadSkillType sets it, so the type has to be loaded before this runs
    // for a type 3 button to hide its icon.
    if (SkillType == 3)
        if (engine::Node* icon = IconSp.get()) icon->setActive(false);
}

void SkillView::onEnable() {
    const engine::Weak<SkillView> me = this;
    engine().events().listen(
        "addRewardAll",
        [me] {
            if (SkillView* v = me.get()) v->RefreshSkillCount();
        },
        this);
}

// The listener was registered with this button as its owner, so one call by owner removes it.
void SkillView::onDisable() { engine().events().stopListening(this); }

// Clears the wait as well as reporting it; -1 means that nothing waits. After a press at 10.0 the
// answer can still be true at 10.2, but at 10.3 the 0.25 s are over and the value goes back to -1.
// A clock that reads earlier than the press ends the wait too, so a restarted clock cannot block
// the buttons.
bool SkillView::EffectPending(double now) {
    if (pendingSince_ < 0) return false;
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    // Shown once the queue carries the special; given up after a short wait.
    if (!board || !board->isCanUseDownSkill() || now - pendingSince_ > kEffectWait || now < pendingSince_) {
        pendingSince_ = -1;
        return false;
    }
    return true;
}

bool SkillView::BoosterPending() { return EffectPending(engine::Engine::get().time()); }

void SkillView::update(float /*dt*/) {
    if (BubbleSpawner* board = BubbleSpawner::Instance.get(); board && !board->initReady) {
        // The board applies a booster only once its queue exists: the wait starts then.
        if (pendingSince_ >= 0) pendingSince_ = engine().time();
        return;
    }
    // Called for its clearing effect; the answer is not needed here.
    EffectPending(engine().time());
}

// The key uses the booster id, not the button type: type 1 reads "DB_SkillOpen_4".
bool SkillView::Locked() const {
    return DataManager::Instance().GetUserDataI("DB_SkillOpen_" + std::to_string(SkillDBID)) == 0;
}

void SkillView::LoadSkillType(int type) {
    SkillType = type;
    SkillDBID = BoosterOf(type);
    // An unknown type stops here, before `type - 1` is used as an array index below.
    if (SkillDBID == 0) {
        engine::Log::error("SkillView: no booster button of type ", type);
        return;
    }
    if (engine::Node* iconNode = IconSp.get()) {
        engine::ui::Image* icon = imageOf(iconNode);
        if (icon) icon->setSprite(LSkillType[static_cast<std::size_t>(type - 1)]);
        // Types 1 and 2 take the picture's own size and then an offset and scale of their own;
        // type 3 keeps the layout it has.
        if (type == 1 || type == 2) {
            if (icon) icon->setNativeSize();
            iconNode->setLocalPosition({0, type == 1 ? -5.0f : -10.0f, 0});
            const float s = type == 1 ? 0.9f : 1.0f;
            iconNode->setLocalScale({s, s, 1});
        }
    }
    if (Locked()) {
        if (engine::ui::Image* own = imageOf(&node())) own->setSprite(LSkillType[3]);
        if (engine::Node* badge = ViewCountObj.get()) badge->setActive(false);
        // Leaving before the effect is made keeps bloadFx true, so a later load of the unlocked
        // button can still create it.
        return;
    }
    if (bloadFx) {
        // Cleared before the attempt, so repeated loads neither stack effects nor retry a missing
        // template.
        bloadFx = false;
        const std::string& path = SkillFxObj[static_cast<std::size_t>(type - 1)];
        if (engine::Node* fx = engine::TemplateLibrary::of(engine()).instantiate(path, &node())) {
            fx->setLocalPosition({0, type == 1 ? -6.0f : -9.0f, 0});
            fx->setLocalScale({100, 100, 100});
        } else {
            engine::Log::error("SkillView: no effect template \"", path, "\"");
        }
    }
    PayManager* wallet = PayManager::action.get();
    SetSkillCount(wallet ? wallet->GetSkillCount(SkillDBID) : 0);
    if (InitGame::bChinaVersion)
        if (engine::Node* badge = bag_icon_timelimit.get())
            badge->setActive(wallet && wallet->GetSkillTimeCount(SkillDBID) > 0);
}

void SkillView::RefreshSkillCount() {
    PayManager* wallet = PayManager::action.get();
    SetSkillCount(wallet ? wallet->GetSkillCount(SkillDBID) : 0);
    if (InitGame::bChinaVersion)
        if (engine::Node* badge = bag_icon_timelimit.get())
            badge->setActive(wallet && wallet->GetSkillTimeCount(SkillDBID) > 0);
}

// `n` must be the owned copies alone, because the free use is added here. On level 21 a type 1
// button with 2 owned sets the free use on the first call and shows 3; later calls keep adding
// that 1 until a press uses it.
void SkillView::SetSkillCount(int n) {
    if (bindexyindaoSkillCount && FreeLevelOf(SkillType) == LevelManager::Instance().iNowSelectLevelIndex) {
        bindexyindaoSkillCount = false;
        indexyindaoSkillCount = 1;
    }
    iSkillCount = n + indexyindaoSkillCount;
    const bool some = iSkillCount > 0;
    if (engine::ui::Image* badge = imageOf(ViewCountObj.get())) badge->setSprite(some ? SpriteCountBg : NullSpriteBg);
    if (engine::Node* count = SkillCountText.get()) {
        count->setActive(some);
        if (auto* text = count->getComponent<engine::ui::Text>()) text->setText(std::to_string(iSkillCount));
    }
}

void SkillView::SkillClick() {
    if (PassLevel::bWin) return;
    // The guide hears of the press even when the checks below turn it away.
    if (GameGuide* guide = GameGuide::Instance.get()) guide->usedownSkill();
    PassLevel* flow = PassLevel::action.get();
    BubbleSpawner* board = BubbleSpawner::Instance.get();
    if (!flow || !flow->bGameStart || !board || !board->isCanUseSkill()) return;
    if (Locked() || LevelManager::Instance().iBubbleCount <= 0) return;
    if (iSkillCount <= 0 && indexyindaoSkillCount <= 0) {
        DataManager::Instance().iSkillOpenType = SkillType;
        UI::Instance().OpenPanel(InitGame::bChinaVersion ? UIPanelType::BuySkillUIChina : UIPanelType::BuySkillUI);
        return;
    }
    // Tested after the purchase branch, so a player with no copies can open the purchase even
    // while an earlier effect is pending. For a player with copies, it stops a second one being
    // spent during the wait.
    if (!board->isCanUseDownSkill() || EffectPending(engine().time())) return;
    switch (SkillType) {
        case 1: board->useSkill3(); break;
        case 2: board->useSkill1_in(); break;
        case 3: board->useSkill3_in(); break;
        default: return;
    }
    pendingSince_ = engine().time();
    // The free use goes first and leaves the wallet alone: with 2 owned and 1 free, this press
    // still leaves 2 owned.
    if (indexyindaoSkillCount > 0) {
        indexyindaoSkillCount = 0;
    } else if (PayManager* wallet = PayManager::action.get()) {
        wallet->DeleteSkill(SkillDBID);
    }
    LevelManager::Instance().LogSKILL_USE(SkillDBID + 3, 1);
    ZavrelFirebaseManager::SeletSkill(SkillDBID);
    if (GameUI* ui = GameUI::action.get()) ui->ResSkillCount(SkillType);
}
