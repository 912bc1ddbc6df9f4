#pragma once
// The map's lower-right corner menu: a press on its corner button
// ("rightdown") slides its one entry ("googleRight", the leaderboard) up and
// turns the arrow ("btnImg"); a tap anywhere else, or any panel opening,
// slides it back.
#include "map/CornerFlyOut.h"

class rightdown : public CornerFlyOut {
public:
    // Set while the map scene's right corner menu exists.
    static inline engine::Weak<rightdown> action;

    engine::Weak<engine::Node> googleRight;
    engine::Weak<engine::Node> btnImg;

    void awake() override;
    void start() override;
    // Scales the entry to 1 (true) or 0 (false) over `ftime`.
    void Csale(bool show);
    // The entry, taken only while the menu is open: the leaderboard.
    void ClickGoogleRight();

protected:
    // Open: the entry slides up and the arrow turns half round; closed: back.
    void fly(bool opened) override;
    std::string_view cornerName() const override { return "rightdown"; }
};
