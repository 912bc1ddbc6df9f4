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
    // Asks the store's purchase front for the subscription; the economy's
    // panel answers it once the front exists.
    virtual void BuyMonthDingYue() {}
};
