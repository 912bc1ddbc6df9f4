#pragma once
// The prize wheel. So far only the glow refresh the wallet calls.
#include "engine/Node.h"
#include "engine/Object.h"

class zhuanpan : public engine::Component {
public:
    // Set while the prize wheel is on screen.
    static inline engine::Weak<zhuanpan> action;

    // Glow and red dot while free spins ("DB_LvyeZhuanpan") are left.
    virtual void CheckGuang() {}
};
