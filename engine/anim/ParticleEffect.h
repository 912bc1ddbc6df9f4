#pragma once
// A particle effect stand-in: play and stop, a duration, looping. Its look is
// a burst of soft dots in its colour; its timings are the data the rules use.
#include "engine/render/DrawnGraphic.h"
#include "engine/ui/ActionList.h"

namespace engine {

class ParticleEffect : public WorldGraphic {
public:
    float duration = 1;  // seconds of one emission
    bool loop = false;
    bool playOnAwake = true;
    // The look: how many dots, how far they travel (in local units per second), how big.
    int count = 12;
    float spread = 1.5f;
    float dotSize = 0.2f;

    void onEnable() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const Affine2& toScreen, float alpha) override;

    void play();
    // Stops emitting; the stop is reported at once.
    void stop();
    bool isPlaying() const { return playing_; }
    // Seconds into the current emission.
    float time() const { return time_; }

    // After an emission ends by itself (non-looping) or is stopped.
    ui::ActionList<> onStopped;

private:
    bool playing_ = false;
    float time_ = 0;
};

}  // namespace engine
