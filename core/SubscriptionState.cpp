/*
 * Keeps the monthly subscription in two stored values, a mark that is 1 while it runs and an end
 * time. Start sets both; Lapsed, on being told, and CheckLapse, by the clock, clear them through
 * end(). GiveTodayGift keeps a daily mark of its own and does not look at the subscription.
 */
#include "core/SubscriptionState.h"

#include <algorithm>

#include "core/ChinaPay.h"
#include "core/Keys.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "core/platform/AdvertFront.h"
#include "engine/Log.h"

namespace {

constexpr const char* kMark = "subRemoveAds";
// The end of the paid month, as a decimal Unix time (a text: it outlives 2038).
constexpr const char* kExpiry = "subExpiry";

TestScript& store() { return TestScript::Instance(); }

// Returns 0 for an unknown end, and CheckLapse then leaves the subscription running until Lapsed
// is called.
std::int64_t expiry() {
    const std::string text = store().GetString(kExpiry);
    if (text.empty()) return 0;
    try {
        return std::stoll(text);
    } catch (const std::exception&) {
        engine::Log::error("SubscriptionState: the stored expiry is not a time; read as unknown");
        return 0;
    }
}

void end() {
    store().SetInt(kMark, 0);
    store().SetString(kExpiry, "");
    // IsClearAd at 1 skips RestoreAds, so the end of the subscription leaves the ads as they are.
    if (store().GetInt("IsClearAd", 0) == 1) return;
    AdvertFront::RestoreAds();
}

}  // namespace

bool SubscriptionState::IsSubscriber() { return store().GetInt(kMark, 0) == 1; }

void SubscriptionState::Start() {
    const std::int64_t now = Util::GetNowTime();
    // Time still left is kept: renewing ten days early puts the new end at ten days plus
    // kMonthSeconds from now. A past or unknown end counts from now.
    const std::int64_t from = std::max(now, expiry());
    store().SetString(kExpiry, std::to_string(from + kMonthSeconds));
    store().SetInt(kMark, 1);
}

void SubscriptionState::Lapsed() {
    // Without the mark there is nothing to end, so a repeated notice does not call RestoreAds
    // again.
    if (!IsSubscriber()) return;
    engine::Log::info("SubscriptionState: the monthly subscription lapsed");
    end();
}

bool SubscriptionState::CheckLapse() {
    if (!IsSubscriber()) return false;
    const std::int64_t until = expiry();
    if (until == 0 || Util::GetNowTime() < until) return false;
    engine::Log::info("SubscriptionState: the paid month is over");
    end();
    return true;
}

bool SubscriptionState::GiveTodayGift() {
    const std::string key = Keys::PerDeviceDay("TDHadSend");
    if (store().GetInt(key, 0) == 1) return false;
    // Looked up before the claim mark is written, so a missing granter leaves today's gift still
    // to be claimed.
    ChinaPay* pay = ChinaPay::action.get();
    if (!pay) {
        engine::Log::error("SubscriptionState: no reward granter for today's gift");
        return false;
    }
    // The claim mark is written with the grant, so a second tap finds it.
    store().SetInt(key, 1);
    for (auto [type, count] : {std::pair{8, 2}, std::pair{10, 2}, std::pair{3, 500}, std::pair{2, 3000}})
        pay->addRewardAll(type, count, nullptr, false);
    // The display gets its own list, kGiftShown, and not the pairs granted above, so a change to
    // one does not reach the other.
    if (ChinaPay::ShowProp) ChinaPay::ShowProp({std::begin(kGiftShown), std::end(kGiftShown)}, nullptr);
    return true;
}
