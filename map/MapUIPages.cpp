// The controller's chapter switch: the previous and next chapter buttons and
// the page change every page component follows.
#include "core/DataManager.h"
#include "core/UserManager.h"
#include "core/Util.h"
#include "map/BtnManager.h"
#include "map/Map1.h"
#include "map/MapManagerUI.h"
#include "map/MapUI.h"
#include "presentation/BaseUIAnimation.h"
#include "core/sound/SoundController.h"

namespace {

// The avatar walks or a forced guidance step runs: the map's buttons wait.
bool mapBusy() { return DataManager::Instance().bGrilMoveing || Util::GetbForced_guidance(); }

}  // namespace

// Changes the chapter for all parts of the map together, with iMapIndex set first. The busy test
// is repeated here because the arrow buttons arrive only after their click step, when a walk may
// have begun. The index is not checked: callers keep it from 0 to iMapCount - 1.
void MapUI::GoMap(int index) {
    if (mapBusy()) return;
    iMapIndex = index;
    if (MapManagerUI* pages = MapManagerUI::action.get()) pages->GoMap(index, false);
    if (Map1* backdrop = Map1::_map1.get()) backdrop->GoMap(index);
    if (BtnManager* buttons = BtnManager::action.get()) buttons->GoMap(index);
    SetMapName(index);
    ResRewardMap(index);
}

void MapUI::GoLeftMap() {
    if (mapBusy()) return;
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    BaseUIAnimation::ClickThen(*this, DownLeftBtn.get(), [this] { CallGoLeftMap(); });
}

void MapUI::GoRightMap() {
    if (mapBusy()) return;
    if (SoundController::action) SoundController::action->playNow("ButtonClick", false, 300);
    BaseUIAnimation::ClickThen(*this, DownRightBtn.get(), [this] { CallGoRightMap(); });
}

// On chapter 0 the click does nothing; the chapters do not wrap round.
void MapUI::CallGoLeftMap() {
    if (iMapIndex > 0) GoMap(iMapIndex - 1);
}

// The last index is iMapCount - 1: with 5 chapters, index 3 moves to 4, and 4 stays.
void MapUI::CallGoRightMap() {
    if (iMapIndex < UserManager::iMapCount - 1) GoMap(iMapIndex + 1);
}

void MapUI::ShowLodingUI() {
    if (engine::Node* cover = LodingUI.get()) cover->setActive(true);
    startRoutine(IEShowLodingUI());
}

engine::Routine MapUI::IEShowLodingUI() {
    co_await engine::wait(0.5);
    // Looked up again, since the cover may have gone during the wait.
    if (engine::Node* cover = LodingUI.get()) cover->setActive(false);
}
