#pragma once
// The small scene between any two others: it empties the panel manager,
// hides the overlay and loads the change's target.
#include "engine/Node.h"
#include "engine/Object.h"

class LoadingScene : public engine::Component {
public:
    engine::Weak<engine::Node> LogoObj;  // set by the scene, not used

    void start() override { StartLoading(); }
    void StartLoading();
};
