/*
 * Binds the chapter list's widgets to typed fields and handles its opening, return to the front
 * and closing. The table ties each node path to a field, and its button rows also name a handler.
 * The banner is hidden on entering and shown again by the close button, while the chapters
 * themselves are left to the nested content.
 */
#include "map/maplistPanel.h"

#include "map/MapObjChina.h"
#include "map/MapPanelUI.h"
#include "map/MapWidgets.h"
#include "presentation/panels/UI.h"
#include "core/platform/BannerAds.h"

// Built on the first call and shared by later ones, so the returned reference stays valid. A node
// with several components has one row for each, all with the same path. A renamed node in the
// layout needs the same change here.
const maplistPanelBase::Table& maplistPanelBase::Binding() {
    using D = maplistPanelDetail;
    // The entry rows hang below this one path, so their fields stand for the single entry found
    // there and not for the whole list.
    const std::string entry = "bg/MapPanel/Map/MapObjList/MapObjChina";
    static const Table table{
        Table::widget("bg", &D::bg_Image),
        Table::widget("bg/SetSetPanelTitle", &D::SetSetPanelTitle_Text),
        Table::widget("bg/SetSetPanelTitle", &D::SetSetPanelTitle_Gradient),
        Table::widget("bg/SetSetPanelTitle", &D::SetSetPanelTitle_Shadow),
        Table::widget("bg/SetSetPanelTitle", &D::SetSetPanelTitle_ContentSizeFitter),
        Table::widget("bg/SetSetPanelTitle/Image", &D::SetSetPanelTitleImage_Image),
        Table::widget("bg/MapPanel", &D::MapPanel_MapPanelUI),
        Table::widget("bg/MapPanel/Map", &D::Map_Image),
        Table::widget("bg/MapPanel/Map", &D::Map_ScrollRect),
        Table::widget("bg/MapPanel/Map", &D::Map_Mask),
        Table::widget("bg/MapPanel/Map/MapObjList", &D::MapObjList_GridLayoutGroup),
        Table::widget(entry, &D::MapObjChina_Image),
        Table::widget(entry, &D::MapObjChina_MapObjChina),
        Table::widget(entry + "/LevelRemark", &D::LevelRemark_Text),
        Table::widget(entry + "/LevelRemark", &D::LevelRemark_Shadow),
        Table::widget(entry + "/mapIcon", &D::mapIcon_Image),
        Table::button(entry + "/mapIcon", &D::mapIcon_Button, NewBtnType::NONE, &maplistPanelBase::OnmapIcon),
        Table::widget(entry + "/mapIcon/MapNameText", &D::MapNameText_Text),
        Table::widget(entry + "/mapIcon/MapNameText", &D::MapNameText_Shadow),
        Table::widget(entry + "/RewardBgBtn", &D::RewardBgBtn_Image),
        Table::button(entry + "/RewardBgBtn", &D::RewardBgBtn_Button, NewBtnType::NONE,
                      &maplistPanelBase::OnRewardBgBtn),
        Table::widget(entry + "/RewardBgBtn/RewardIcon", &D::RewardIcon_Image),
        Table::widget(entry + "/RewardBgBtn/discoun_icon_ui", &D::discoun_icon_ui_SkeletonAnimation),
        Table::widget(entry + "/linebg", &D::linebg_Image),
        Table::widget(entry + "/linebg/line", &D::line_Image),
        Table::widget(entry + "/linebg/Star", &D::Star_Image),
        Table::widget(entry + "/linebg/Star/StarCount", &D::StarCount_Text),
        Table::widget(entry + "/linebg/Star/StarCount", &D::StarCount_Shadow),
        Table::widget(entry + "/linebg/Image", &D::linebgImage_Image),
        Table::widget(entry + "/linebg/Star1", &D::Star1_Text),
        Table::widget(entry + "/linebg/Star1", &D::Star1_Shadow),
        Table::widget(entry + "/linebg/Star2", &D::Star2_Text),
        Table::widget(entry + "/linebg/Star2", &D::Star2_Shadow),
        Table::widget(entry + "/linebg/Star3", &D::Star3_Text),
        Table::widget(entry + "/linebg/Star3", &D::Star3_Shadow),
        Table::widget(entry + "/Tip", &D::Tip_Image),
        Table::widget(entry + "/Tip/TipText", &D::TipText_Text),
        Table::widget(entry + "/Tip/TipText", &D::TipText_Shadow),
        Table::widget("CloseButton", &D::CloseButton_Image),
        Table::button("CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &maplistPanelBase::OnCloseButton),
    };
    // The button rows hold pointers to virtual methods, so a call through them on a maplistPanel
    // reaches its override, as with OnCloseButton.
    return table;
}

// Plain closing for a panel without an override; maplistPanel replaces it and does not call it.
void maplistPanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

// Needs the title's field bound already, as the text is taken from detail.
void maplistPanel::InitUI() {
    panel = this;
    mapwidgets::SetLanguage("MapTitle1", detail.SetSetPanelTitle_Text.get());
}

void maplistPanel::OnEnterBase(UIPanelType type) {
    maplistPanelBase::OnEnterBase(type);
    // Pairs with ShowAds in OnCloseButton. Both are skipped when there is no banner object.
    if (BannerAds* banner = BannerAds::THIS.get()) banner->HideAds();
}

// Reaches the content through its own slot, not through the bound field, and does nothing while
// that slot is empty.
void maplistPanel::OnResume() {
    if (MapPanelUI* content = MapPanelUI::action.get()) content->UpdateAllMapObjChina_HongDian();
}

void maplistPanel::OnCloseButton() {
    // A second tap during the exit slide closes nothing more.
    if (UI::Instance().GetTopPanelType() != UIPanelType::maplistPanel) return;
    // ClosePanel is not told which panel is meant, so without the check above a late tap could
    // close a different one. The early return also keeps the banner from being shown again by that
    // tap.
    UI::Instance().ClosePanel(true, false);
    if (BannerAds* banner = BannerAds::THIS.get()) banner->ShowAds();
}

void maplistPanel::onDestroy() {
    // Cleared only while it still points here: if a second panel has run InitUI before this one is
    // destroyed, the slot is already the newer panel's and must stay.
    if (panel.get() == this) panel = nullptr;
}
