#pragma once
// The one-yuan pack button of the map. So far only the refresh the reward granter calls.
#include "engine/Node.h"
#include "engine/Object.h"

class yiyuanlibao : public engine::Component {
public:
    // Set while the button exists.
    static inline engine::Weak<yiyuanlibao> action;

    virtual void ResUIBtn() {}
};
