/*
 * Shows one chapter reward slot and carries out its claim. SetReward looks the slot up, fills the
 * texts and picture, and leaves the row in one of three states: claimed, greyed, or open with
 * `bReward` set. ClickReward acts only in the open state; it saves the claim, grants the reward,
 * starts its fly-in, and turns the row to claimed. The touch guard lives in DataManager, so all
 * rows share it, and the window that owns the row sets `anchor` for the fly-in.
 */
#include "map/MapRewardPanelSon.h"

#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "map/MapRewardRule.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"

using namespace mapwidgets;

void MapRewardPanelSon::awake() {
    engine::Node& root = node();
    StarCount = Find<engine::ui::Text>(root, "StarCount");
    RewardIcon1 = Find<engine::ui::Image>(root, "RewardIcon1");
    RewardCount1 = Find<engine::ui::Text>(root, "RewardCount1");
    RewardBtn = FindNode(root, "RewardBtn");
    RewardBtnText = Find<engine::ui::Text>(root, "RewardBtn/RewardBtnText");
    RewardPass = FindNode(root, "RewardPass");
    if (engine::Node* n = RewardBtn.get())
        if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this] { ClickReward(); });
}

void MapRewardPanelSon::start() { SetLanguage("MapRewardUIBtn", RewardBtnText.get()); }

void MapRewardPanelSon::update(float /*dt*/) {
    // The guard is shared, so a release seen by one live row frees it for all of them.
    if (engine::InputSystem::of(engine()).pointerReleasedThisFrame()) DataManager::Instance().bclicktow = false;
}

void MapRewardPanelSon::SetReward(int chapter, int slot, int stars) {
    TempiMap = chapter;
    TempiIndex = slot;
    // The text shows the star count read here, for instance "12/15", while the `stars` argument
    // decides further down whether the button is open.
    const int shownStars = UserManager::Instance().GetMapStar(chapter - 1);
    const auto row = MapRewardRule::Find(chapter, slot);
    if (!row) return;  // no reward in this slot: the row keeps its template look
    SetText(StarCount.get(), std::to_string(shownStars) + "/" + std::to_string(row->need));
    SetText(RewardCount1.get(), "x" + std::to_string(row->count));
    if (engine::ui::Image* icon = RewardIcon1.get()) {
        SetPicture(icon, "Img/SigninUI/signin_icon_" + std::to_string(row->type), 138, 114);
        icon->setNativeSize();
    }
    // Kept for ClickReward, which grants from these fields and does not read the table again.
    RType1 = row->type;
    RCount1 = row->count;
    if (MapRewardRule::Claimed(chapter, slot)) {
        Show(RewardPass.get(), true);
        Show(RewardBtn.get(), false);
        return;
    }
    Show(RewardPass.get(), false);
    Show(RewardBtn.get(), true);
    if (stars < row->need) {
        if (engine::Node* n = RewardBtn.get()) {
            SetPicture(n->getComponent<engine::ui::Image>(), RewardBtnSprite, 0, 0);
            // Greyed and not pressable, and `bReward` is left alone, so in a fresh row it stays
            // false and ClickReward would refuse as well.
            if (auto* b = n->getComponent<engine::ui::Button>()) b->interactable = false;
        }
    } else {
        bReward = true;
    }
}

void MapRewardPanelSon::ClickReward() {
    DataManager& data = DataManager::Instance();
    if (data.bclicktow) return;
    // Taken before the `bReward` test, so a press on a row that cannot claim uses up the touch
    // too.
    data.bclicktow = true;
    if (!bReward) return;
    // The granter is checked before anything changes: without one the row stays open, no flag is
    // saved, and the reward can be claimed on a later touch.
    ChinaPay* granter = ChinaPay::action.get();
    if (!granter) {
        engine::Log::error("MapRewardPanelSon: no reward granter; chapter ", TempiMap, " slot ", TempiIndex, " stays");
        return;
    }
    // Closes the row in memory first, so a further call stops at the test above whatever the steps
    // below do.
    bReward = false;
    // The flag goes first: a claim cut short never grants twice.
    data.SaveUserDate(MapRewardRule::FlagKey(TempiMap, TempiIndex), 1);
    engine::Node* where = anchor.get();
    granter->addRewardAll(RType1, RCount1, where, false, "def", "def", 0);
    // Only the show of the reward depends on this service; the grant above has already been made
    // without it.
    if (BaseUIAnimation* service = BaseUIAnimation::action.get()) service->ShowProp({{RType1, RCount1}}, where);
    Show(RewardPass.get(), true);
    Show(RewardBtn.get(), false);
    // Written at the first claim only; later claims find a value other than 0 and skip the save.
    if (data.GetUserDataI("DB_First_Reward") == 0) data.SaveUserDate("DB_First_Reward", 1);
    // The dot stands for the chapter the map shows, which need not be the one claimed.
    if (MapUI* map = MapUI::action.get()) map->_MapRewardHondianRes(map->iMapIndex);
}
