/*
 * Turns one template-configured node into a map entry button or the in-level advert button. awake
 * checks the handler name and ties the node's Button to Press, which looks the name up in
 * kHandlers and runs the matching method. start then publishes the instance under its role
 * pointers and hides or destroys it when its entry does not apply. The map handlers ask MapGuard
 * before opening a panel, while the advert path runs from ClickBuyBubble10 through the placement
 * to PayAdvertBubbles.
 */
#include "map/OpenScript.h"

#include <utility>

#include "board/FindPath.h"
#include "core/DataManager.h"
#include "core/InLevelDisplay.h"
#include "core/InitGame.h"
#include "core/Keys.h"
#include "core/LevelManager.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "level/GameUI.h"
#include "level/PauseUI.h"
#include "map/MapGuard.h"
#include "map/MapUI.h"
#include "presentation/panels/UI.h"

namespace {

constexpr int kAdvertBubbles = 5;

void open(UIPanelType type) { UI::Instance().OpenPanel(type); }

int stored(std::string_view name) { return TestScript::Instance().GetInt(Keys::Plain(name), 0); }

using Handler = void (OpenScript::*)();
// Names are compared exactly, including case, so "Clickkey" must keep its small k. A new press
// handler needs a row here as well as its method, or awake rejects its name.
constexpr std::pair<std::string_view, Handler> kHandlers[] = {
    {"BuyHaohuaLIbao", &OpenScript::BuyHaohuaLIbao},
    {"ClickXinshourenwu", &OpenScript::ClickXinshourenwu},
    {"ClickBeibaoBackPack", &OpenScript::ClickBeibaoBackPack},
    {"ClickSign31", &OpenScript::ClickSign31},
    {"ClickSign7", &OpenScript::ClickSign7},
    {"ClickShouchonglibao", &OpenScript::ClickShouchonglibao},
    {"ClickShopUI", &OpenScript::ClickShopUI},
    {"ClickZhuanpan", &OpenScript::ClickZhuanpan},
    {"Clickkey", &OpenScript::Clickkey},
    {"ClickBuyBubble10", &OpenScript::ClickBuyBubble10},
};

}  // namespace

// True means the name was found, not that a panel opened: "ClickSign31" returns true even when the
// handler turns back because the map is busy.
bool OpenScript::Press(std::string_view handler) {
    for (const auto& [name, run] : kHandlers)
        if (name == handler) {
            (this->*run)();
            return true;
        }
    return false;
}

void OpenScript::awake() {
    if (onClick.empty()) return;
    bool known = false;
    // The name is checked at load so that a misspelled template shows up in the log instead of as
    // a button that silently does nothing. An unknown name gets no listener.
    for (const auto& entry : kHandlers) known = known || entry.first == onClick;
    if (!known) {
        engine::Log::error("OpenScript: \"", node().name(), "\" names no press handler \"", onClick, "\"");
        return;
    }
    if (auto* button = node().getComponent<engine::ui::Button>()) {
        // The listener may outlive this component, so it holds a weak handle and tests it on each
        // press. The handler name is read at press time too.
        const engine::Weak<OpenScript> self = this;
        button->onClick.add([self] {
            if (OpenScript* entry = self.get()) entry->Press(entry->onClick);
        });
    }
}

// The roles are independent flags, so one node may take several. Where two buttons share a role,
// the one that starts later holds the static pointer.
void OpenScript::start() {
    if (bother) otheraction = this;
    if (isHaohua == 1) action1 = this;
    if (isrenwu == 1) {
        // The novice tasks have no entry on this edition.
        if (InitGame::bEnios) {
            // Returning here keeps actionrenwu1 from being pointed at a node that is on its way
            // out.
            engine().destroy(&node());
            return;
        }
        actionrenwu1 = this;
    }
    if (SevLogin1 == 1) {
        actionSevLogin1 = this;
        setImage();
        if (stored("DB_Sign7State") == 1) engine().destroy(&node());
    }
    if (cdkey == 1) setImage();
    // This disables the picture alone; the node and its press handler stay active.
    if (zhuanpan == 1)
        if (auto* image = node().getComponent<engine::ui::Image>()) image->setEnabled(false);
    // Called for every role that gets this far, because the method tests isHaohua itself.
    ResHaohuaBtnUI();
}

// Needs a child named "Image" and at least one entry in LIcon; otherwise the template's picture
// stays.
void OpenScript::setImage() {
    engine::Node* child = node().findChild("Image");
    auto* image = child ? child->getComponent<engine::ui::Image>() : nullptr;
    if (image && !LIcon.empty()) image->setSprite(LIcon[0]);
}

void OpenScript::update(float /*dt*/) {
    if (!bother) return;
    const engine::InputSystem& input = engine::InputSystem::of(engine());
    // botheropen starts true, so a release whose press was not seen here does not trigger the
    // menu's "hide".
    if (input.pointerPressedThisFrame()) botheropen = false;
    // Every completed tap on the map folds the windmill menu.
    if (input.pointerReleasedThisFrame() && !botheropen)
        if (MapUI* map = MapUI::action.get())
            if (engine::Node* menu = map->FengcheObj.get())
                if (auto* animator = menu->getComponent<engine::Animator>()) animator->setTrigger("hide");
}

void OpenScript::onEnable() {
    // The payout callback is handed over on enable and the placement is disabled together with the
    // button, so the two calls must stay paired.
    advert.Enable(this, [this] { PayAdvertBubbles(); });
}

void OpenScript::onDisable() { advert.Disable(); }

// ------------------------------------------------------------------ the map's entries

void OpenScript::BuyHaohuaLIbao() {
    if (MapGuard::Busy() || stored("PAYBubble_LB3") > 0) return;
    // Set before the panel opens, so the key is in place as soon as the panel runs.
    DataManager::Instance().sale_adKey = "Bubble_LB3";
    open(UIPanelType::SaleAdUI);
}

void OpenScript::ClickXinshourenwu() {
    if (MapGuard::Busy() || InitGame::bHideSign7Task) return;
    open(UIPanelType::NewTask1UI);
    Resrenwuhongdian();
}

void OpenScript::ClickBeibaoBackPack() {
    if (!MapGuard::Busy()) open(UIPanelType::PackSkillIconUI);
}

void OpenScript::ClickSign31() {
    // The online test comes last, so it is not made at all while the map is busy.
    if (!MapGuard::Busy() && Util::CheckOnline()) open(UIPanelType::SignRewardUI);
}

void OpenScript::ClickSign7() {
    if (!MapGuard::Busy() && !InitGame::bHideSign7Task && Util::CheckOnline()) open(UIPanelType::SignReward7UI);
}

void OpenScript::ClickShouchonglibao() {
    if (!MapGuard::Busy()) open(UIPanelType::ChinaShop);
}

void OpenScript::ClickShopUI() {
    if (MapGuard::Busy()) return;
    DataManager& data = DataManager::Instance();
    // ClickShouchonglibao opens the same panel without touching these two flags, so they must be
    // set before opening it from here.
    data.ChinaShopOpendaoju = true;
    data.ChinaShopOpenZuanshi = false;
    open(UIPanelType::ChinaShop);
}

void OpenScript::ClickZhuanpan() {
    if (!MapGuard::Busy()) open(UIPanelType::LotteryUI);
}

void OpenScript::Clickkey() {
    if (!MapGuard::Busy()) open(UIPanelType::cdkeyUI);
}

void OpenScript::ResHaohuaBtnUI() {
    // Hides but never shows again, so repeated calls after a purchase are harmless.
    if (isHaohua == 1 && stored("PAYBubble_LB3") > 0) node().setActive(false);
}

// ------------------------------------------------------------------ the level's advert for five bubbles

void OpenScript::ClickBuyBubble10() {
    // No offer once the level is won, while paused or while the flying
    // character travels; with no bubble left the out-of-bubbles offer takes over.
    const PauseUI* pause = PauseUI::action.get();
    // A missing pause window counts as not paused. MapGuard is not asked, as this press belongs to
    // the level.
    if (InLevelGoal::bWin || (pause && pause->bPause) || FindPath::bpath || FindPath::bpath2 ||
        LevelManager::Instance().iBubbleCount <= 0)
        return;
    advert.Offer();
}

// Reached through the callback given in onEnable. The grant does not depend on GameUI::action
// being set; a missing GameUI skips just the closing of the offer.
void OpenScript::PayAdvertBubbles() {
    // Only the advert this button started pays it, once (the placement's flag).
    GameUI::GrantBubbles(kAdvertBubbles);
    // The offer is used up, also when the count had run out meanwhile.
    if (GameUI* ui = GameUI::action.get()) ui->KillNowBuyBubble();
}
