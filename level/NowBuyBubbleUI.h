#pragma once
// The older out-of-shots offer (window kind NowBuyBubbleUI): the product
// "buybubble1" for money, priced from row "BuyBubble1". Closing it loses
// nothing: no fail banner follows.
#include "engine/Node.h"
#include "engine/Object.h"
#include "level/BubbleOfferWindow.h"

class NowBuyBubbleUI : public BubbleOfferWindow {
public:
    static inline engine::Weak<NowBuyBubbleUI> action;

    EnumUIType GetUIType() const override { return EnumUIType::NowBuyBubbleUI; }
    void OnStart() override {
        action = this;
        BubbleOfferWindow::OnStart();
    }

protected:
    std::string_view PriceRow() const override { return "BuyBubble1"; }
    std::string_view Product() const override { return "buybubble1"; }
    void CloseAfterPress() override { CloseUI(); }
};
