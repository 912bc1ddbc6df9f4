#pragma once
// The map scene's top bar. So far only what other subsystems call on it; the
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
    // The map scene's camera; the settings window's canvas renders for it once
    // the settings panel has closed.
    engine::Weak<engine::Node> MapUISceneCamera;
    // Where reward icons fly: the lives, coin and diamond counters and the
    // bottom-left button (every other reward).
    engine::Weak<engine::Node> TopLeftObj, TopCenterObj, TopRightObj, DownLeftOtherObj;
    // The novice pack may still be offered.
    bool isCanXinshoulibao = false;

    virtual void LoadGold(bool /*bUpdate*/, int /*bType*/) {}
    virtual void LoadGB(bool /*bUpdate*/, int /*bType*/) {}
    virtual void LoadLove() {}
    // Shows a lives count in the counter without storing it (the level start's preview).
    virtual void ShowLoveCount(int /*lives*/) {}
    virtual void LoadLoveInfiniteTime() {}
    virtual void IEUpdateLoveInfinite() {}
    // Refresh hook of the invitation area, called whenever an older window opens or closes.
    virtual void ResInvitationObj() {}
    // Gives the store-rating reward once when "DB_bHaoping" is 1. Until the map
    // builds it, it does nothing and the stored 1 waits for it.
    virtual void ChinaHaopingCheck() {}
    // Re-localises the map's texts (lives-full text, reward map, chapter name).
    virtual void resLanguage() {}
};
