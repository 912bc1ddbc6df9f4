#pragma once
// The older booster shop. So far only its open-instance slot, which the
// window sets while it is open (`Util::GetNowOpenUI` reads it), and the balance
// refresh the wallet calls.
#include "engine/Node.h"
#include "engine/Object.h"

class BuySkillUI : public engine::Component {
public:
    static inline engine::Weak<BuySkillUI> action;

    // Shows the balance the booster is paid with.
    virtual void LoadGold() {}
};
