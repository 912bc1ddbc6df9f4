/*
 * Turns the answer to a redeem code into rewards. Begin opens the request and sets a token;
 * Answered closes it and moves that token to where AnsweredToken reads it, so it has to run before
 * ApplyPartnerAnswer, which passes the token on with a product. ApplyCounts and ApplyPartnerAnswer
 * parse and check first, then change saved data through the managers, and finish by telling the
 * joined views of success or rejection.
 */
#include "core/platform/RedeemCodes.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>
#include <vector>

#include "core/ChinaPay.h"
#include "core/DataManager.h"
#include "core/LevelManager.h"
#include "core/PayManager.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "core/UserManager.h"
#include "core/platform/InitAndroid.h"
#include "core/platform/NativeText.h"
#include "core/platform/PendingRequests.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

DataManager& data() { return DataManager::Instance(); }

// Holds the token across the gap between sending a code and applying its answer.
class RedeemState : public Singleton<RedeemState> {
public:
    std::string pendingToken;
    std::string answeredToken;
};

using NativeText::WholeNumber;

// The text after the first blank.
std::string_view afterBlank(std::string_view text) {
    const std::size_t blank = text.find(' ');
    return blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
}

void refreshWallet() {
    if (PayManager* wallet = PayManager::action.get()) wallet->LoadGold(1);
}

// Marks levels 1 to n as passed and returns whether the grouped write succeeded. The request is
// clamped, not refused: 0 opens level 1, and 5000 opens 600. Scores are only raised and progress
// never moves back.
bool openLevels(long long requested) {
    const int n = static_cast<int>(std::clamp<long long>(requested, 1, RedeemCodes::kMaxOpenLevel));
    UserManager& user = UserManager::Instance();
    return engine::Engine::get().prefs().group([&] {
        for (int i = 1; i <= n; ++i) {
            const std::string level = std::to_string(i);
            data().SaveUserDate("DB_LevelStar_" + level, RedeemCodes::kOpenStars);
            const int score = data().GetUserDataI("DB_LevelScore_" + level);
            data().SaveUserDate("DB_LevelScore_" + level, std::max(score, RedeemCodes::kOpenScore));
        }
        // A player already further on keeps that progress: with 35 passed and n = 20, passed stays
        // 35 and the map is chosen for level 36.
        const int passed = std::max(data().GetUserDataI("DB_iNowPassLevelID"), n);
        data().SaveUserDate("DB_iNowPassLevelID", passed);
        user.iNowPassLevelID = passed;
        // Past the last level there is no next one, so the map lookup stays at iMaxLevelID.
        const int next = std::min(passed + 1, LevelManager::iMaxLevelID);
        user.SetNowMapID(user.GetMapForLevelID(next) - 1);
    });
}

// The first pay-table row whose "payid" is `id`.
std::string productOf(long long id) {
    for (const auto& [key, row] : data().dDataChinaPay) {
        const std::string* payid = row.find("payid");
        // A payid that does not parse gives an empty optional, which equals no id, so such a row
        // is passed over.
        if (payid && WholeNumber(*payid, 0, 2147483647) == id) return key;
    }
    return {};
}

}  // namespace

void RedeemCodes::Begin() {
    PendingRequests::Open(RequestKind::Redeem);
    // Numbered across runs, so that a later request never reuses a fulfilled token.
    RedeemState::Instance().pendingToken = "cdkey-request-" + std::to_string(data().AddUserData("DB_CdKeyRequests", 1));
}

bool RedeemCodes::Answered(std::string_view what) {
    if (!PendingRequests::Take(RequestKind::Redeem, what)) return false;
    RedeemState& state = RedeemState::Instance();
    // The exchange empties the pending token, so one token cannot serve two answers.
    state.answeredToken = std::exchange(state.pendingToken, {});
    return true;
}

const std::string& RedeemCodes::AnsweredToken() { return RedeemState::Instance().answeredToken; }

void RedeemCodes::ShowSuccess() {
    for (View view : ResultViews.Joined()) view(true);
}

void RedeemCodes::ShowRejection() {
    for (View view : ResultViews.Joined()) view(false);
}

// The position of a count is its reward type: "0,3,0,2" grants 3 of type 2 and 2 of type 4. The
// whole list is parsed before the first grant, so one bad field or an 18th field rejects
// everything.
void RedeemCodes::ApplyCounts(std::string_view counts) {
    std::vector<std::pair<int, int>> grants;
    std::size_t start = 0;
    bool valid = !counts.empty();
    for (int type = 1; valid; ++type) {
        const std::size_t comma = counts.find(',', start);
        // Without a further comma the length is npos, which takes the rest of the text as the last
        // field.
        const std::string_view field = counts.substr(start, comma == std::string_view::npos ? comma : comma - start);
        const auto count = WholeNumber(field, 0, kMaxCount);
        if (!count || static_cast<std::size_t>(type) > kMaxFields) valid = false;
        else if (*count > 0) grants.emplace_back(type, static_cast<int>(*count));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    ChinaPay* pay = ChinaPay::action.get();
    // A well-formed list of zeros is rejected too, but with a granter present it logs no error.
    if (!valid || grants.empty() || !pay) {
        if (!valid) engine::Log::error("RedeemCodes: a redeem result that is not up to 17 counts of 0 to 10000; nothing granted");
        else if (!pay) engine::Log::error("RedeemCodes: no reward granter; nothing granted");
        ShowRejection();
        return;
    }
    engine::Node* topBar = ChinaPay::MapUINode ? ChinaPay::MapUINode() : nullptr;
    // The rewards go into one group, and the reward display waits for its result, so nothing is
    // shown for a write that failed.
    const bool done = engine::Engine::get().prefs().group([&] {
        for (const auto& [type, count] : grants) pay->addRewardAll(type, count, topBar, false, "free", "ResultCdKey");
    });
    if (!done) {
        ShowRejection();
        return;
    }
    if (ChinaPay::ShowProp) ChinaPay::ShowProp(grants, topBar);
    ShowSuccess();
}

// The words are searched for anywhere in the text and "open" is tried before "pay"; only an answer
// with neither is read as a pay id.
void RedeemCodes::ApplyPartnerAnswer(std::string_view answer) {
    if (answer.find("open") != std::string_view::npos) {
        // The full range is accepted here because openLevels does the clamping.
        const auto n = WholeNumber(afterBlank(answer), std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
        if (!n || !openLevels(*n)) {
            engine::Log::error("RedeemCodes: an \"open\" answer without a level count; nothing changed");
            ShowRejection();
            return;
        }
        ShowSuccess();
        SceneManager::Instance().ChangeScene(EnumSceneType::InitGame, GameSceneType::normal);
        return;
    }
    if (answer.find("pay") != std::string_view::npos) {
        const auto diamonds = WholeNumber(afterBlank(answer), 1, kMaxPayDiamonds);
        PayManager* wallet = PayManager::action.get();
        if (!diamonds || !wallet) {
            engine::Log::error("RedeemCodes: a \"pay\" answer without 1 to 10000 diamonds; nothing granted");
            ShowRejection();
            return;
        }
        wallet->AwardAddGold(static_cast<int>(*diamonds), "QIANDAO");
        refreshWallet();
        ShowSuccess();
        return;
    }
    const auto id = WholeNumber(answer, 0, 2147483647);
    const std::string key = id ? productOf(*id) : std::string();
    InitAndroid* bridge = InitAndroid::action.get();
    // The order matters: ResCdKey runs only with a known product and a live bridge, and its own
    // refusal also ends in the rejection.
    if (key.empty() || !bridge || !bridge->ResCdKey(key, AnsweredToken())) {
        if (id && key.empty()) engine::Log::error("RedeemCodes: the answer names no product; nothing granted");
        ShowRejection();
        return;
    }
    ShowSuccess();
}
