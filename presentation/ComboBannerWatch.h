#pragma once
// Rides on the combo banner while it slides. A banner destroyed mid-slide ends
// its tweens without their completion, so the service would keep believing the
// banner is out and drop every later combo; its destruction lowers the flag.
#include "engine/Node.h"
#include "engine/Object.h"

class BaseUIAnimation;

class ComboBannerWatch : public engine::Component {
public:
    engine::Weak<BaseUIAnimation> service;

    void onDestroy() override;
};
