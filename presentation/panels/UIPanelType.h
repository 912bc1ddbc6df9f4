/*
 * Ties each panel kind to its name by position: the enum value is the index into one name array,
 * so no separate map is kept. UIPanelTypeName indexes the array directly, while ParseUIPanelType
 * searches it from the front and casts the found index back to the enum. Both are constexpr and
 * keep no state. They agree only while the enum, the count and the array are changed together and
 * in the same order.
 */
#pragma once
// The kinds of the newer panels, by the names of the panel list "UIPanelType".
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

// Values must run from 0 without gaps, since each one is an array index: Play2 = 14 finds its name
// at kUIPanelTypeNames[14]. A kind added in the middle shifts the later values, and its name must
// go in at the same place.
enum class UIPanelType {
    NONE = 0,
    Play = 1,
    yuyanPanel = 2,
    zhencePanel = 3,
    wanfaPanel = 4,
    set1Panel = 5,
    maplistPanel = 6,
    okbuyPanel = 7,
    ChinaShop = 8,
    BuyDaoju = 9,
    WinPanel = 10,
    TipWin = 11,
    Lose = 12,
    TipFail = 13,
    Play2 = 14,
    Play3 = 15,
    BuyLives = 16,
    SaleAdUI = 17,
    SaleAd2UI = 18,
    SaleAd3UI = 19,
    SkillTip = 20,
    Reward24UI = 21,
    SignReward7UI = 22,
    SignRewardUI = 23,
    LotteryUI = 24,
    PackSkillIconUI = 25,
    cdkeyUI = 26,
    BuyLivesChinaUI = 27,
    MapRewardUI = 28,
    BuySkillUIChina = 29,
    QuitUI = 30,
    BuySkillUI = 31,
    BuyGangUI = 32,
    NowBuyBubbleUI = 33,
    HuaHelp = 34,
    ReadyGoUI = 35,
    PayMaskPanel = 36,
    RateUsUI = 37,
    OstrelAdShowPanel = 38,
    NewTask1UI = 39,
    StartTipPanel = 40,
    NoticePanel = 41,
    GooglePlay2Panel = 42,
    VideoRewardPanel = 43,
    ExitUI = 44,
    GooglePlay3Panel = 45,
    Qiandao7Panel = 46,
    GuideMinPanel = 47,
    GuideMaxPanel = 48,
    FuBenStartPanel = 49,
    FuBenPausePanel = 50,
    FuBenExitShowRewardPanel = 51,
    FuBenSendRewardPanel = 52,
    FuBenJiFenJiangLiPanel = 53,
    FuBenJianJiePanel = 54,
    RemoveAdsPanel = 55,
    MonthDingYuePanel = 56,
    MonthDingYueSendRewardEveryDayPanel = 57,
    MonthDingYueTodaySendOverPanel = 58,
};

// The last value plus one, 58 + 1. It sizes the name array and bounds both conversions, so a kind
// added at the end needs this raised too; a surplus name then fails to compile, but a lacking one
// leaves an empty last element.
inline constexpr std::size_t kUIPanelTypeCount = 59;

// The member names, by value.
inline constexpr std::array<std::string_view, kUIPanelTypeCount> kUIPanelTypeNames = {
    "NONE", "Play", "yuyanPanel", "zhencePanel", "wanfaPanel", "set1Panel", "maplistPanel", "okbuyPanel",
    "ChinaShop", "BuyDaoju", "WinPanel", "TipWin", "Lose", "TipFail", "Play2", "Play3", "BuyLives", "SaleAdUI",
    "SaleAd2UI", "SaleAd3UI", "SkillTip", "Reward24UI", "SignReward7UI", "SignRewardUI", "LotteryUI",
    "PackSkillIconUI", "cdkeyUI", "BuyLivesChinaUI", "MapRewardUI", "BuySkillUIChina", "QuitUI", "BuySkillUI",
    "BuyGangUI", "NowBuyBubbleUI", "HuaHelp", "ReadyGoUI", "PayMaskPanel", "RateUsUI", "OstrelAdShowPanel",
    "NewTask1UI", "StartTipPanel", "NoticePanel", "GooglePlay2Panel", "VideoRewardPanel", "ExitUI",
    "GooglePlay3Panel", "Qiandao7Panel", "GuideMinPanel", "GuideMaxPanel", "FuBenStartPanel", "FuBenPausePanel",
    "FuBenExitShowRewardPanel", "FuBenSendRewardPanel", "FuBenJiFenJiangLiPanel", "FuBenJianJiePanel",
    "RemoveAdsPanel", "MonthDingYuePanel", "MonthDingYueSendRewardEveryDayPanel", "MonthDingYueTodaySendOverPanel",
};

// The member name ("Play"); "?" for a value outside the enumeration.
constexpr std::string_view UIPanelTypeName(UIPanelType type) {
    // The cast to an unsigned type turns a negative value into a very large one, so the single
    // upper bound below rejects both ends.
    const auto i = static_cast<std::size_t>(type);
    return i < kUIPanelTypeCount ? kUIPanelTypeNames[i] : std::string_view("?");
}

// The member of that exact name, case included.
constexpr std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
    // A linear search over 59 short names: "Play" matches at i = 1 and gives UIPanelType::Play,
    // while "play" matches nothing.
    for (std::size_t i = 0; i < kUIPanelTypeCount; ++i)
        if (kUIPanelTypeNames[i] == name) return static_cast<UIPanelType>(i);
    // An empty result differs from NONE, because the text "NONE" is itself a valid name and parses
    // to value 0.
    return std::nullopt;
}
