#pragma once
// The in-level pause window. So far only its open-instance slot and the two
// flags the animation service clears and reads when the pause panel hides.
#include "engine/Node.h"
#include "engine/Object.h"

class PauseUI : public engine::Component {
public:
    // Set while the pause window is open.
    static inline engine::Weak<PauseUI> action;

    // The game is paused: the shooter refuses shots meanwhile.
    bool bPause = false;
    // The player chose to quit: the quit panel opens once the pause panel has hidden.
    bool bQuit = false;

    // The back key with nothing open asks to leave the level: once the board
    // has started, the quit panel opens a moment later. The pause window's own
    // code fills it in.
    virtual void clickquit2() {}
};
