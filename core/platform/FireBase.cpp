/*
 * Receives text messages from the native side about cloud progress, friend rankings, redeem codes
 * and the VIP pass, and sends the matching requests over the bridge. A request is opened before
 * its bridge call, and the handlers that load progress, fill a ranking or settle a code or pass
 * stop unless such a request is waiting. Answers that come in pieces gather in `downloaded` or
 * `FriendListRank` and take effect at the end message or at the last expected answer. Numbers are
 * read with bounds before they are used.
 */
#include "core/platform/FireBase.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "core/DataManager.h"
#include "core/DeveloperCommands.h"
#include "core/InitGame.h"
#include "core/LevelManager.h"
#include "core/SceneManager.h"
#include "core/UserManager.h"
#include "core/platform/FaceBookApi.h"
#include "core/platform/NativeText.h"
#include "core/platform/PendingRequests.h"
#include "core/platform/RedeemCodes.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

DataManager& data() { return DataManager::Instance(); }

using NativeText::WholeNumber;
using NativeText::Split;

// Without a published FaceBookApi the id is empty, and the player's own score is then ranked under
// that empty id.
std::string myId() { return FaceBookApi::Action ? FaceBookApi::Action->UserId : std::string(); }

// The chapter that shows the next level to play after `passed`.
void chapterFor(int passed) {
    UserManager& user = UserManager::Instance();
    // The clamp keeps a player who has passed the last level on that level, and 0 passed gives
    // level 1.
    const int next = std::clamp(passed + 1, 1, LevelManager::iMaxLevelID);
    user.SetNowMapID(user.GetMapForLevelID(next) - 1);
}

}  // namespace

void FireBase::awake() {
    if (!publishPersistent(this, Action)) return;
    engine::NativeBridge& bridge = engine().bridge();
    // The inner lambda copies `handler`, because it runs when a message arrives, long after `on`
    // has returned.
    auto on = [&](const char* method, void (FireBase::*handler)(const std::string&)) {
        bridge.receive(kNativeObject, method, [this, handler](const std::string& text) { (this->*handler)(text); }, this);
    };
    on("InitUnityConfig1", &FireBase::InitUnityConfig1);
    on("InitUnityConfig2", &FireBase::InitUnityConfig2);
    on("TestGoogle", &FireBase::TestGoogle);
    on("ErrorCdKey", &FireBase::ErrorCdKey);
    on("ResultCdKey", &FireBase::ResultCdKey);
    on("ReturnVip7", &FireBase::ReturnVip7);
    on("DownFaceBookData", &FireBase::DownFaceBookData);
    on("ReturnReadFBNowLevel", &FireBase::ReturnReadFBNowLevel);
    on("ReturnDownLoadGoogleScore", &FireBase::ReturnDownLoadGoogleScore);
    on("ReturnFBFriendFBNowLevel", &FireBase::ReturnFBFriendFBNowLevel);
    on("ReturnReadUserDate", &FireBase::ReturnReadUserDate);
    on("ReturnSearchFriendSum", &FireBase::ReturnSearchFriendSum);
    on("ReturnRankScore", &FireBase::ReturnRankScore);
}

// ------------------------------------------------------------------ switches

void FireBase::InitUnityConfig1(const std::string& /*text*/) {
    // A release build lets no message change how the day is found or make it count as online.
    if (!DeveloperCommands::kBuilt) {
        engine::Log::warning("FireBase.InitUnityConfig1: ignored in a release build");
        return;
    }
    data().bInitUnityConfig1 = true;
}

void FireBase::InitUnityConfig2(const std::string& /*text*/) {
    if (!DeveloperCommands::kBuilt) {
        engine::Log::warning("FireBase.InitUnityConfig2: ignored in a release build");
        return;
    }
    data().bInitUnityConfig2 = true;
    data().bInitUnityConfig3 = true;
}

// Only the length is logged, so the message's content stays out of the log.
void FireBase::TestGoogle(const std::string& text) { engine::Log::info("TestGoogle: ", text.size(), " characters"); }

// ------------------------------------------------------------------ redeem codes and VIP

void FireBase::UCheckCdKey(const std::string& code) {
    // The request is opened before the bridge call, so an answer that arrives during the call
    // already finds it waiting.
    RedeemCodes::Begin();
    engine().bridge().call(kCloud, "UCheckCdKey", {code});
}

void FireBase::ErrorCdKey(const std::string& /*text*/) {
    if (!RedeemCodes::Answered("FireBase.ErrorCdKey")) return;
    RedeemCodes::ShowRejection();
}

void FireBase::ResultCdKey(const std::string& counts) {
    if (!RedeemCodes::Answered("FireBase.ResultCdKey")) return;
    RedeemCodes::ApplyCounts(counts);
}

void FireBase::UnityUpFaceBookVip7(const std::string& endDay) {
    engine::Engine::get().bridge().call(kCloud, "UnityUpFaceBookVip7", {endDay});
}

void FireBase::UnityCheckVip7() {
    PendingRequests::Open(RequestKind::Vip);
    engine::Engine::get().bridge().call(kCloud, "UnityCheckVip7");
}

void FireBase::ReturnVip7(const std::string& endDay) {
    if (!PendingRequests::Take(RequestKind::Vip, "FireBase.ReturnVip7")) return;
    data().FacdBookCheckVip7(endDay);
}

// ------------------------------------------------------------------ cloud copy of the progress

void FireBase::UpdateAllScoreData() {
    UserManager& user = UserManager::Instance();
    // The loop normally ends at the first level for which `UpdateScore` returns false; 99999 is
    // just an upper stop.
    for (int level = 1; level <= 99999; ++level)
        if (!user.UpdateScore(level)) break;
}

void FireBase::UnityDownLoadGoogleScore() {
    // Records left by a download that never reached its end message are dropped, so they cannot
    // mix with the new ones.
    downloaded.clear();
    // One call brings separate kinds of answer. The cloud's level and the level records are
    // checked against their own request kinds, so taking one does not use up the other.
    PendingRequests::Open(RequestKind::CloudLevel);
    PendingRequests::Open(RequestKind::CloudLoad);
    PendingRequests::Open(RequestKind::CloudResult);
    engine().bridge().call(kCloud, "DownLoadGoogleScore");
}

void FireBase::ReturnReadFBNowLevel(const std::string& text) {
    if (!PendingRequests::Take(RequestKind::CloudLevel, "FireBase.ReturnReadFBNowLevel")) return;
    const auto cloud = WholeNumber(text, 1, LevelManager::iMaxLevelID);
    if (!cloud) {
        engine::Log::error("FireBase.ReturnReadFBNowLevel: the cloud's level is no level; ignored");
        return;
    }
    // With 20 passed here and 35 in the cloud, only the map moves, to the chapter of level 35; the
    // saved progress waits for the download. With 35 here and 20 in the cloud, this device uploads
    // its results. Equal values do nothing.
    const int mine = data().GetUserDataI("DB_iNowPassLevelID");
    if (mine < *cloud) {
        if (data().GetUserDataS("DB_GoogleID").empty()) return;
        UserManager& user = UserManager::Instance();
        user.SetNowMapID(user.GetMapForLevelID(static_cast<int>(*cloud)) - 1);
    } else if (*cloud < mine) {
        UpdateAllScoreData();  // this device is ahead of the cloud
    }
}

void FireBase::ReturnDownLoadGoogleScore(const std::string& record) {
    // Empty text is dropped before the request is looked at, so the download goes on waiting.
    if (record.empty()) return;
    if (record == "ReturnOver") {
        if (!PendingRequests::Take(RequestKind::CloudLoad, "FireBase.ReturnDownLoadGoogleScore ReturnOver")) return;
        // The records leave the member before they are applied, so it is empty again whatever the
        // steps below set off.
        const std::vector<LevelRecord> records = std::move(downloaded);
        downloaded.clear();
        UserManager& user = UserManager::Instance();
        // Every record lands with the others or none does; each keeps the better of the two copies.
        engine().prefs().group([&] {
            // This starts from the device's own progress and can only rise: 30 passed here with
            // records up to level 25 stays 30.
            int passed = data().GetUserDataI("DB_iNowPassLevelID");
            for (const LevelRecord& r : records) {
                const std::string n = std::to_string(r.level);
                // Stars and score are compared separately. With 3 stars and 500 points here and 2
                // stars and 800 points in the cloud, the level ends with 3 stars and 800 points.
                data().SaveUserDate("DB_LevelStar_" + n, std::max(r.stars, data().GetUserDataI("DB_LevelStar_" + n)));
                data().SaveUserDate("DB_LevelScore_" + n, std::max(r.score, data().GetUserDataI("DB_LevelScore_" + n)));
                passed = std::max(passed, r.level);
                user.PassLevelAward(r.level);
            }
            // The saved value and the live copy in UserManager are set together so that they
            // agree.
            data().SaveUserDate("DB_iNowPassLevelID", passed);
            user.iNowPassLevelID = passed;
            if (passed > 0) chapterFor(passed);
        });
        // These steps also run when no record was accepted, since the end message alone finishes
        // the download.
        LevelManager::Instance().bFirstInMap = true;
        data().bdownloadgoogle = true;
        bDownloadFacebookData = true;
        if (DownloadEnded) DownloadEnded();
        if (InitGame* game = InitGame::Action.get()) game->StartTow();
        SceneManager::Instance().ChangeScene(EnumSceneType::InitGame, GameSceneType::normal);
        return;
    }
    // Many records arrive under one request, so each is checked with `Accept`; the request is
    // taken only by the end message.
    if (!PendingRequests::Accept(RequestKind::CloudLoad, "FireBase.ReturnDownLoadGoogleScore")) return;
    const std::vector<std::string_view> fields = Split(record, ',');
    std::optional<long long> level, stars, score;
    // "lv12,3,4500" gives level 12, 3 stars and 4500 points. The field count is tested first, so
    // no missing field is read. "lv12,4,4500" fails on the stars and is skipped, while the records
    // around it still count.
    if (fields.size() == 3 && fields[0].starts_with("lv")) {
        level = WholeNumber(fields[0].substr(2), 1, LevelManager::iMaxLevelID);
        stars = WholeNumber(fields[1], 0, 3);
        // The upper bound is the largest 32-bit int, so the casts to int below lose nothing.
        score = WholeNumber(fields[2], 0, 2147483647);
    }
    if (!level || !stars || !score) {
        engine::Log::error("FireBase.ReturnDownLoadGoogleScore: a record that is not lv<1-600>,<0-3>,<score>; skipped");
        return;
    }
    downloaded.push_back({static_cast<int>(*level), static_cast<int>(*stars), static_cast<int>(*score)});
}

// ------------------------------------------------------------------ friends

void FireBase::TestdDataFBFriendlevel() {
    if (!DeveloperCommands::kBuilt) return;
    dDataFBFriendlevel.emplace("100000000000001", 15);
}

void FireBase::ReturnFBFriendFBNowLevel(const std::string& text) {
    const std::vector<std::string_view> fields = Split(text, ',');
    // The count is tested before `fields[1]` is read; any other count gives no level, and the
    // message is ignored.
    const auto level = fields.size() == 2 ? WholeNumber(fields[1], 1, LevelManager::iMaxLevelID) : std::nullopt;
    if (!level || fields[0].empty()) {
        engine::Log::error("FireBase.ReturnFBFriendFBNowLevel: not a friend id and a level; ignored");
        return;
    }
    // `emplace` keeps an entry that is already there, so the first level received for a friend
    // stands.
    dDataFBFriendlevel.emplace(std::string(fields[0]), static_cast<int>(*level));
}

void FireBase::UnitySearchFriendSum(const std::vector<std::string>& friends, int /*bSearchFirend*/) {
    if (bUnitySearchFriendSum) return;
    bUnitySearchFriendSum = true;
    if (friends.empty()) {
        FaceBookApi::FacebookFriendOnline = 0;
        return;
    }
    std::string request;
    // Friends 7 and 9 give the request "7-1,9-1".
    for (const std::string& id : friends) request += (request.empty() ? "" : ",") + id + "-1";
    engine().bridge().call(kCloud, "UnitySearchFriendSum", {request});
}

void FireBase::ReturnSearchFriendSum(const std::string& /*text*/) {
    const int asked = FaceBookApi::Action ? static_cast<int>(FaceBookApi::Action->LFacebookFriend.size()) : 0;
    // Each message counts one friend, so the total may not pass the length of the friend list:
    // with 3 friends a fourth message is ignored. Without a published FaceBookApi the limit is 0.
    if (!bUnitySearchFriendSum || FaceBookApi::FacebookFriendOnline >= asked) {
        engine::Log::warning("FireBase.ReturnSearchFriendSum: no friend count asked for; ignored");
        return;
    }
    ++FaceBookApi::FacebookFriendOnline;
}

void FireBase::UnitySearchRankScore(const std::vector<std::string>& friends, int /*bSearchFirend*/) {
    // The answers, names and count of the previous query are cleared first, so everything gathered
    // from here on belongs to this one.
    FriendListRank.clear();
    friendsAsked.clear();
    iFriendListRankReturnCount = 0;
    const int selected = LevelManager::Instance().iNowSelectLevelIndex;
    // Selections from 10001 upward all ask for the ranking of 10000.
    const int level = selected >= 10001 ? 10000 : selected;
    std::string request;
    // The limit counts different ids, not places in the list: a repeated id is skipped and leaves
    // its place to a later friend. Friends 7 and 9 on level 12 give "7-12,9-12".
    for (std::size_t i = 0; i < friends.size() && friendsAsked.size() < static_cast<std::size_t>(kMaxRankFriends); ++i) {
        if (!friendsAsked.insert(friends[i]).second) continue;
        request += (request.empty() ? "" : ",") + friends[i] + "-" + std::to_string(level);
    }
    iFriendListRankCount = static_cast<int>(friendsAsked.size());
    if (iFriendListRankCount > 0) {
        PendingRequests::Open(RequestKind::Ranking);
        engine().bridge().call(kCloud, "UnitySearchRankScore", {request});
        return;
    }
    // With nobody to ask, no answer will come, so an earlier query is closed and the ranking is
    // finished at once from the player's own score.
    PendingRequests::Close(RequestKind::Ranking);
    const int mine = data().GetUserDataI("DB_LevelScore_" + std::to_string(level));
    if (mine > 0) FriendListRank.emplace_back(myId(), mine);
    finishRanking();
}

void FireBase::ReturnRankScore(const std::string& text) {
    if (!PendingRequests::Accept(RequestKind::Ranking, "FireBase.ReturnRankScore")) return;
    // "Null" adds no entry but is still counted below; otherwise the awaited number would never be
    // reached.
    if (text != "Null") {
        const std::vector<std::string_view> fields = Split(text, ',');
        const auto score = fields.size() == 2 ? WholeNumber(fields[1], 0, 2147483647) : std::nullopt;
        const std::string id = fields.empty() ? std::string() : std::string(fields[0]);
        // A malformed answer, or one from an id not awaited, returns before the count, so it
        // cannot end the query early.
        if (!score || !friendsAsked.contains(id)) {
            engine::Log::warning("FireBase.ReturnRankScore: not the score of a friend asked; ignored");
            return;
        }
        friendsAsked.erase(id);  // a repeated answer is not counted
        FriendListRank.emplace_back(id, static_cast<int>(*score));
    }
    // With 3 friends asked, the first two answers return here and the third goes on to finish the
    // ranking.
    if (++iFriendListRankReturnCount < iFriendListRankCount) return;
    PendingRequests::Close(RequestKind::Ranking);
    const int mine = data().GetUserDataI("DB_LevelScore_" + std::to_string(LevelManager::Instance().iNowSelectLevelIndex));
    // The player's entry is added last, so after the stable sort a friend with the same score
    // stands above the player. A score of 0 is left out.
    if (mine > 0) FriendListRank.emplace_back(myId(), mine);
    finishRanking();
}

void FireBase::finishRanking() {
    // An empty ranking is neither stored nor shown, so an earlier result stays in place.
    if (FriendListRank.empty()) return;
    const Ranking sorted = DictionarySort(std::move(FriendListRank));
    FriendListRank.clear();
    // The flag is read when the ranking is complete, not when it was asked for, so a change in
    // between still takes effect.
    if (bSearchNoShow) {
        _TempFriendListRank = sorted;
        return;
    }
    ShowRank(sorted);
}

void FireBase::ShowRank(const Ranking& sorted) {
    // Until a strip registers its function, the ranking is dropped here.
    if (ShowRankIn) ShowRankIn(sorted);
}

FireBase::Ranking FireBase::DictionarySort(Ranking ranking) {
    // Scores 50, 0, 80, 50 become 80, 50, 50: the zero is removed first, and the two 50s keep
    // their order.
    std::erase_if(ranking, [](const auto& entry) { return entry.second <= 0; });
    std::stable_sort(ranking.begin(), ranking.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    return ranking;
}
