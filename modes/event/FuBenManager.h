#pragma once
// The event-mode screen. So far only the balance refresh the wallet calls.
#include "engine/Node.h"
#include "engine/Object.h"

class FuBenManager : public engine::Component {
public:
    // Set only in the event-mode scene.
    static inline engine::Weak<FuBenManager> THIS;

    // Shows "DB_GOLD" on the event screen.
    virtual void RefreshGold() {}
};
