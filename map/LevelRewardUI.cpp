/*
 * Shows the reward of the tapped chest and grants it when the window closes. The level, reward id
 * and count come from DataManager, where LevelBtnScript::ClickLevelReward stores them before
 * opening the window. The reward button, the close button and a press outside the window all end
 * in claimAndClose. CloseReward checks the claim again, grants it together with its saved flag and
 * then has the map buttons refreshed.
 */
#include "map/LevelRewardUI.h"

#include <string>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/PrefsStore.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "map/BtnManager.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "presentation/BaseUIAnimation.h"

using namespace mapwidgets;

std::string LevelRewardUI::FlagKey(int level) { return "DB_LevelReward_" + std::to_string(level); }

// For level 20 this needs a score other than 0 in "DB_LevelScore_19" and a value other than 1 in
// "DB_LevelReward_20".
bool LevelRewardUI::Available(int level) {
    DataManager& data = DataManager::Instance();
    return data.GetUserDataI("DB_LevelScore_" + std::to_string(level - 1)) != 0 && data.GetUserDataI(FlagKey(level)) != 1;
}

void LevelRewardUI::awake() {
    engine::Node& root = node();
    CloseBtn = FindNode(root, "Panel/CloseBtn");
    H2Icon = FindNode(root, "Panel/H2Icon");
    SkillIcon = Find<engine::ui::Image>(root, "Panel/SkillIcon");
    CountText = Find<engine::ui::Text>(root, "Panel/CountText");
    // The handlers keep a plain `this`; they rely on the buttons being below this window's node
    // and going away with it.
    const auto wire = [this](std::string_view path, void (LevelRewardUI::*handler)()) {
        if (engine::Node* n = node().find(path))
            if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this, handler] { (this->*handler)(); });
    };
    wire("Panel/CloseBtn", &LevelRewardUI::_CloseLevelRewardUI);
    wire("Panel/RewardBtn", &LevelRewardUI::ClickRewardBtn);
    BaseUI::awake();
}

void LevelRewardUI::start() {
    action = this;
    const DataManager& data = DataManager::Instance();
    // Reward id 3 shows "Max_signin_icon_3", and a count of 5 reads "X5". CloseReward reads both
    // values again, so they must not change while the window is open, or the grant would differ
    // from the picture.
    SetPicture(SkillIcon.get(), "Img/SigninUI/Max_signin_icon_" + std::to_string(data.iLevelRewardID), 208, 184);
    SetText(CountText.get(), "X" + std::to_string(data.iLevelRewardCount));
    SetLanguage("LevelRewardUITitle", Find<engine::ui::Text>(node(), "Panel/Title").get());
    SetLanguage("LevelRewardUIBtn", Find<engine::ui::Text>(node(), "Panel/RewardBtn/Label").get());
    Show(H2Icon.get(), false);
    OnStart();
}

void LevelRewardUI::onDestroy() {
    // A newer window may have taken `action` already; its entry must not be cleared.
    if (action.get() == this) action = nullptr;
}

void LevelRewardUI::update(float /*dt*/) {
    engine::InputSystem& input = engine::InputSystem::of(engine());
    if (!input.pointerPressedThisFrame()) return;
    // Presses on the window are left to its buttons; only those outside it claim here.
    if (!PressOnWindow(input.pointerPosition())) claimAndClose();
}

bool LevelRewardUI::PressOnWindow(engine::Vec2 screen) const {
    // The window lies over the map's page, whose own collider may come first.
    engine::Camera* camera = engine::Camera::main();
    // Without a camera the press cannot be placed, so it counts as outside and update closes the
    // window.
    if (!camera) return false;
    const engine::Vec3 world = camera->screenToWorldPoint(screen, engine::ui::UiSystem::of(engine()).screenSize());
    for (engine::Collider* hit : engine::PhysicsWorld::of(engine()).overlapPointAll(world.xy()))
        if (hit->node().name().find("LevelRewardUI") != std::string::npos) return true;
    return false;
}

void LevelRewardUI::claimAndClose() {
    // The window closes whether or not the grant went through; an ungranted reward can be claimed
    // from the chest later.
    CloseReward();
    CloseUI();
}

void LevelRewardUI::ClickRewardBtn() { claimAndClose(); }

void LevelRewardUI::_CloseLevelRewardUI() {
    // While clicks are switched off the tap is dropped; otherwise ClickThen is given the claim as
    // its follow-up step.
    if (!BaseUIAnimation::bClickButton) return;
    BaseUIAnimation::ClickThen(*this, CloseBtn.get(), [this] { claimAndClose(); });
}

void LevelRewardUI::CloseReward() {
    DataManager& data = DataManager::Instance();
    const int level = data.iLevelRewardLevelID;
    // Guards against a double claim: after the first one the flag is 1, Available returns false,
    // and a second call grants nothing.
    if (!BtnManager::action || !Available(level)) return;
    ChinaPay* granter = ChinaPay::action.get();
    if (!granter) {
        engine::Log::error("LevelRewardUI: no reward granter; the reward of level ", level, " stays");
        // Returning before the flag is written keeps the chest claimable.
        return;
    }
    // The flag and the grant land together: an interrupted claim leaves both or neither.
    engine().prefs().group([&] {
        granter->addRewardAll(data.iLevelRewardID, data.iLevelRewardCount, MapUI::action ? &MapUI::action->node() : nullptr,
                              true, "def", "def", 0);
        data.SaveUserDate(FlagKey(level), 1);
    });
    // Comes after the group so that the buttons are refreshed with the flag already set.
    if (BtnManager* buttons = BtnManager::action.get()) buttons->ResNowBtnReward();
}
