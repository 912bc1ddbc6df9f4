#pragma once
// A gift-pack offer button of the map. So far only what player progress calls on it.
#include "engine/Node.h"
#include "engine/Object.h"

class ClickBtnFun : public engine::Component {
public:
    // The two offer buttons, while they exist: "DB_NextLb1" and "DB_NextLb2".
    static inline engine::Weak<ClickBtnFun> _HaohuaObj;
    static inline engine::Weak<ClickBtnFun> _24Obj;

    // Shows the button's current offer.
    virtual void ResLbUI() {}
};
