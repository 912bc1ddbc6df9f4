#pragma once
// A camera shake: the node (the camera) swings around where it stood and comes
// back to rest there. One shake is one swing of 2π / speed seconds; each
// following shake is (1 - decay) as strong, and the last fades out as it ends.
// The distance is kept as the game gives it; the swing is the amplitude.
#include "engine/Node.h"

namespace engine {

class CameraShake : public Component {
public:
    void shake(Vec2 amplitude, float rotation, float distance, float speed, float decay, int shakes = 1);
    // Stops at once and puts the node back.
    void stop();
    bool isShaking() const { return shaking_; }
    // Seconds the current shake lasts in all.
    float duration() const;
    float distance() const { return distance_; }

    void lateUpdate(float dt) override;
    void onDisable() override;

private:
    bool shaking_ = false;
    Vec3 rest_;
    float restRotation_ = 0;
    Vec2 amplitude_;
    float rotation_ = 0;
    float distance_ = 0;
    float speed_ = 1;
    float decay_ = 0;
    int shakes_ = 1;
    float time_ = 0;
};

}  // namespace engine
