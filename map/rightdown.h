#pragma once
// The map's right corner menu. So far only what the panel manager calls on it:
// every panel that opens folds the menu first.
#include "engine/Node.h"
#include "engine/Object.h"

class rightdown : public engine::Component {
public:
    // Set while the map scene's right corner menu exists.
    static inline engine::Weak<rightdown> action;

    // Folds the menu: the button bar slides back, the arrow's rotation is reset.
    virtual void closeui() {}
};
