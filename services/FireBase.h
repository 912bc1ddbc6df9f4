#pragma once
// The receiver of cloud and ranking callbacks. So far only what the game core
// calls on it; the services layer fills these in.
#include <string>
#include <vector>

#include "engine/Node.h"
#include "core/Singleton.h"
#include "engine/Object.h"

class FireBase : public engine::Component {
public:
    static inline engine::Weak<FireBase> Action;
    // Set on its first frame; the start-up waits for it.
    bool InitOver = false;

    void awake() override { publishPersistent(this, Action); }
    void start() override {
        if (publishPersistent(this, Action)) InitOver = true;
    }

    // Do not show the friend ranking when it arrives.
    bool bSearchNoShow = false;

    // Asks the native side for the listed friends' scores on the current level.
    virtual void UnitySearchRankScore(const std::vector<std::string>& /*friends*/, int /*bSearchFirend*/) {}
    // Uploads a level's stars and score to the cloud ranking.
    virtual void UnityUpdateScore(int /*iLevel*/, int /*iStar*/, int /*iScore*/) {}
    // Log sink for typed records.
    virtual void UnityWriteLog(const std::string& /*sType*/, const std::string& /*sContent*/) {}
};
