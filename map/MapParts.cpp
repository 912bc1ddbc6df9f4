#include "map/MapParts.h"

#include "level/PlayPanel.h"
#include "core/ChinaPay.h"
#include "core/LoadingSceneUI.h"
#include "core/OpenWindows.h"
#include "core/PayManager.h"
#include "core/UserManager.h"
#include "economy/BuySkillUI.h"
#include "map/BtnManager.h"
#include "map/ClickBtnFun.h"
#include "map/Leftdown.h"
#include "map/MapManagerUI.h"
#include "map/MapMenus.h"
#include "map/MapIconUI.h"
#include "map/MapObjChina.h"
#include "map/MapPanelUI.h"
#include "map/LevelRewardUI.h"
#include "map/MapRewardChinaUI.h"
#include "map/MapRewardPanelSon.h"
#include "map/MapRewardUI.h"
#include "map/MapRewardUIPanel.h"
#include "map/maplistPanel.h"
#include "presentation/panels/PanelCatalog.h"
#include "engine/template/ComponentRegistry.h"
#include "map/MapUI.h"
#include "map/OpenScript.h"
#include "map/SetPanelUI.h"
#include "map/SettingsParts.h"
#include "map/SettingPanelUI.h"
#include "map/aboutChinaUI.h"
#include "map/rightdown.h"
#include "map/set1Panel.h"
#include "presentation/RewardPopOut.h"
#include "presentation/ScreenFurniture.h"
#include "presentation/localisation/LanguageChange.h"
#include "presentation/panels/UI.h"
#include "presentation/windows/BaseUI.h"
#include "presentation/windows/CloseFollowUpRules.h"
#include "presentation/windows/UIManager.h"
#include "core/platform/GamePush.h"

void RegisterMapParts() {
    // ---- the side buttons, feature entries and corner menus
    RegisterMapMenus();
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(MapRewardUI::action); });
    OpenWindows::Join([] { return bool(aboutChinaUI::action); });
    // An opening panel folds the corner menus.
    UI::JoinBeforeOpen([] {
        if (Leftdown::action) Leftdown::action->closeui();
    });
    UI::JoinBeforeOpen([] {
        if (rightdown::action) rightdown::action->closeui();
    });
    // Coming back on the domestic edition checks the store-rating reward.
    // The loading overlay covers the map and its settings panel.
    LoadingSceneUI::HideOnShow.Join([] {
        if (MapUI::action) MapUI::action->node().setActive(false);
    });
    LoadingSceneUI::HideOnShow.Join([] {
        if (SettingPanelUI::action) SettingPanelUI::action->node().setActive(false);
    });
    GamePush::ChinaHaopingCheck = [] {
        if (MapUI::action) MapUI::action->ChinaHaopingCheck();
    };
    // A newly drawn pack shows on its button.
    UserManager::ResLbUI = [](bool second) {
        ClickBtnFun* button = second ? ClickBtnFun::_24Obj.get() : ClickBtnFun::_HaohuaObj.get();
        if (button) button->ResLbUI();
    };
    // The wallet's changes show on the map.
    PayManager::MapLoadGold = [](int bType) {
        MapUI* map = MapUI::action.get();
        if (!map) return;
        map->LoadGold(true, bType);
        if (BuySkillUI::action) BuySkillUI::action->LoadGold();
        map->LoadGB(true, 1);
        if (UserManager::Instance().getLoveInfinite() <= 0) {
            map->LoadLove();
        } else {
            if (engine::Node* n = map->LoveInfiniteTimeObj.get()) n->setActive(true);
            if (engine::Node* n = map->LoveTimeObj.get()) n->setActive(false);
            map->LoadLoveInfiniteTime();
            map->IEUpdateLoveInfinite();
        }
    };
    PayManager::MapLoadLove = [] {
        if (MapUI::action) MapUI::action->LoadLove();
    };
    // A language choice reaches the map's screens.
    LanguageChange::MapUIResLanguage = [] {
        if (MapUI* map = MapUI::action.get()) map->resLanguage();
    };
    LanguageChange::Set1PanelResLanguage = [] {
        if (set1Panel* settings = set1Panel::panel.get()) settings->ResLanguage();
    };
    LanguageChange::BtnManagerReslanguage = [] {
        if (BtnManager* buttons = BtnManager::action.get()) buttons->Reslanguage();
    };
    LanguageChange::SetPanelUIResBtn = [] {
        if (SetPanelUI* settings = SetPanelUI::action.get()) settings->ResBtn();
    };
    LanguageChange::SettingPanelUIClosed = [] { SettingPanelUI::bSettingPanelUIOpen = false; };
    // Closing the seven-day sign-in window refreshes its holder.
    BaseUI::ResSev7Login = [] {
        if (OpenScript* holder = OpenScript::actionSevLogin1.get()) holder->ResSev7Login();
    };
    // Windows opening and closing refresh the map.
    UIManager::bSettingPanelUIOpen = [] { return SettingPanelUI::action && SettingPanelUI::bSettingPanelUIOpen; };
    UIManager::ResInvitationObj = [] {
        if (MapUI* map = MapUI::action.get()) map->ResInvitationObj();
    };
    UIManager::ResDoubleClick = [] {
        if (MapManagerUI* manager = MapManagerUI::action.get()) manager->ResDoubleClick();
    };
    // A grant's pop-out shows over the map, and the novice pack leaves it.
    ChinaPay::MapUINode = []() -> engine::Node* { return MapUI::action ? &MapUI::action->node() : nullptr; };
    ChinaPay::MapUINoXinshoulibao = [] {
        if (MapUI::action) MapUI::action->isCanXinshoulibao = false;
    };
    // Closing the novice tasks refreshes their red dot.
    CloseFollowUpRules::Resrenwuhongdian = [] {
        OpenScript* holder = OpenScript::actionrenwu1.get();
        if (holder) holder->Resrenwuhongdian();
        return holder != nullptr;
    };
    // The settings drawer opens and closes over the map's camera.
    ScreenFurniture::SettingPanelUINode = []() -> engine::Node* {
        return SettingPanelUI::action ? &SettingPanelUI::action->node() : nullptr;
    };
    ScreenFurniture::MapUISceneCamera = []() -> engine::Node* {
        return MapUI::action ? MapUI::action->MapUISceneCamera.get() : nullptr;
    };
    // Rewards fly to the map's top bar.
    RewardPopOut::MapUICorners = [] {
        RewardPopOut::MapCorners corners;
        if (MapUI* map = MapUI::action.get()) {
            corners.TopLeftObj = map->TopLeftObj.get();
            corners.TopCenterObj = map->TopCenterObj.get();
            corners.TopRightObj = map->TopRightObj.get();
            corners.DownLeftOtherObj = map->DownLeftOtherObj.get();
        }
        return corners;
    };
    // ---- the level start's heart flies from the top bar's lives corner, and the bar previews the lives
    PlayPanel::MapLivesCorner = []() -> engine::Node* { return MapUI::action ? MapUI::action->TopLeftObj.get() : nullptr; };
    PlayPanel::MapPreviewLives = [](int lives) {
        if (MapUI::action) MapUI::action->ShowLoveCount(lives);
    };
    // ---- the chapter list, the chapter star rewards and the level rewards
    engine::ComponentRegistry::global().add<MapObjChina>("MapObjChina");
    engine::ComponentRegistry::global().add<MapPanelUI>("MapPanelUI");
    engine::ComponentRegistry::global().add<MapIconUI>("MapIconUI");
    JoinPanelClass(PanelClassOf<maplistPanel>("maplistPanel", UIPanelType::maplistPanel));
    JoinPanelClass(PanelClassOf<MapRewardUIPanel>("MapRewardUIPanel", UIPanelType::MapRewardUI));
    engine::ComponentRegistry::global().add<MapRewardPanelSon>("MapRewardPanelSon");
    engine::ComponentRegistry::global().add<MapRewardUI>("MapRewardUI");
    engine::ComponentRegistry::global().add<MapRewardChinaUI>("MapRewardChinaUI");
    engine::ComponentRegistry::global().add<LevelRewardUI>("LevelRewardUI");
    OpenWindows::Join([] { return bool(LevelRewardUI::action); });
    // ---- the settings, help, rating, notice and exit panels and the drawer
    RegisterSettingsParts();
}
