#include "map/SettingsParts.h"

#include "engine/template/ComponentRegistry.h"
#include "level/LosePanel.h"
#include "level/PlayPanel.h"
#include "map/ExitUIPanel.h"
#include "map/NoticePanel.h"
#include "map/RateUsPanel.h"
#include "map/MapPanelUI.h"
#include "map/MapUI.h"
#include "map/RateUsUI.h"
#include "map/SetPanelUI.h"
#include "map/SettingPanelUI.h"
#include "map/aboutChinaUI.h"
#include "map/playingScript.h"
#include "map/set1Panel.h"
#include "map/wanfaPanel.h"
#include "map/zhencePanel.h"
#include "presentation/panels/PanelCatalog.h"
#include "presentation/panels/UI.h"
#include "core/platform/FireBase.h"
#include "core/platform/InitAndroid.h"

void RegisterSettingsParts() {
    JoinPanelClass(PanelClassOf<set1Panel>("set1Panel", UIPanelType::set1Panel));
    JoinPanelClass(PanelClassOf<wanfaPanel>("wanfaPanel", UIPanelType::wanfaPanel));
    JoinPanelClass(PanelClassOf<zhencePanel>("zhencePanel", UIPanelType::zhencePanel));
    JoinPanelClass(PanelClassOf<NoticePanel>("NoticePanel", UIPanelType::NoticePanel));
    JoinPanelClass(PanelClassOf<ExitUIPanel>("ExitUIPanel", UIPanelType::ExitUI));
    JoinPanelClass(PanelClassOf<RateUsPanel>("RateUsPanel", UIPanelType::RateUsUI));
    engine::ComponentRegistry& registry = engine::ComponentRegistry::global();
    registry.add<playingScript>("playingScript");
    registry.add<SetPanelUI>("SetPanelUI");
    registry.add<SettingPanelUI>("SettingPanelUI");
    registry.add<RateUsUI>("RateUsUI");
    registry.add<aboutChinaUI>("aboutChinaUI");
    // A press on the drawer counts as a press on the map's own controls.
    SettingPanelUI::SetMapClickUI = [](bool on) {
        if (MapUI* map = MapUI::action.get()) map->bClickUI = on;
    };
    // The drawer's map tab hides its settings pages.
    MapPanelUI::HideSettingsPage = [] {
        SettingPanelUI* drawer = SettingPanelUI::action.get();
        if (!drawer) return;
        if (engine::Node* page = drawer->MapSet1_.get()) page->setActive(false);
        if (engine::Node* page = drawer->MapSet2_.get()) page->setActive(false);
    };
    // Back from the store's rating page: the open level panels hide their rating parts.
    InitAndroid::CloseHaoping.Join([] {
        if (PlayPanel* start = PlayPanel::panel.get()) start->CloseHaoping();
    });
    InitAndroid::CloseHaoping.Join([] {
        if (LosePanel* lose = LosePanel::panel.get()) lose->CloseHaoping();
    });
    // The cloud's result notice waits for an open notice and then opens its own.
    InitAndroid::NoticeWindows::NoticeOpen = [] { return UI::Instance().IsOpen(UIPanelType::NoticePanel); };
    InitAndroid::NoticeWindows::OpenNotice = [] { UI::Instance().OpenPanel(UIPanelType::NoticePanel); };
    // After a cloud download the drawer counts as closed.
    FireBase::DownloadEnded = [] { SettingPanelUI::bSettingPanelUIOpen = false; };
}
