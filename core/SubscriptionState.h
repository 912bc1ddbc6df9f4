#pragma once
// The monthly subscription as an entitlement: "subRemoveAds" (unprefixed) says
// adverts are off because of it; the expiry of the paid month is kept beside
// it. The store's lapse message, or a passed expiry, ends it: the mark clears
// once and adverts come back unless the advert-free product was bought.
#include <cstdint>
#include <utility>

class SubscriptionState {
public:
    static constexpr std::int64_t kMonthSeconds = 31LL * 24 * 3600;

    static bool IsSubscriber();
    // A paid month starts (or is added to what is left): inside the purchase's grouped write.
    static void Start();
    // The store reports the subscription ran out.
    static void Lapsed();
    // At start-up and at each map entry: a lapsed subscription ends here.
    // True when it ended now. A mark without a known expiry (kept from before
    // the expiry was stored) waits for the store's word.
    static bool CheckLapse();
    // Today's subscriber gift: granted once a device day; false when it was taken.
    static bool GiveTodayGift();
    // The daily gift as it is shown: (reward type, count).
    static constexpr std::pair<int, int> kGiftShown[4] = {{10, 2}, {3, 500}, {2, 3000}, {8, 2}};
};
