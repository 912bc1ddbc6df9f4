#pragma once
// The map's lower-left corner menu: a press on its corner button ("leftdown")
// fans out three entries (bag, settings, exit) and folds them again; a tap
// anywhere else, or any panel opening, folds it too. It also carries the
// handlers of three further map buttons: the chapter list ("MapListBtn"), the
// leaderboard ("GoogleBtn") and the monthly pass ("MonthDingYueBtn"), which
// work whether the menu is open or not.
#include "engine/EventBus.h"
#include "map/CornerFlyOut.h"

class Leftdown : public CornerFlyOut {
public:
    // Set while the map scene's left corner menu exists.
    static inline engine::Weak<Leftdown> action;

    // The three entries, found by name when the menu wakes.
    engine::Weak<engine::Node> bag, set, exit;

    void awake() override;
    void start() override;
    void onEnable() override;
    void onDisable() override;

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

protected:
    // Open: the entries fan out from under the corner; closed: back and shrunk away.
    void fly(bool opened) override;
    std::string_view cornerName() const override { return "leftdown"; }

private:
    engine::EventBus::ListenerId bannerListener_ = 0;
};
