#pragma once
// The map's level-button layer. So far only what the rest of the map calls on
// it: the page it shows, the page change, the idle hand and the language
// refresh. The level-button issue fills in the buttons and the avatar's walk.
#include "engine/Node.h"
#include "engine/Object.h"
#include "map/MapEntryPage.h"

class BtnManager : public engine::Component {
public:
    // Set while the map's level buttons exist.
    static inline engine::Weak<BtnManager> action;

    // Level buttons take taps only while this is set; the layer raises it again
    // whenever no pointer is held.
    static inline bool bClickBtn = true;
    // True from a pointer press until its release.
    static inline bool bClickTimeDown = false;

    int iMapIndex = 0;
    // The avatar's pointing hand is shown.
    bool isShowFinger = false;

    void start() override {
        action = this;
        iMapIndex = MapEntryPage::current;
    }

    // Builds the buttons of a page.
    virtual void GoMap(int page) { iMapIndex = page; }
    // Walks the avatar to the next level (bFlag: asked by the layer itself).
    virtual void GirlMove(bool /*bFlag*/) {}
    virtual void ShowFinger() { isShowFinger = true; }
    virtual void HideFinger() { isShowFinger = false; }
    // Re-localises every level button of the map.
    virtual void Reslanguage() {}
    // The button of the level whose reward was just taken re-shows its chest.
    virtual void ResNowBtnReward() {}
};
