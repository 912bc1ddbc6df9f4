#include "rewards/RewardsParts.h"

#include "core/OpenWindows.h"
#include "core/PayManager.h"
#include "rewards/DayTaskUI.h"
#include "rewards/LotteryUI.h"
#include "rewards/NewTaskUI.h"
#include "rewards/Reward24UI.h"
#include "rewards/SigninUI.h"
#include "rewards/zhuanpan.h"

void RegisterRewardsParts() {
    // The windows whose being open holds back touch handling elsewhere.
    OpenWindows::Join([] { return bool(Reward24UI::action); });
    OpenWindows::Join([] { return bool(LotteryUI::action); });
    OpenWindows::Join([] { return bool(DayTaskUI::action); });
    OpenWindows::Join([] { return bool(SigninUI::action); });
    OpenWindows::Join([] { return bool(NewTaskUI::action); });
    // New wheel leaves light the wheel.
    PayManager::CheckGuang = [] {
        if (zhuanpan::action) zhuanpan::action->CheckGuang();
    };
}
