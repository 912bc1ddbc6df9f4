#pragma once
// The board's single resolver of landed shots, published in `Instance` when it
// starts. The flags the shot, the camera and the set-up read are here; the
// resolution itself (groups, special bubbles, waves, falls) is not written
// yet, so a resolved shot only lets the camera find the board's new bottom,
// which is how every resolution ends.
#include <string>

#include "engine/Node.h"
#include "engine/Object.h"

class BubbleObj;

class RemoveController : public engine::Component {
public:
    static inline engine::Weak<RemoveController> Instance;
    // The fly-level character's cycle has started; cleared when a resolver starts.
    static inline bool bwhileturestart = false;

    bool isFallBubble = false;       // a fall of unsupported bubbles is pending
    bool isFallBubbleCheck = false;  // a fall check is pending
    float skillRemoveTime = 0;
    int shootIndex = 0;              // resolved shots so far
    bool bMoveNextBubble = true;     // the fly-level cycle may still be started once
    bool binit = true;
    bool bBoss3Change = false;       // the locust-boss turn runs: no shooting meanwhile

    void start() override;

    // Resolves the landed shot `obj`; `key` is an elf shot's target colour, else "".
    virtual void CheckRemove(BubbleObj* obj, const std::string& key);
    // The board's turn (the spider) at the end of every camera scroll.
    virtual void Playzhizhu() {}
    // The fly-level character's next move.
    virtual void MoveNextBubble() {}
};
