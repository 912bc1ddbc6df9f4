#pragma once
// The fly level's deadline: a horizontal line carried by the camera between
// the shooter and the lowest row at rest. As the camera climbs after the
// character, the line passes over the bubbles left below it and they drop; a
// shot crosses it once on its way up, which arms it for the next crossing.
//
// A contact is a bubble's centre crossing the line, tested every physics step
// for the grid bubbles, the queue (with the shot in flight) and the character.
// The bubble decides what the contact does (BubbleObj::OnFlyDeadline).
#include "engine/Node.h"
#include "engine/Object.h"

class FlyDeadline : public engine::Component {
public:
    // The tag the bubbles answer to.
    static constexpr const char* tag = "flybg";

    void fixedUpdate(float dt) override;
};
