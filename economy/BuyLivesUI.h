#pragma once
// The older lives window. So far only its open-instance slot
// exists: the window sets it while it is open, and `Util::GetNowOpenUI` reads it.
#include "engine/Node.h"
#include "engine/Object.h"

class BuyLivesUI : public engine::Component {
public:
    static inline engine::Weak<BuyLivesUI> action;

    // Closes the window (bAnimation: through its close clip).
    virtual void CloseLivesUI(bool /*bAnimation*/) {}
};
