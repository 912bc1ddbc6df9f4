#pragma once
// The map scene's top bar. So far only what the game core calls on it; the
// map's own code fills these in.
#include "engine/Node.h"
#include "engine/Object.h"

class MapUI : public engine::Component {
public:
    // Set while the map scene's top bar exists.
    static inline engine::Weak<MapUI> action;

    // The unlimited-lives timer and the refill timer of the lives counter.
    engine::Weak<engine::Node> LoveInfiniteTimeObj;
    engine::Weak<engine::Node> LoveTimeObj;
    // The novice pack may still be offered.
    bool isCanXinshoulibao = false;

    virtual void LoadGold(bool /*bUpdate*/, int /*bType*/) {}
    virtual void LoadGB(bool /*bUpdate*/, int /*bType*/) {}
    virtual void LoadLove() {}
    virtual void LoadLoveInfiniteTime() {}
    virtual void IEUpdateLoveInfinite() {}
};
