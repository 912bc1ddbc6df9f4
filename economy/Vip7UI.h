#pragma once
// The seven-day VIP pass window (window kind Vip7UI): what a day of the pass
// gives, its price and the buy button; and the map button that opens it while
// the pass is not active.
#include "engine/Node.h"
#include "engine/Object.h"
#include "presentation/windows/BaseUI.h"

class Vip7UI : public BaseUI {
public:
    static inline engine::Weak<Vip7UI> action;
    EnumUIType GetUIType() const override { return EnumUIType::Vip7UI; }
    void OnStart() override;
    // Asks the store for the pass, unless it is active.
    void ClickPayVip();
    void CloseVip7();
    int purchaseRequests = 0;

private:
    bool closing_ = false;
    bool waiting_ = false;  // a purchase request is with the store
};

class Vip7BtnClick : public engine::Component {
public:
    static inline engine::Weak<Vip7BtnClick> action;
    void start() override;
    // Gone while the pass is active (and outside the edition that sells it).
    void update(float dt) override;
    void ClickOpenVip();
};

void RegisterVip7Windows();
