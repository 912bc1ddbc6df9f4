#pragma once
// The older flower shop. So far only its open-instance slot, which the window
// sets while it is open (`Util::GetNowOpenUI` reads it), and the coin refresh
// player progress calls.
#include "engine/Node.h"
#include "engine/Object.h"

class HuaShopUI : public engine::Component {
public:
    static inline engine::Weak<HuaShopUI> action;

    // Shows "DB_HuaBiCount" in the shop and on the flower scene's top bar.
    virtual void InitHuaBi() {}
};
