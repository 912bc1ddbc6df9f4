#pragma once
// The older shots window (kind BuyBubbleUI): the product "buybubble2" for
// money, priced from row "BuyBubble2". Its fulfilment sets the shots to 10;
// closing it unbought opens the fail banner.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "level/BubbleOfferWindow.h"

class BuyBubbleUI : public BubbleOfferWindow {
public:
    static constexpr int kBubbles = 10;
    static inline engine::Weak<BuyBubbleUI> action;

    EnumUIType GetUIType() const override { return EnumUIType::BuyBubbleUI; }
    void OnStart() override {
        action = this;
        BubbleOfferWindow::OnStart();
    }
    // The purchase was fulfilled: the shots are 10 again and the window closes.
    void PayBubbleChina();

protected:
    std::string_view PriceRow() const override { return "BuyBubble2"; }
    std::string_view Product() const override { return "buybubble2"; }
    void CloseAfterPress() override;

private:
    engine::Routine CloseAfterPay();
};
