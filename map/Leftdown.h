#pragma once
// The map's left corner menu. So far only what the panel manager calls on it:
// every panel that opens folds the menu first.
#include "engine/Node.h"
#include "engine/Object.h"

class Leftdown : public engine::Component {
public:
    // Set while the map scene's left corner menu exists.
    static inline engine::Weak<Leftdown> action;

    // Folds the menu: its buttons go back and it is marked closed.
    virtual void closeui() {}
};
