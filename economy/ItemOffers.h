#pragma once
// The rotating item list of the shop's items tab: eleven offers, each sold
// once, kept for eight hours and then drawn anew. Position p (1 to 11) holds
// one of three tiers of the same item, ids 3p - 2 to 3p; at positions 4 to 9 a
// special offer of booster p - 3 (id 30 + p) may stand instead. One of the
// first five positions sells for coins.
//
// Stored: "DB_RDaojuList" (the ids in position order, each followed by ","),
// "DB_RDaojuList_Time" (start of the eight-hour period), "DB_RDaojuGB" (the id
// sold for coins), "DB_BuyDaojuRecording" + id (bought since the last draw),
// "DB_ResDaoju" + day (paid refreshes today), "DB_UseDaoju" + booster (uses).
//
// The shop panel and the older shop window both draw through here.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class Random;
}

class ItemOffers {
public:
    static constexpr int kPeriod = 28800;      // seconds a list lasts
    static constexpr int kPositions = 11;
    static constexpr int kLastId = 39;         // records are kept for ids 1 to 39
    static constexpr int kMaxRecords = 10;     // one more bought forces a new list
    static constexpr int kRefreshPrice = 25;   // diamonds

    // The tier id position p shows for a roll e (1 to 99) on a day with b paid
    // refreshes: the thresholds are worked out in 32-bit floats one step at a
    // time, so b = 8 and b = 10 put the lower threshold just below 28 and 20.
    static int TierId(int position, int e, int refreshes);

    // A booster 1 to 6 drawn with weights from how often each was used; the
    // boosters at the positions exclude1 and exclude2 (0: none) weigh 2.
    static int GetRandom(int exclude1, int exclude2, engine::Random& random);
    static int GetRandom(int exclude1, int exclude2);
    // The weight of booster k: its use count + 1 (2 when none is stored, or
    // when it stands at one of the excluded positions).
    static int Weight(int k, int exclude1, int exclude2);
    // The booster a draw r (0 to the sum - 1) lands on: the first whose running
    // sum of weights reaches r.
    static int Pick(const int (&weights)[6], int r);

    // Draws a new list when forced, when none is stored, when the stored one is
    // broken, or when the period is over (only the last renews the period).
    // True when a list was drawn.
    static bool Create9Shop(bool forced, engine::Random& random);
    static bool Create9Shop(bool forced);
    // After a purchase: more than ten records draw a new list at once (true).
    static bool AfterPurchase(engine::Random& random);
    // One tick of the items tab's countdown, given what the last tick showed
    // (0 before the first): at the end of a period the due draw runs, which
    // renews the period once. The seconds to show.
    static std::int64_t Tick(std::int64_t shownBefore, engine::Random& random);

    // The stored list as ids in position order; empty when none or broken.
    static std::vector<int> List();
    // Why a stored list cannot be shown ("" when it can): not eleven entries,
    // an id no position holds, or the coin id missing from it.
    static std::string Broken(const std::string& list, int coinId);
    static int CoinId();

    static bool Recorded(int id);
    // The purchase records set, ids 1 to 39.
    static int RecordCount();
    static void Record(int id);

    // Paid refreshes today.
    static int RefreshesToday();
    static void CountRefresh();

    // Seconds to the end of the period, at least 1, and as "hh:mm:ss".
    static std::int64_t Remaining();
    static std::string Clock(std::int64_t seconds);
};
