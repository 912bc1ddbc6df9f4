#pragma once
// The frame-rate counter: frames over each half second.
#include "engine/Node.h"

class bubblefps : public engine::Component {
public:
    float fpsMeasuringDelta = 0.5f;
    float timePassed = 0;
    int m_FrameCount = 0;
    float m_FPS = 0;

    void start() override { timePassed = 0; }
    void update(float dt) override {
        ++m_FrameCount;
        timePassed += dt;
        if (timePassed <= fpsMeasuringDelta) return;
        m_FPS = static_cast<float>(m_FrameCount) / timePassed;
        m_FrameCount = 0;
        timePassed = 0;
    }
};
