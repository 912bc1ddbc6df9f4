/*
 * Gathers the older reward window's widgets by path into a MapRewardView, which then does all the
 * filling, so the code here only decides the chapter, the camera and the closing. Opening runs
 * start once: it publishes `action`, clears the fly-in flag, wires the close button and builds the
 * view. Closing goes through the button, which can refuse, or through the timer, which cannot.
 */
#include "map/MapRewardUI.h"

#include "core/DataManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "map/MapRewardChinaUI.h"
#include "map/MapRewardUIPanel.h"
#include "map/MapUI.h"
#include "map/MapWidgets.h"
#include "presentation/BaseUIAnimation.h"

using namespace mapwidgets;

int MapRewardUI::Chapter() const { return DataManager::Instance().iSelectMapRewardID; }

// The same field counts from 0 for this window: a stored 4 shows chapter 5 here, but chapter 4 in
// MapRewardUI.
int MapRewardChinaUI::Chapter() const { return DataManager::Instance().iSelectMapRewardID + 1; }

MapRewardView MapRewardUI::View() {
    engine::Node& root = node();
    MapRewardView view;
    view.title = Find<engine::ui::Text>(root, "Panel/Title").get();
    view.remark = Find<engine::ui::Text>(root, "Panel/MapRewardUIRemark").get();
    view.remark2 = Find<engine::ui::Text>(root, "Panel/MapRewardUIRemark2").get();
    view.fill = Find<engine::ui::Image>(root, "Panel/line/passline").get();
    view.catcher = PlainRemarks() ? nullptr : Find<engine::ui::Image>(root, "Panel/pingziImg").get();
    view.starCount = Find<engine::ui::Text>(root, "Panel/line/StarCount").get();
    view.group = root.find("Panel/group");
    view.anchor = &root;
    view.plainRemarks = PlainRemarks();
    return view;
}

void MapRewardUI::start() {
    action = this;
    // A flag left set by an earlier window would keep the close button from answering.
    DataManager::Instance().bbeibaoFlay = false;
    // On the map's camera, as the map's own canvas.
    if (auto* canvas = node().getComponent<engine::ui::Canvas>()) {
        canvas->screenSpaceCamera = true;
        if (MapUI* map = MapUI::action.get()) canvas->worldCamera = map->MapUISceneCamera;
    }
    if (engine::Node* n = node().find("Panel/CloseBtn"))
        if (auto* b = n->getComponent<engine::ui::Button>()) b->onClick.add([this] { _CloseMapRewardUI(); });
    View().Build(engine(), Chapter());
    OnStart();
}

void MapRewardUI::onDestroy() {
    // Another window may have taken over `action` since, and its entry must stay.
    if (action.get() == this) action = nullptr;
}

void MapRewardUI::_CloseMapRewardUI() {
    // A refused tap is dropped, not queued, so the player has to tap again.
    if ((WaitsForFlyIn() && DataManager::Instance().bbeibaoFlay) || !BaseUIAnimation::bClickButton) return;
    BaseUIAnimation::ClickThen(*this, node().find("Panel/CloseBtn"), [this] { close(); });
}

void MapRewardUI::MapRewardUIClose() { startRoutine(CloseLater()); }

engine::Routine MapRewardUI::CloseLater() {
    co_await engine::wait(kAutoCloseSeconds);
    close();
}

void MapRewardUI::close() { CloseUI(); }
