#include "map/MapParts.h"

#include "core/OpenWindows.h"
#include "map/Leftdown.h"
#include "map/MapRewardUI.h"
#include "map/MapUI.h"
#include "map/aboutChinaUI.h"
#include "map/rightdown.h"
#include "presentation/panels/UI.h"
#include "services/GamePush.h"

void RegisterMapParts() {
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
    GamePush::ChinaHaopingCheck = [] {
        if (MapUI::action) MapUI::action->ChinaHaopingCheck();
    };
}
