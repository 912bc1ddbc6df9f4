/*
 * Declares the chapter list in three layers: a struct of weak widget handles, a base class that
 * binds them and gives the buttons default handlers, and the panel with the actual behaviour. The
 * handles do not own their widgets, so each has to be checked before use.
 */
#pragma once
// The chapter list (kind maplistPanel), opened from the map's corner menu: the
// 26 chapters of the nested content MapPanelUI. It hides the bottom banner
// while it is open and refreshes the chapters' red dots when it comes back to
// the front.
#include "engine/Object.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/localisation/Gradient.h"
#include "presentation/panels/BoundPanel.h"

// Forward declarations are enough here, since only weak handles to these types are declared; the
// source file that binds them includes the full classes.
class MapPanelUI;
class MapObjChina;
// Gives the binding the component's name as text. A specialisation must be declared before its
// first use, so these two stand ahead of the panel classes.
template <>
struct WidgetKind<MapPanelUI> {
    static constexpr std::string_view name = "MapPanelUI";
};
template <>
struct WidgetKind<MapObjChina> {
    static constexpr std::string_view name = "MapObjChina";
};

// Field names join the node's name and the component's type, so several fields can belong to one
// node: SetSetPanelTitle has four. Each field needs a row with its path in Binding.
struct maplistPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Text> SetSetPanelTitle_Text;
    W<Gradient> SetSetPanelTitle_Gradient;
    W<engine::ui::Shadow> SetSetPanelTitle_Shadow;
    W<engine::ui::ContentSizeFitter> SetSetPanelTitle_ContentSizeFitter;
    // Two nodes are called Image, so their fields carry the parent's name in front: this one and
    // linebgImage_Image.
    W<engine::ui::Image> SetSetPanelTitleImage_Image;
    W<MapPanelUI> MapPanel_MapPanelUI;
    W<engine::ui::Image> Map_Image;
    W<engine::ui::ScrollRect> Map_ScrollRect;
    W<engine::ui::Mask> Map_Mask;
    W<engine::ui::GridLayoutGroup> MapObjList_GridLayoutGroup;
    W<engine::ui::Image> MapObjChina_Image;
    W<MapObjChina> MapObjChina_MapObjChina;
    W<engine::ui::Text> LevelRemark_Text;
    W<engine::ui::Shadow> LevelRemark_Shadow;
    W<engine::ui::Image> mapIcon_Image;
    W<engine::ui::Button> mapIcon_Button;
    W<engine::ui::Text> MapNameText_Text;
    W<engine::ui::Shadow> MapNameText_Shadow;
    W<engine::ui::Image> RewardBgBtn_Image;
    W<engine::ui::Button> RewardBgBtn_Button;
    W<engine::ui::Image> RewardIcon_Image;
    W<engine::SkeletonAnimation> discoun_icon_ui_SkeletonAnimation;
    W<engine::ui::Image> linebg_Image;
    W<engine::ui::Image> line_Image;
    W<engine::ui::Image> Star_Image;
    W<engine::ui::Text> StarCount_Text;
    W<engine::ui::Shadow> StarCount_Shadow;
    W<engine::ui::Image> linebgImage_Image;
    W<engine::ui::Text> Star1_Text, Star2_Text, Star3_Text;
    W<engine::ui::Shadow> Star1_Shadow, Star2_Shadow, Star3_Shadow;
    W<engine::ui::Image> Tip_Image;
    W<engine::ui::Text> TipText_Text;
    W<engine::ui::Shadow> TipText_Shadow;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
};

// Passes itself to BoundPanel as a template argument, which lets the template use this class's own
// Binding without a virtual call.
class maplistPanelBase : public BoundPanel<maplistPanelBase, maplistPanelDetail> {
public:
    static const Table& Binding();

    // The chapter picture and the reward button are wired by each entry itself.
    virtual void OnmapIcon() {}
    // Empty, yet still needed: the table in Binding takes the address of both handlers.
    virtual void OnRewardBgBtn() {}
    virtual void OnCloseButton();
};

class maplistPanel : public maplistPanelBase {
public:
    // Set in InitUI and emptied in onDestroy, so callers must expect it to be empty outside that
    // span.
    static inline engine::Weak<maplistPanel> panel;

    void OnEnterBase(UIPanelType type) override;
    void OnResume() override;
    void InitUI() override;
    // Adds the check for the top panel and the banner's return to the plain closing of the base.
    void OnCloseButton() override;
    void onDestroy() override;
};
