#pragma once
// The map's level-button manager. So far only what the language pickers call on it.
#include "engine/Node.h"
#include "engine/Object.h"

class BtnManager : public engine::Component {
public:
    // Set while the map's level buttons exist.
    static inline engine::Weak<BtnManager> action;

    // Re-localises every level button of the map.
    virtual void Reslanguage() {}
};
