#pragma once
// The subscriber's daily gift panel (kind MonthDingYueSendRewardEveryDayPanel)
// and the panel telling that today's gift was taken (kind
// MonthDingYueTodaySendOverPanel). The gift itself is the subscription's:
// once a device day, whatever the taps.
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "presentation/panels/BoundPanel.h"

struct MonthDingYueSendRewardEveryDayPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> Title;
    W<engine::ui::Button> GetRewardBtn;
    W<engine::ui::Text> GetRewardBtnText;
    // What the gift holds, in the order it is shown.
    W<engine::ui::Image> RewardIcon[4];
    W<engine::ui::Text> RewardCount[4];
};

class MonthDingYueSendRewardEveryDayPanel
    : public BoundPanel<MonthDingYueSendRewardEveryDayPanel, MonthDingYueSendRewardEveryDayPanelDetail> {
public:
    static inline engine::Weak<MonthDingYueSendRewardEveryDayPanel> panel;
    static const Table& Binding();
    void InitUI() override;
    // Today's gift when not yet taken; the panel closes in every case.
    void GetRewardBtnOnClick();

private:
    void findRewardCells();
    bool closing_ = false;
};

struct MonthDingYueTodaySendOverPanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> Title;
    W<engine::ui::Text> desc;
    W<engine::ui::Button> CloseBtn;
    W<engine::ui::Text> CloseBtnText;
};

class MonthDingYueTodaySendOverPanel
    : public BoundPanel<MonthDingYueTodaySendOverPanel, MonthDingYueTodaySendOverPanelDetail> {
public:
    static inline engine::Weak<MonthDingYueTodaySendOverPanel> panel;
    static const Table& Binding();
    void InitUI() override;
    void CloseBtnOnClick();

private:
    bool closing_ = false;
};
