#pragma once
// A way from the map to the next level while the map has no level buttons: a
// button that selects the level after the highest passed one and opens its
// start panel. (After a restart the map's page view reopens the level's start
// panel itself.)
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class NextLevelControl : public engine::Component {
public:
    static constexpr const char* kButtonName = "NextLevelBtn";

    // Builds the button under `parent` (a canvas) with the control on it.
    static NextLevelControl* AddTo(engine::Node& parent);

    void start() override;
    // Selects highest passed + 1 and opens its start panel when no panel is open.
    void OpenNextLevel();
    // The level the button starts.
    static int NextLevel();

private:
    void ShowLabel();
};
