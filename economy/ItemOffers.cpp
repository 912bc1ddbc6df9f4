/*
 * Draws, checks and stores the rotating offers and keeps their countdown. A draw picks the coin
 * position first, then one or two positions for specials, then a tier for each position, and
 * writes the list, the coin id and the cleared records together. Reading goes through the same
 * check as drawing, so a list that fails it reads as empty and is replaced at the next draw call.
 * The day's refresh count feeds back into the draw: it raises the tiers and adds the second
 * special.
 */
#include "economy/ItemOffers.h"

#include <algorithm>
#include <cstdio>

#include "core/DataManager.h"
#include "core/TestScript.h"
#include "core/Util.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Random.h"

namespace {

constexpr const char* kList = "DB_RDaojuList";
constexpr const char* kListTime = "DB_RDaojuList_Time";
constexpr const char* kCoinId = "DB_RDaojuGB";
constexpr const char* kRecord = "DB_BuyDaojuRecording";
constexpr const char* kRefreshes = "DB_ResDaoju";
constexpr const char* kUses = "DB_UseDaoju";

DataManager& data() { return DataManager::Instance(); }

// Position 5 holds 13 to 15, or the special 35. Tier ids end at 33 and specials run from 34 to 39,
// so no id fits two positions.
bool HeldAt(int position, int id) {
    if (id >= 3 * position - 2 && id <= 3 * position) return true;
    return position >= 4 && position <= 9 && id == 30 + position;
}

// The entries of a list text; an entry that is no whole number reads as 0.
std::vector<int> Split(const std::string& list) {
    std::vector<int> ids;
    std::size_t from = 0;
    while (from < list.size()) {
        std::size_t comma = list.find(',', from);
        if (comma == std::string::npos) comma = list.size();
        // Empty pieces are skipped, so the comma that ends a stored list adds no entry. The 0 of
        // an unreadable piece fits no position, which makes the list count as broken.
        if (comma > from) ids.push_back(ConfigTable::ToInt(std::string_view(list).substr(from, comma - from)).value_or(0));
        from = comma + 1;
    }
    return ids;
}

}  // namespace

// Each paid refresh lowers the upper threshold by about 1 and the lower by about 4, so better
// tiers become likelier. With none they lie near 90 and 60: at position 2 a roll of 95 gives id 6,
// 75 gives 5 and 40 gives 4. After 8 refreshes they lie near 82 and 28.
int ItemOffers::TierId(int position, int e, int refreshes) {
    // volatile: each step rounds to a float, as the thresholds were tuned.
    volatile float b = static_cast<float>(refreshes);
    volatile float step = b * 0.01f;
    step = step + 0.1f;
    step = step * 100.0f;
    volatile float h1 = 100.0f - step;
    volatile float step2 = b * 0.03f;
    step2 = step2 + 0.3f;
    step2 = step2 * 100.0f;
    volatile float h2 = h1 - step2;
    const float roll = static_cast<float>(e);
    if (roll > h1) return 3 * position;
    if (roll > h2) return 3 * position - 1;
    return 3 * position - 2;
}

// Booster k stands at position k + 3, hence the shift; an exclude of 0 to 3 matches no booster. An
// excluded booster is not ruled out, it just ignores its use count, so callers must reject it
// themselves. The result is at least 1, so every booster can add to the sum.
int ItemOffers::Weight(int k, int exclude1, int exclude2) {
    int w = 1;
    if (k != exclude1 - 3 && k != exclude2 - 3)
        w = TestScript::Instance().GetInt(DataManager::SDBNO + kUses + std::to_string(k), 1);
    // A saturated use count must not overflow the sum of six.
    return std::clamp(w, 0, 1 << 24) + 1;
}

// With six weights of 2, r from 0 to 2 gives booster 1, 3 or 4 gives booster 2, and 11 gives
// booster 6. The final return is reached only when r exceeds the whole sum.
int ItemOffers::Pick(const int (&weights)[6], int r) {
    int sum = 0;
    for (int k = 1; k <= 6; ++k) {
        sum += weights[k - 1];
        if (sum >= r) return k;
    }
    return 1;
}

int ItemOffers::GetRandom(int exclude1, int exclude2, engine::Random& random) {
    int weights[6];
    int total = 0;
    for (int k = 1; k <= 6; ++k) total += weights[k - 1] = Weight(k, exclude1, exclude2);
    return Pick(weights, random.rangeInclusive(0, total - 1));
}

int ItemOffers::GetRandom(int exclude1, int exclude2) { return GetRandom(exclude1, exclude2, engine::Random::shared()); }

// The first fault found is the one reported. The count is checked before the loop, which indexes
// one id per position.
std::string ItemOffers::Broken(const std::string& list, int coinId) {
    const std::vector<int> ids = Split(list);
    if (static_cast<int>(ids.size()) != kPositions) return std::to_string(ids.size()) + " entries";
    for (int p = 1; p <= kPositions; ++p)
        if (!HeldAt(p, ids[p - 1])) return "id " + std::to_string(ids[p - 1]) + " at position " + std::to_string(p);
    // The coin id is always a tier id, never a special, so its range ends at 33.
    if (coinId < 1 || coinId > 33 || std::find(ids.begin(), ids.end(), coinId) == ids.end())
        return "coin id " + std::to_string(coinId) + " not listed";
    return {};
}

std::vector<int> ItemOffers::List() {
    const std::string list = data().GetUserDataS(kList);
    if (list.empty() || !Broken(list, CoinId()).empty()) return {};
    return Split(list);
}

int ItemOffers::CoinId() { return data().GetUserDataI(kCoinId); }

bool ItemOffers::Create9Shop(bool forced, engine::Random& random) {
    const int c = random.rangeInclusive(1, 5);
    const std::string stored = data().GetUserDataS(kList);
    const std::int64_t now = Util::GetNowTime();
    const std::int64_t elapsed = now - data().GetUserDataI(kListTime);
    // The extra second means a period of exactly 28800 seconds is not over yet; 28801 is.
    const bool periodOver = elapsed >= kPeriod + 1;
    bool broken = false;
    if (!stored.empty()) {
        const std::string why = Broken(stored, CoinId());
        if (!why.empty()) {
            engine::Log::error("ItemOffers: the stored list \"", stored, "\" cannot be shown (", why,
                               "); a new one is drawn");
            broken = true;
        }
    }
    if (!forced && !stored.empty() && !broken && !periodOver) return false;

    const int b = RefreshesToday();
    int s1 = 0;
    // Specials stand at positions 4 to 9. The draw repeats until it misses the coin position,
    // because a special there would replace the very id stored as the coin id and the list would
    // fail its own check.
    do s1 = GetRandom(c, 0, random) + 3;
    while (s1 == c);
    int s2 = 0;
    // From the fourth paid refresh of the day a second special appears, at a position of its own.
    if (b >= 4) {
        do s2 = GetRandom(c, s1, random) + 3;
        while (s2 == c || s2 == s1);
    }
    std::string list;
    int coinId = 0;
    for (int p = 1; p <= kPositions; ++p) {
        const int e = random.rangeInclusive(1, 99);
        int id = TierId(p, e, b);
        if (p == c) coinId = id;
        if (p == s1 || p == s2) id = 30 + p;
        list += std::to_string(id) + ",";
    }
    // One commit: a stop halfway never leaves the records cleared under the old list.
    const auto write = [&] {
        for (int id = 1; id <= kLastId; ++id) data().SaveUserDate(kRecord + std::to_string(id), 0);
        data().SaveUserDate(kList, list);
        data().SaveUserDate(kCoinId, coinId);
        // A forced draw or the repair of a broken list keeps the old start, so the countdown runs
        // on under the new offers.
        if (periodOver) data().SaveUserStamp(kListTime, now);
    };
    // Without a running engine there is no group to commit in, so the values are saved one by one.
    if (engine::Engine* running = engine::Engine::tryGet()) {
        if (!running->prefs().group(write)) engine::Log::error("ItemOffers: the new list could not be stored");
    } else {
        write();
    }
    return true;
}

bool ItemOffers::Create9Shop(bool forced) { return Create9Shop(forced, engine::Random::shared()); }

bool ItemOffers::AfterPurchase(engine::Random& random) {
    // The eleventh record, as many as there are positions, is the first to pass the limit.
    if (RecordCount() <= kMaxRecords) return false;
    Create9Shop(true, random);
    return true;
}

// The countdown never shows less than 1, so a last value of 1 marks the end. The call may come a
// tick or two before the period counts as over; it then draws nothing, unless the stored list is
// missing or broken, and the next tick tries again.
std::int64_t ItemOffers::Tick(std::int64_t shownBefore, engine::Random& random) {
    // Not forced: a forced draw each second until the period could renew would
    // clear the records again and again.
    if (shownBefore != 0 && shownBefore <= 1) Create9Shop(false, random);
    return Remaining();
}

bool ItemOffers::Recorded(int id) { return data().GetUserDataI(kRecord + std::to_string(id)) == 1; }

int ItemOffers::RecordCount() {
    int n = 0;
    for (int id = 1; id <= kLastId; ++id) n += Recorded(id);
    return n;
}

void ItemOffers::Record(int id) { data().SaveUserDate(kRecord + std::to_string(id), 1); }

// The day is part of the key, so the count starts afresh each day without being reset.
int ItemOffers::RefreshesToday() { return data().GetUserDataI(kRefreshes + Util::GetNowTime_Day()); }

void ItemOffers::CountRefresh() { data().AddUserData(kRefreshes + Util::GetNowTime_Day(), 1); }

std::int64_t ItemOffers::Remaining() {
    const std::int64_t left = data().GetUserDataI(kListTime) + static_cast<std::int64_t>(kPeriod) - Util::GetNowTime();
    return std::max<std::int64_t>(left, 1);
}

// Hours are not wrapped at a day: 28800 gives "08:00:00" and 3725 gives "01:02:05".
std::string ItemOffers::Clock(std::int64_t seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}
