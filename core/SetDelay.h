#pragma once
// Hides an object when the scene starts and shows it again `ShowTime` seconds later.
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class SetDelay : public engine::Component {
public:
    float ShowTime = 0;
    engine::Weak<engine::Node> obj;

    void start() override {
        if (obj) obj->setActive(false);
        startRoutine(showLater());
    }
    void showObj() {
        if (obj) obj->setActive(true);
    }

private:
    engine::Routine showLater() {
        co_await engine::wait(ShowTime);
        showObj();
    }
};
