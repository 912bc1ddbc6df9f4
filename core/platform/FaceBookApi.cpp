/*
 * Keeps the social-network state in member fields and in saved data, and talks to no network.
 * `start` loads the player's id, and the daily list of friends sent a life is stored under a key
 * made of that id and the local day, so writing and looking up share `SendLoveKey`. The event
 * methods build a parameter map in `lastEvent`, where a new event replaces the one before. The
 * share award goes through the wallet and depends on a saved mark.
 */
#include "core/platform/FaceBookApi.h"

#include "core/DataManager.h"
#include "core/DeveloperCommands.h"
#include "core/PayManager.h"
#include "engine/Engine.h"
#include "engine/Log.h"

namespace {

DataManager& data() { return DataManager::Instance(); }

}  // namespace

void FaceBookApi::start() {
    // A component that is not the published instance stops here, so its `InitOver` stays false and
    // it reads no saved id.
    if (!publishPersistent(this, Action)) return;
    // An id set before the first frame wins over the saved one.
    if (UserId.empty()) UserId = data().GetUserDataS("DB_FaceBookID");
    InitOver = true;
}

void FaceBookApi::FackBookLogin() {
    lastPermissions = {"public_profile", "email"};
    engine::Log::info("FackBookLogin01");
}

void FaceBookApi::FackBookLoginOut() { data().SaveUserDate("DB_FaceBookID", ""); }

void FaceBookApi::Invite() { data().SaveUserDate("DB_DYCYQ", 1); }

void FaceBookApi::FaceBookShareAward() {
    if (data().GetUserDataI("DB_FaceBookShareAward25") != 0) return;
    PayManager* wallet = PayManager::action.get();
    // Leaving before the mark is written keeps the award open, so a later call can still pay it.
    if (!wallet) {
        engine::Log::error("FaceBookApi.FaceBookShareAward: no wallet; the share award waits");
        return;
    }
    // The mark and the diamonds land together.
    engine::Engine::get().prefs().group([&] {
        data().SaveUserDate("DB_FaceBookShareAward25", 1);
        wallet->AwardAddGold(25, "FaceBookShareAward");
    });
}

// The day is taken from the local calendar, so a new list begins at local midnight. User 42 gets
// DB_LoveList_42_ followed by year, month and day.
std::string FaceBookApi::SendLoveKey(const std::string& userId) {
    const engine::Clock& clock = engine::Engine::get().clock();
    return "DB_LoveList_" + userId + "_" + clock.formatLocal(clock.utcNow(), "yyyy-MM-dd");
}

void FaceBookApi::SaveSendLove(const std::string& friendId) {
    // The key is built once, so the read and the write use the same day even if midnight falls
    // between them. Sending to 7 and then 9 stores ",7,9"; the leading comma leaves an empty first
    // entry, which `SendLoveList` skips.
    const std::string key = SendLoveKey(UserId);
    data().SaveUserDate(key, data().GetUserDataS(key) + "," + friendId);
}

bool FaceBookApi::SendLoveList(const std::string& friendId) const {
    const std::string list = data().GetUserDataS(SendLoveKey(UserId));
    std::size_t start = 0;
    // Whole entries are compared, so looking for 12 in ",123,12" passes over the empty entry and
    // 123 and matches the last one. A `start` equal to the size is still valid for `find` and
    // `compare`.
    while (start <= list.size()) {
        const std::size_t comma = list.find(',', start);
        const std::size_t end = comma == std::string::npos ? list.size() : comma;
        // The `end > start` test rejects empty entries, so an empty friend id never counts as
        // sent.
        if (list.compare(start, end - start, friendId) == 0 && end > start) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

void FaceBookApi::ResUI() {
    for (Step refresh : LoginStateViews.Joined()) refresh();
}

void FaceBookApi::OnHideUnity(bool isGameShown) { GameTimeScale = isGameShown ? 1.0f : 0.0f; }

void FaceBookApi::TestRank() {
    if (!DeveloperCommands::kBuilt) return;
    Rank1FID = "100000000000001";
    Rank1Name = "Friend";
    Rank1Score = "12000";
    Rank2FID = UserId;
    Rank2Name = "Me";
    Rank2Score = "15000";
    Rank2Rank = "1";
}

void FaceBookApi::FbEvPay(float price, const std::string& currency, const std::string& packageName) {
    engine::Log::info("FbEvPay ", price, " ", currency, " ", packageName);
    lastEvent = {{"mygame_packagename", packageName}};
}

void FaceBookApi::LogInitiatedCheckoutEvent(const std::string& contentId, const std::string& contentType,
                                            int numItems, int paymentInfoAvailable, const std::string& currency,
                                            double /*totalPrice*/) {
    // The map holds only strings, so the two integers are turned into text.
    lastEvent = {{"fb_content_id", contentId},
                 {"fb_content_type", contentType},
                 {"fb_num_items", std::to_string(numItems)},
                 {"fb_payment_info_available", std::to_string(paymentInfoAvailable)},
                 {"fb_currency", currency}};
}

void FaceBookApi::LogAchievedLevelEvent(const std::string& level) { lastEvent = {{"fb_level", level}}; }

void FaceBookApi::LogCompletedTutorialEvent(const std::string& contentId, int success) {
    lastEvent = {{"fb_content_id", contentId}, {"fb_success", std::to_string(success)}};
}

void FaceBookApi::LogRatedEvent(const std::string& contentType, const std::string& contentId, int maxRating,
                                int /*rating*/) {
    lastEvent = {{"fb_content_type", contentType},
                 {"fb_content_id", contentId},
                 {"fb_max_rating_value", std::to_string(maxRating)}};
}

void FaceBookApi::LogAddedToWishlistEvent(const std::string& contentId, const std::string& contentType,
                                          const std::string& currency, double /*price*/) {
    lastEvent = {{"fb_content_id", contentId}, {"fb_content_type", contentType}, {"fb_currency", currency}};
}

void FaceBookApi::LogAddedPaymentInfoEvent(int success) { lastEvent = {{"fb_success", std::to_string(success)}}; }

void FaceBookApi::LogCompletedRegistrationEvent(const std::string& method) {
    lastEvent = {{"fb_registration_method", method}};
}

void FaceBookApi::LogSpentCreditsEvent(const std::string& contentId, const std::string& contentType, double /*total*/) {
    lastEvent = {{"fb_content_id", contentId}, {"fb_content_type", contentType}};
}
