#pragma once
// The chapter star rewards (kind MapRewardUI): the three rewards of the
// chapter `DataManager::iSelectMapRewardID` (from 1) with their claim rows,
// the chapter's stars against its maximum on a bar, and the star catcher.
// The two older windows of the same content build through MapRewardView.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Layout.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

class MapRewardPanelSon;
template <>
struct WidgetKind<MapRewardPanelSon> {
    static constexpr std::string_view name = "MapRewardPanelSon";
};

// What a chapter reward window shows, and where; any widget may be missing.
struct MapRewardView {
    engine::ui::Text* title = nullptr;
    engine::ui::Text* remark = nullptr;  // the chapter's level range goes here...
    engine::ui::Text* remark2 = nullptr;  // ...or here, when the window has a second remark
    engine::ui::Image* fill = nullptr;
    engine::ui::Image* catcher = nullptr;
    engine::ui::Text* starCount = nullptr;
    engine::Node* group = nullptr;   // the rows' container
    engine::Node* anchor = nullptr;  // where claimed rewards fly in
    // The domestic window: both remarks plain texts, no level range.
    bool plainRemarks = false;

    // Fills the view for chapter c (from 1): title, remark, rows of slots 1 to
    // 3 in order, star count, bar and star catcher, then the level range.
    void Build(engine::Engine& engine, int chapter) const;
};

struct MapRewardUIPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Image> bg_Image;
    W<engine::ui::Image> CloseButton_Image;
    W<engine::ui::Button> CloseButton_Button;
    W<engine::ui::Text> MapRewardUITitle_Text;
    W<engine::ui::Shadow> MapRewardUITitle_Shadow;
    W<engine::ui::ContentSizeFitter> MapRewardUITitle_ContentSizeFitter;
    W<engine::ui::Text> MapRewardUIRemark_Text;
    W<engine::ui::Shadow> MapRewardUIRemark_Shadow;
    W<engine::ui::Image> line_Image;
    W<engine::ui::Image> passline_Image;
    W<engine::ui::Image> Image_Image;
    W<engine::ui::Text> StarCount_Text;
    W<engine::ui::Shadow> StarCount_Shadow;
    W<engine::ui::Image> bgpanel_Image;
    W<engine::ui::GridLayoutGroup> group_GridLayoutGroup;
    W<engine::ui::Image> p_reward_Image;
    W<MapRewardPanelSon> p_reward_MapRewardPanelSon;
};

class MapRewardUIPanelBase : public BoundPanel<MapRewardUIPanelBase, MapRewardUIPanelDetail> {
public:
    static const Table& Binding();
    virtual void OnCloseButton();
};

class MapRewardUIPanel : public MapRewardUIPanelBase {
public:
    // The panel last built (set when it is built).
    static inline engine::Weak<MapRewardUIPanel> panel;

    void InitUI() override;
    void OnExit() override;
};
