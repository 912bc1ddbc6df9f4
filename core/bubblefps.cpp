/*
 * Counts frames until more than fpsMeasuringDelta has passed, divides by the time that really
 * passed, and draws the latest result every frame.
 */
#include "core/bubblefps.h"

#include <cstdio>

#include "engine/Engine.h"
#include "engine/ui/ImmediateGui.h"

void bubblefps::update(float dt) {
    ++m_FrameCount;
    timePassed += dt;
    if (timePassed <= fpsMeasuringDelta) return;
    // For example, 31 frames in 0.52 seconds give about 59.6, shown until the next window closes.
    m_FPS = static_cast<float>(m_FrameCount) / timePassed;
    m_FrameCount = 0;
    timePassed = 0;
}

void bubblefps::lateUpdate(float) { OnGUI(); }

void bubblefps::OnGUI() {
    // Seven significant digits, as the phone engine writes a float.
    std::snprintf(label_.data(), label_.size(), "FPS: %.7g", static_cast<double>(m_FPS));
    const float width = static_cast<float>(engine().platform().screenWidth);
    engine::ui::ImmediateGui::of(engine()).label({width / 2 - 40, 0, kBoxSize, kBoxSize}, label_.data(),
                                                 {1, 0.5f, 0, 1}, kFontSize);
}
