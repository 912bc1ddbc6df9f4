#pragma once
// The generated binding of the monthly subscription offer. It binds nothing
// (the panel's own class holds its widgets and connects its two buttons to
// these handlers); the first frame runs InitUI alone.
#include "presentation/panels/PanelBindingBase.h"

class MonthDingYuePanelBase : public PanelBindingBase {
public:
    static constexpr const char* kProductId = "pack_pass_sub_month";

    // Plays "ButtonClick" and closes the front panel.
    virtual void CloseBtnOnclick();
    // Asks the purchase front for the subscription (request number kept in
    // `request`, 0 again once it failed or was cancelled). Its fulfilment
    // belongs to the subscription's owner.
    virtual void BuyMonthDingYue();
    int request = 0;
};
