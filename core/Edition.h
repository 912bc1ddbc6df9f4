#pragma once
// The edition flags: which build of the game this is. They are compiled in and
// never change while the game runs; this is the one place that sets them.
// Code that must also be testable for other editions takes an EditionFlags
// value instead of reading the constants.
struct EditionFlags {
    bool bChinaVersion;     // domestic edition: its start-up steps, shops, rewards and log drain
    bool bEnios;            // English iOS branches; the flower mode stays closed
    bool bCloseLBForEnIos;  // gift-pack offers of the level-start, win and map windows stay closed
    bool bGooglePay;        // Google Play payment: the "GG" wheel tables, purchase and window branches
    bool bChinaIos;         // China iOS branches of windows, purchases and the rate-us prompt
};

inline constexpr EditionFlags kEdition{
    .bChinaVersion = true,
    .bEnios = true,
    .bCloseLBForEnIos = true,
    .bGooglePay = true,
    .bChinaIos = true,
};
