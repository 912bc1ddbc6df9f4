#pragma once
// The persistent event-mode state. So far only what the level reader needs;
// the event mode fills the rest in.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"

class FuBenDataManager : public engine::Component {
public:
    static inline engine::Weak<FuBenDataManager> THIS;

    // Resource folder of the current event group: "Data/FuBen/" + group + "/".
    std::string FuBenConfigString;
    // Step of the chain to play next (the level's resource name in that folder).
    int FuBenProccessConfigString = 0;
    // The current chain has been paid for: its levels after the first cost no event life.
    bool serialSuccess = false;

    // Spends one event life.
    virtual void reduceFuBenLife() {}
};
