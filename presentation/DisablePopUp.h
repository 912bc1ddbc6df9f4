#pragma once
// A short-lived pop-up that goes by itself 2 s after each time it is shown.
// Hiding it earlier ends the wait, so it survives until shown again.
#include "engine/Node.h"
#include "engine/Routine.h"

class DisablePopUp : public engine::Component {
public:
    void onEnable() override;

private:
    engine::Routine DestroyLater();
};
