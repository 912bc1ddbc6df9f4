#pragma once
// A finger hint's swing: its angle goes to -50 degrees over 1 s and back, endlessly.
#include "engine/Node.h"

class finger_slide : public engine::Component {
public:
    static constexpr float kAngle = -50;
    static constexpr float kSeconds = 1;
    void start() override;
};
