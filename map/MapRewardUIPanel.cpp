/*
 * Fills a chapter reward window from the stars won, the level count and the reward rule, and ties
 * the current panel's widgets to it. A window only collects its pointers into a MapRewardView and
 * calls Build, so the layouts share one filling order and differ by which pointers are null.
 * Leaving the panel can lead on to the start of level 5, when the guidance asked for it.
 */
#include "map/MapRewardUIPanel.h"

#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/UserManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/template/TemplateLibrary.h"
#include "map/MapRewardPanelSon.h"
#include "map/MapRewardRule.h"
#include "map/MapWidgets.h"
#include "presentation/panels/UI.h"

using namespace mapwidgets;

void MapRewardView::Build(engine::Engine& engine, int chapter) const {
    // The chapter counts from 1 but these two calls take an index from 0. Each level is worth
    // three stars: 20 levels give a maximum of 60, so 45 stars show "45/60", a fill of 0.75 and
    // the "..._2" catcher, as 75 percent is at least 60 but not all.
    const int maximum = 3 * MapRewardRule::LevelCount(chapter - 1);
    const int stars = UserManager::Instance().GetMapStar(chapter - 1);
    SetLanguage("MapNameRemark" + std::to_string(chapter), title);
    SetLanguage("MapRewardUIRemark1", remark);
    if (plainRemarks) SetLanguage("MapRewardUIRemark2", remark2);
    if (group) {
        // The template row stands in the container, hidden; each slot gets its own copy.
        if (engine::Node* sample = group->findChild("p_reward")) sample->setActive(false);
        engine::TemplateLibrary& templates = engine::TemplateLibrary::of(engine);
        for (int slot = 1; slot <= 3; ++slot) {
            engine::Node* copy = templates.instantiate(MapRewardPanelSon::kTemplate, group);
            MapRewardPanelSon* row = copy ? copy->getComponent<MapRewardPanelSon>() : nullptr;
            if (!row) {
                engine::Log::error("MapReward: the row template cannot be built");
                // A template that failed once would fail for the next slots too, so the remaining
                // rows are given up while the texts and the bar below are still filled.
                break;
            }
            copy->setName("p_reward" + std::to_string(slot));
            // The anchor and the reward are set while the copy is still to be activated, and the
            // anchor comes first so that the row has its fly-in target before SetReward runs.
            row->anchor = engine::Weak<engine::Node>(anchor);
            row->SetReward(chapter, slot, stars);
            copy->setActive(true);
        }
    }
    SetText(starCount, std::to_string(stars) + "/" + std::to_string(maximum));
    if (fill) fill->setFillAmount(MapRewardRule::StarFraction(stars, maximum));
    SetPicture(catcher, MapRewardRule::StarCatcherPicture(stars, maximum), 173, 168);
    // The plain window already has its second remark from above, and the level range would
    // overwrite it.
    if (plainRemarks) return;
    // The level range: without it the remark keeps its text.
    if (const auto parts = MapRewardRule::MapNumber(chapter))
        SetText(remark2 ? remark2 : remark, FillA1A2(Language("MapRewardUI1"), parts->first, parts->second));
}

const MapRewardUIPanelBase::Table& MapRewardUIPanelBase::Binding() {
    using D = MapRewardUIPanelDetail;
    // A path appears once for each component bound on that node, so renaming a node in the layout
    // means changing all of its rows here.
    static const Table table{
        Table::widget("bg", &D::bg_Image),
        Table::widget("bg/CloseButton", &D::CloseButton_Image),
        Table::button("bg/CloseButton", &D::CloseButton_Button, NewBtnType::NONE, &MapRewardUIPanelBase::OnCloseButton),
        Table::widget("bg/MapRewardUITitle", &D::MapRewardUITitle_Text),
        Table::widget("bg/MapRewardUITitle", &D::MapRewardUITitle_Shadow),
        Table::widget("bg/MapRewardUITitle", &D::MapRewardUITitle_ContentSizeFitter),
        Table::widget("bg/Strarline/MapRewardUIRemark", &D::MapRewardUIRemark_Text),
        Table::widget("bg/Strarline/MapRewardUIRemark", &D::MapRewardUIRemark_Shadow),
        Table::widget("bg/Strarline/line", &D::line_Image),
        Table::widget("bg/Strarline/line/passline", &D::passline_Image),
        Table::widget("bg/Strarline/line/Image", &D::Image_Image),
        Table::widget("bg/Strarline/line/StarCount", &D::StarCount_Text),
        Table::widget("bg/Strarline/line/StarCount", &D::StarCount_Shadow),
        Table::widget("bg/bgpanel", &D::bgpanel_Image),
        Table::widget("bg/bgpanel/group", &D::group_GridLayoutGroup),
        Table::widget("bg/bgpanel/group/p_reward", &D::p_reward_Image),
        Table::widget("bg/bgpanel/group/p_reward", &D::p_reward_MapRewardPanelSon),
    };
    return table;
}

void MapRewardUIPanelBase::OnCloseButton() { UI::Instance().ClosePanel(true, false); }

// Leaves `remark2` null, as this layout has one remark: Build first writes "MapRewardUIRemark1"
// there and then replaces it with the level range when the chapter has one. The bound widgets must
// be in place before this runs, since `detail` is read here.
void MapRewardUIPanel::InitUI() {
    panel = this;
    DataManager& data = DataManager::Instance();
    data.bbeibaoFlay = false;
    MapRewardView view;
    view.title = detail.MapRewardUITitle_Text.get();
    view.remark = detail.MapRewardUIRemark_Text.get();
    view.fill = detail.passline_Image.get();
    view.catcher = detail.Image_Image.get();
    view.starCount = detail.StarCount_Text.get();
    view.group = detail.group_GridLayoutGroup ? &detail.group_GridLayoutGroup->node() : nullptr;
    view.anchor = &node();
    view.Build(engine(), data.iSelectMapRewardID);
}

void MapRewardUIPanel::OnExit() {
    // After the level-5 guidance the level-start panel for level 5 follows.
    DataManager& data = DataManager::Instance();
    if (!data.bLevel3OpenPlay) return;
    // Cleared before the panel count is checked, so the request is used up even when no level
    // start follows and cannot fire on a later exit.
    data.bLevel3OpenPlay = false;
    // A level start opens over nothing: with another panel still open it would
    // stand over that one, so it is left out as the map's own pop-ups are.
    if (UI::Instance().GetPanelCount() > 0) {
        engine::Log::info("MapRewardUIPanel: another panel is open; no level start follows");
        return;
    }
    // Stored before the panel is opened, so that the level is already chosen when the panel comes
    // up.
    LevelManager::Instance().iNowSelectLevelIndex = 5;
    UI::Instance().OpenPanel(UIPanelType::Play);
}
