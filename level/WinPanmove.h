#pragma once
// The moving win screen. So far only what the board calls on it; the win
// screen's own code fills it in.
#include "engine/Node.h"
#include "engine/Object.h"

class WinPanmove : public engine::Component {
public:
    // Set while the win screen exists.
    static inline engine::Weak<WinPanmove> action;

    void awake() override { action = this; }

    // The last firework has gone up: the screen's moving part comes in.
    virtual void moveready() { ++moveReadyCalls; }
    int moveReadyCalls = 0;

    // ---- what the won level's hand-over calls
    // The board has settled: the screen opens, counts the score, pays and records the win.
    virtual void movepanel() { ++movePanelCalls; }
    int movePanelCalls = 0;
};
