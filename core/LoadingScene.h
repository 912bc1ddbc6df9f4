#pragma once
// The small scene between any two others: it empties the panel manager,
// hides the overlay and loads the change's target. For the one frame it is
// drawn, its logo screen looks as the overlay did, so a change does not flash.
#include "engine/Node.h"
#include "engine/Object.h"

class LoadingScene : public engine::Component {
public:
    engine::Weak<engine::Node> LogoObj;  // set by the scene, not used

    void start() override { StartLoading(); }
    void StartLoading();

    // Builds the scene: its camera, its logo screen and this component.
    static void Build(engine::Engine& engine);
};
