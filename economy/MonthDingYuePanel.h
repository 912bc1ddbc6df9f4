#pragma once
// The monthly subscription's offer (kind MonthDingYuePanel): what the
// subscription gives at once and every day, its price a month, and the buy
// and close buttons of its binding. The purchase is fulfilled by the
// subscription's owner whatever is open by then.
#include <string>

#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "presentation/panels/MonthDingYuePanelBase.h"
#include "presentation/panels/PanelBinding.h"

struct MonthDingYuePanelDetail {
    template <class T>
    using W = engine::Weak<T>;
    W<engine::ui::Text> title;
    W<engine::ui::Button> buyBtn;
    W<engine::ui::Text> buyBtnText;
    W<engine::ui::Button> CloseBtn;
    W<engine::ui::Text> OnceTimeTitle;
    W<engine::ui::Text> OnceTimeDesc;
    W<engine::ui::Text> EverydayTitle;
    W<engine::ui::Text> EverydayDesc;
    W<engine::ui::Text> RemoveSubDesc;
};

class MonthDingYuePanel : public MonthDingYuePanelBase {
public:
    using Table = PanelBinding<MonthDingYuePanel, MonthDingYuePanelDetail>;
    static inline engine::Weak<MonthDingYuePanel> panel;
    static const Table& Binding();

    MonthDingYuePanelDetail detail;

    void InitUI() override;
    // One tap closes: a second tap while the panel slides out does nothing.
    void CloseBtnOnclick() override;
    // The store's price of the subscription and the month unit, or the unit
    // alone while the store has not named a price.
    static std::string PriceText();

protected:
    void SetAllMemberValue() override { Binding().apply(*this, detail); }

private:
    bool closing_ = false;
};
