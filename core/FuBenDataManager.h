#pragma once
// The persistent event-mode state, published in `THIS`. So far what the level
// reader and level play need; the event mode fills the rest in.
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
    // Steps won in the current chain.
    int FuBenProccessSuccessConfig = 0;
    // The current chain has been paid for: its levels after the first cost no event life.
    bool serialSuccess = false;
    // The event lives last read by GetFuBenLife.
    int FuBenLifeCount = 0;

    // Spends one event life.
    virtual void reduceFuBenLife() {}
    // One event level won: the stored step ("FuBenProccessConfig") and the won
    // levels ("SetFuBenProccessSuccessConfig") each go up by one.
    void AddFuBenProccessAndSuccessConfig();
    // The stored event lives ("FuBenLifeCount"), kept in FuBenLifeCount.
    int GetFuBenLife();
};
