#pragma once
// The map scene's manager. So far only what the window manager calls on it.
#include "engine/Node.h"
#include "engine/Object.h"

class MapManagerUI : public engine::Component {
public:
    // Set while the map scene's manager exists.
    static inline engine::Weak<MapManagerUI> action;

    // Forgets the last map tap, so that the next tap cannot complete a double tap.
    virtual void ResDoubleClick() {}
};
