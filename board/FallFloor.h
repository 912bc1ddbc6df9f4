#pragma once
// Below the buckets, following the camera: a falling bubble that has passed
// every bucket is taken away once it drops below this node, so nothing falls
// for ever. It scores nothing.
#include <vector>

#include "engine/Node.h"
#include "engine/Object.h"

class BubbleObj;

class FallFloor : public engine::Component {
public:
    // Checked in the physics step, before the bodies move.
    void fixedUpdate(float dt) override;

private:
    std::vector<engine::Weak<BubbleObj>> below_;
};
