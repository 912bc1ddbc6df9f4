#pragma once
// The receiver of the native side's cloud-account, ranking and redeem-code
// messages (object "FireBase"), and the outgoing calls to the cloud account
// (target "Cloud"). An incoming message that can change progress or grant
// goods counts only as the answer to a request the game made (see
// PendingRequests); any other is logged and ignored.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/Singleton.h"
#include "engine/Node.h"
#include "engine/Object.h"

class FireBase : public engine::Component {
public:
    static inline engine::Weak<FireBase> Action;
    static constexpr const char* kNativeObject = "FireBase";
    // The native side's cloud account, where the outgoing calls go.
    static constexpr const char* kCloud = "Cloud";
    // Set on its first frame; the start-up waits for it.
    bool InitOver = false;

    void awake() override;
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

    // ---- the ranking query of one level
    // Do not show the friend ranking when it arrives.
    bool bSearchNoShow = false;
    // The most friends one query asks.
    static constexpr int kMaxRankFriends = 51;
    int iFriendListRankCount = 0;        // answers awaited
    int iFriendListRankReturnCount = 0;  // answers counted
    Ranking FriendListRank;              // gathered answers, in arrival order
    std::set<std::string> friendsAsked;  // who may answer the open query
    // Where a finished ranking is shown: the open friend-ranking strip; filled
    // when it registers.
    static inline void (*ShowRankIn)(const Ranking& ranking) = nullptr;

    // Asks for the listed friends' scores on the selected level (the first 51).
    virtual void UnitySearchRankScore(const std::vector<std::string>& friends, int bSearchFirend);
    // The friend count query, once a run.
    bool bUnitySearchFriendSum = false;
    void UnitySearchFriendSum(const std::vector<std::string>& friends, int bSearchFirend);
    void ShowRank(const Ranking& sorted);

    // ---- uploads and logs (the cloud takes them; nothing answers)
    virtual void UnityUpdateScore(int /*iLevel*/, int /*iStar*/, int /*iScore*/) {}
    virtual void UnityWriteLog(const std::string& /*sType*/, const std::string& /*sContent*/) {}
    virtual void GAUnityGAEventPay(const std::string& /*key*/, const std::string& /*money*/) {}
    virtual void UnityUpFaceBookVip7(const std::string& endDay);
    // Every level's result, from level 1 up to the first without a result to upload.
    void UpdateAllScoreData();

    // ---- requests (each opens the request its answer is counted against)
    // The VIP pass's last day; `ReturnVip7` answers.
    void UnityCheckVip7();
    // A redeem code of 32 characters; `ResultCdKey` or `ErrorCdKey` answers.
    void UCheckCdKey(const std::string& code);
    // A confirmed cloud load: the cloud's level, then the download.
    void UnityDownLoadGoogleScore();

    // ---- incoming messages
    void InitUnityConfig1(const std::string& text);
    void InitUnityConfig2(const std::string& text);
    void TestGoogle(const std::string& text);
    void ErrorCdKey(const std::string& text);
    void ResultCdKey(const std::string& counts);
    void ReturnVip7(const std::string& endDay);
    void DownFaceBookData(const std::string& /*text*/) {}
    void ReturnReadFBNowLevel(const std::string& level);
    void ReturnDownLoadGoogleScore(const std::string& record);
    void ReturnFBFriendFBNowLevel(const std::string& text);
    void ReturnReadUserDate(const std::string& /*text*/) {}
    void ReturnSearchFriendSum(const std::string& text);
    void ReturnRankScore(const std::string& text);

    // A test aid: one sample friend at level 15.
    static void TestdDataFBFriendlevel();

    // Download records accepted so far, applied together at "ReturnOver".
    struct LevelRecord {
        int level, stars, score;
    };
    std::vector<LevelRecord> downloaded;
    // The map drawer counts as closed after a download; filled by the map.
    static inline void (*DownloadEnded)() = nullptr;
    // Empty hooks with no caller.
    void UnityOnlyWriteDate(const std::string& /*key*/, const std::string& /*data*/) {}
    void LoadFriendLevel() {}
    void InitializeFirebaseStart() {}
    void InitializeFirebase() {}
    void TestGG() {}

private:
    void finishRanking();
};
