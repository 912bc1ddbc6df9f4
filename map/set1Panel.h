#pragma once
// The map's settings panel. So far only what the language panel calls on it.
#include "engine/Node.h"
#include "engine/Object.h"

class set1Panel : public engine::Component {
public:
    // Set while the settings panel is open.
    static inline engine::Weak<set1Panel> panel;

    // Refreshes the panel's texts (user id line, switch pictures, fonts).
    virtual void ResLanguage() {}
};
