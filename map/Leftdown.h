#pragma once
// The map's lower-left corner menu: a press on its corner button ("leftdown")
// fans out three entries (bag, settings, exit) and folds them again; a tap
// anywhere else, or any panel opening, folds it too. It also carries the
// handlers of three further map buttons: the chapter list ("MapListBtn"), the
// leaderboard ("GoogleBtn") and the monthly pass ("MonthDingYueBtn"), which
// work whether the menu is open or not.
#include "engine/EventBus.h"
#include "engine/Node.h"
#include "engine/Object.h"

class Leftdown : public engine::Component {
public:
    // Set while the map scene's left corner menu exists.
    static inline engine::Weak<Leftdown> action;

    // The three entries, found by name when the menu wakes.
    engine::Weak<engine::Node> bag, set, exit;
    bool open = false;
    float ftime = 0.2f;

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onEnable() override;
    void onDisable() override;

    // The corner button: folds an open menu, opens a folded one.
    void Clickopen();
    virtual void openui();
    // Folds the menu: its entries go back under the corner and shrink away.
    virtual void closeui();
    // Scales every entry to 1 (true) or 0 (false) over `ftime`.
    void Csale(bool show);

    // ---- the entries, taken only while the menu is open
    void Clickbag();
    void Clickset();
    void ClickExit();
    // ---- the further buttons
    void ClickMap();
    void ClickGoogle();
    void MonthDingYueClick();

private:
    void moveEntries(bool opened);
    engine::EventBus::ListenerId bannerListener_ = 0;
};
