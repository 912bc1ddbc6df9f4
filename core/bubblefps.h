#pragma once
// The frame-rate read-out: frames over each half second, shown as an orange
// "FPS: " label at the top of the screen, a little left of the middle.
#include <array>

#include "engine/Node.h"

class bubblefps : public engine::Component {
public:
    static constexpr int kFontSize = 40;
    static constexpr float kBoxSize = 200;

    float fpsMeasuringDelta = 0.5f;
    float timePassed = 0;
    int m_FrameCount = 0;
    float m_FPS = 0;

    void start() override { timePassed = 0; }
    void update(float dt) override;
    // The GUI pass of the frame: the label is asked for again every frame.
    void lateUpdate(float dt) override;
    void OnGUI();

    // "FPS: " and the rate, as last shown.
    const char* Label() const { return label_.data(); }

private:
    std::array<char, 32> label_{};
};
