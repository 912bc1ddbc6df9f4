#pragma once
// The receiver of cloud and ranking callbacks. So far what the game core and
// level play call on it: the friend ranking of the current level, kept when it
// should not be shown, and the uploads (which go nowhere here).
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/Node.h"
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

    // A ranking: (friend id, score), highest score first.
    using Ranking = std::vector<std::pair<std::string, int>>;
    // The current level's friend ranking, kept instead of shown.
    static inline Ranking _TempFriendListRank;
    static inline std::map<std::string, int> dDataFBFriendlevel;  // friend id -> the friend's level
    static inline bool bDownloadFacebookData = false;

    // The entries with a score above 0, highest first (equal scores keep their
    // order). It works on its own copy: the ranking passed in stays as it was.
    static Ranking DictionarySort(Ranking ranking);

    // Do not show the friend ranking when it arrives.
    bool bSearchNoShow = false;

    // Asks the native side for the listed friends' scores on the current level.
    virtual void UnitySearchRankScore(const std::vector<std::string>& /*friends*/, int /*bSearchFirend*/) {}
    // Uploads a level's stars and score to the cloud ranking.
    virtual void UnityUpdateScore(int /*iLevel*/, int /*iStar*/, int /*iScore*/) {}
    // Log sink for typed records.
    virtual void UnityWriteLog(const std::string& /*sType*/, const std::string& /*sContent*/) {}
    // The game-analytics bridge's purchase event and the VIP pass's end date
    // upload; no native service takes them here.
    virtual void GAUnityGAEventPay(const std::string& /*key*/, const std::string& /*money*/) {}
    virtual void UnityUpFaceBookVip7(const std::string& /*endDay*/) {}
};
