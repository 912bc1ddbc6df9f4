#pragma once
// The older settings window. So far only what the language window calls on it.
#include "engine/Node.h"
#include "engine/Object.h"

class SetPanelUI : public engine::Component {
public:
    // Set while the older settings window is open.
    static inline engine::Weak<SetPanelUI> action;

    // Gives its language, social and redeem-code buttons the shared button behaviour.
    virtual void ResBtn() {}
};
