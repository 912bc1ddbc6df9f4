#pragma once
// The map's lower-right corner menu: a press on its corner button
// ("rightdown") slides its one entry ("googleRight", the leaderboard) up and
// turns the arrow ("btnImg"); a tap anywhere else, or any panel opening,
// slides it back.
#include "engine/Node.h"
#include "engine/Object.h"

class rightdown : public engine::Component {
public:
    // Set while the map scene's right corner menu exists.
    static inline engine::Weak<rightdown> action;

    engine::Weak<engine::Node> googleRight;
    engine::Weak<engine::Node> btnImg;
    bool open = false;
    float ftime = 0.2f;

    void awake() override;
    void start() override;
    void update(float dt) override;

    // The corner button: folds an open menu, opens a folded one.
    void Clickopen();
    virtual void openui();
    // Folds the menu: the entry slides back and shrinks, the arrow turns back.
    virtual void closeui();
    // Scales the entry to 1 (true) or 0 (false) over `ftime`.
    void Csale(bool show);
    // The entry, taken only while the menu is open: the leaderboard.
    void ClickGoogleRight();

private:
    void slide(bool opened);
};
