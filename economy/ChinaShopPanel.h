#pragma once
// The domestic shop panel. So far only what the game core calls on it.
#include "engine/Node.h"
#include "engine/Object.h"

class ChinaShopPanel : public engine::Component {
public:
    // Set while the panel is open.
    static inline engine::Weak<ChinaShopPanel> panel;

    // Shows "DB_GB" and "DB_GOLD".
    virtual void LoadDataShopUI() {}
    // What a completed purchase refreshes: the gift tab, the diamond tab and
    // the advert-free button.
    virtual void ResLibao() {}
    virtual void ResZs() {}
    virtual void UpdateClearAdBtn() {}
    // The advert cell: the ladder's current rung and its wait, after a rung is paid.
    virtual void ResAdReward() {}
};
