#pragma once
// The 24-hour gift button of the map. So far only the refresh the reward granter calls.
#include "engine/Node.h"
#include "engine/Object.h"

class xinshou : public engine::Component {
public:
    // Set while the button exists.
    static inline engine::Weak<xinshou> action;

    virtual void ResUIBtn() {}
};
