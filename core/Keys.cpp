/*
 * Builds the names under which player values are stored, and leads a finished name back to the
 * table row that bounds its value. The composers only concatenate, so a day or id always stands
 * after the stem. RangeOf relies on that: it takes off the player prefix and shortens what is left
 * from the end until a known stem appears. The table is built once on first use and never changed
 * afterwards, so the row pointers handed out and cached stay valid until the program ends.
 */
#include "core/Keys.h"

#include "core/DataManager.h"
#include "core/Util.h"

#include <unordered_map>

namespace Keys {

// The other prefixed families build on this one, so the prefix stays the same string that RangeOf
// strips off again.
std::string Plain(std::string_view name) { return DataManager::SDBNO + std::string(name); }

// The day is part of the name, so a new day reads a key not written yet and nothing has to reset
// the old value.
std::string PerDay(std::string_view name) { return Plain(name) + Util::GetNowTime_Day(); }

// Differs from PerDay in the source of the day alone. The two can name different keys at the same
// moment, so a value must be read through the family that wrote it.
std::string PerNetDay(std::string_view name) { return Plain(name) + Util::getInterNetTime(); }

// The underscore keeps 1 November ("11_1") apart from 11 January ("1_11"). There is no year in the
// key, so the same name comes back twelve months later.
std::string PerMonthDay(std::string_view name, int month, int day) {
    return Plain(name) + std::to_string(month) + "_" + std::to_string(day);
}

// Month and day come from a single clock reading, so a call at midnight cannot pair the old month
// with the new day.
std::string PerMonthDayToday(std::string_view name) {
    const engine::CivilTime now = engine::Engine::get().clock().localNow();
    return PerMonthDay(name, now.month, now.day);
}

// Carries no player prefix, so RangeOf finds these keys in its second attempt, with the whole key.
std::string PerDeviceDay(std::string_view name) { return std::string(name) + Util::DeviceDay(); }

// A negative id adds a '-', which the Digits suffix family accepts as well.
std::string PerObject(std::string_view name, long long id) { return Plain(name) + std::to_string(id); }

// An id holding anything besides digits, '_' and '-' finds its row only if the stem is declared
// with Suffix::Any.
std::string PerObject(std::string_view name, std::string_view id) { return Plain(name) + std::string(id); }

}  // namespace Keys

namespace Keys {

namespace {
// Also the upper bound of the time stamps, since they are kept as 32-bit seconds.
constexpr long long kInt = 2147483647;  // the stored whole numbers are 32 bits
constexpr long long kMaxLevel = 600;    // the map's levels
constexpr long long kText = 1 << 20;

// Both bounds are inclusive. The stem is a view, so it must come from a string literal or other
// text that outlives the table.
KeyRange number(std::string_view stem, long long min, long long max, Suffix suffix = Suffix::Digits) {
    return {stem, StoredKind::Number, min, max, suffix};
}
// A count or balance: never below 0.
KeyRange count(std::string_view stem, Suffix suffix = Suffix::Digits) { return number(stem, 0, kInt, suffix); }
// Unix seconds in the stored 32-bit form (0: never).
KeyRange stamp(std::string_view stem) { return number(stem, 0, kInt); }
KeyRange flag(std::string_view stem, Suffix suffix = Suffix::Digits) { return {stem, StoredKind::Flag, 0, 1, suffix}; }
KeyRange text(std::string_view stem, Suffix suffix = Suffix::Digits) { return {stem, StoredKind::Text, 0, kText, suffix}; }

// Row order does not matter when one stem begins another, because the lookup prefers the longest:
// "DB_LevelStar_12" meets "DB_LevelStar_" before "DB_Level". A stem with Suffix::Any also takes in
// longer names without a row of their own: "PAYBubble_LB9" ends at "PAY" and is a flag, while
// "PAYBubble_LB5" has its own row and is a count.
std::vector<KeyRange> makeRanges() {
    return {
        // progress
        number("DB_LevelStar_", 0, 3),
        number("DB_LevelScore_", 0, kInt),
        number("DB_iNowPassLevelID", 0, kMaxLevel),
        number("DB_iNowMapID", 0, kMaxLevel),
        number("DB_Level", 0, 999),  // bubbles sent on a level
        number("UserLevelScore", 0, kInt),
        count("UserLevelGamelose"),
        number("StartLevel", 0, kInt),
        number("FuBenProccessConfig", 0, kInt),
        count("SetFuBenProccessSuccessConfig"),
        flag("DB_LevelReward_"),
        flag("DB_MapReward"),
        flag("DB_iMaxGuideReward_"),
        flag("DB_iMaxGuide_"),
        flag("DB_ClickGuideBy_"),
        flag("DB_BossGuide"),
        flag("DB_bForced_guidance1"),
        flag("dbLogCompletedTutorialEvent"),
        // the wallet and other goods
        count("DB_GOLD"),
        count("DB_GB"),
        count("DB_LoveCount"),
        count("DB_Skill_Count_"),
        count("DB_Skill_Count_Time_"),
        count("DB_LvyeZhuanpan"),
        count("DB_HuaBiCount"),
        count("DB_HuaFeiCount"),
        count("DB_HuaShuiCount"),
        count("iHuaShuiCount1"),
        count("iHuaFeiCount1"),
        count("FuBenLifeCount"),
        count("iFeiliaoDoubleiTimeFei"),
        count("iFeiliaoDoubleiTimeShui"),
        count("PAYBubble_LB3"),
        count("CheckPay9"),
        count("CheckPay49"),
        count("CheckPay99"),
        {"DB_PayGOLDCount", StoredKind::Real, 0, 1000000000},
        // The remote log's running totals.
        {"DB_aliLogAllMoney", StoredKind::Real, 0, 1000000000},
        count("DB_aliLogAllGold"),
        count("DB_aliLogAllDiamond"),
        flag("DB_PayToken_", Suffix::Any),
        // What a fulfilled purchase leaves behind.
        count("DB_CHONGZHI"),
        number("DB_SaleAd3_ID", 0, kInt),
        count("DB_SaleAd3_Count"),
        stamp("DB_SetShowLoveTime1"),
        text("DB_Vip7"),
        flag("DB_RewardCheckVip7"),
        flag("DB_NowDayCheckVip7"),
        flag("FirstBuyBubble"),
        flag("PAY", Suffix::Any),
        count("PAYBubble_LB5"),
        count("PAYBubble_LB6"),
        count("PAYBubble_LB7"),
        count("PAYBubble_LB8"),
        flag("PayDay"),
        count("iMoneyLog"),
        flag("First_Pay"),
        flag("GooglePayfreeAD"),
        flag("IsClearAd"),
        flag("subRemoveAds"),
        flag("DB_DoublePay"),
        flag("DB_XINSHOULIBAO"),
        flag("DB_NewUser50"),
        flag("DB_newUser1218"),
        flag("DB_First_Reward"),
        flag("DB_24hReward"),
        flag("SaleAdUILoginReward"),
        flag("HuangchongbossFirst"),
        number("DB_NextLb1", -kInt - 1, kInt),  // the gift pack offered next: its readers check the id
        number("DB_NextLb2", -kInt - 1, kInt),
        flag("FirstUse_gbdj"),
        flag("FirstUse_zsdj"),
        // boosters chosen and opened
        flag("DB_SkillOpen_"),
        flag("DB_Skill_Select_"),
        flag("DB_Skill_SelectNew_"),
        count("DB_freeUseSkill"),
        count("DB_payUseSkill"),
        count("DB_UseDaoju"),
        count("UseAdded"),
        // counters
        count("DB_iKillBubbleCount"),
        count("DB_iDownGangCount"),
        count("DB_ThisLoginEnterGame"),
        count("DB_TaskCount", Suffix::Any),
        count("DB_TaskCount1", Suffix::Any),
        count("DB_DareCount"),
        count("DB_AdCount"),
        count("DB_PlayAdShow"),
        count("DB_CloseAdShow"),
        number("DB_Sign7", 0, kInt),
        number("DB_iqiandao7Count", 0, kInt),
        number("DB_iNowDaySaleAd3", 0, kInt),
        flag("DB_iNowDaySaleAd3Res"),
        number("DB_boppoAdOldNumb", 0, 100),
        number("DB_bHaoping", 0, 2),
        number("DB_NowHuaID", 0, kInt),
        number("DB_NowHuaRandID", 0, kInt),
        number("Huajieduan", 0, kInt),
        flag("HuajieduanOk"),
        number("iinitjiankang", 0, 100),
        number("DB_zaixian_", 0, 24 * 60),  // minutes online on a day
        number("DB_zaixian_start_hour", 0, 23),
        number("DB_zaixian_start_minute", 0, 59),
        number("DB_zaixian_start_Second", 0, 60),
        // times
        stamp("DB_24hRewardTime"),
        stamp("DB_FullLoveTime"),
        stamp("DB_LoveInfinite"),
        stamp("DB_InitFistLoginGameDay"),
        stamp("DB_InitFistLoginGameDayOppoAd"),
        stamp("DB_RDaojuList_Time"),
        // the shop's rotating items: the coin-priced id, the bought marks, paid refreshes a day
        number("DB_RDaojuGB", 0, 39),
        flag("DB_BuyDaojuRecording"),
        count("DB_ResDaoju"),
        stamp("DB_showBannerVkTimeHouTai"),
        stamp("DB_VideoNextTime"),
        stamp("DB_PayLastTime"),
        stamp("DB_ShowScoreLastTime"),
        stamp("DB_HuaFeiStarTime"),
        stamp("DB_HuaShuiStarTime"),
        stamp("DB_PlayAdShow6"),
        stamp("DB_CloseAdShow6"),
        stamp("LoginGameTime"),
        stamp("iFeiliaoDoubleiTime"),
        // flags of the day and of the first run
        flag("DB_GGQianDaoBooL"),
        flag("DB_SignOK7"),
        flag("DB_SignOKDay1"),
        flag("DB_Sign7State"),
        flag("DB_ToDayFirstLogin"),
        flag("DB_ToDayGetBubble"),
        count("DB_OpenADReward_Play"),
        count("DB_OpenADReward_Home"),
        count("DB_OpenADReward_Lose"),
        flag("DB_PartnerVideoPending"),
        count("DB_ShowLoveAd"),
        count("DB_ShowSkillaward"),
        stamp("DB_ShowSkillawardCD"),
        number("DB_ADFreeLevel", 0, kMaxLevel + 10),
        flag("hasAD"),
        stamp("DB_showBannerVkTime"),
        // the ladder's rung; a stored value outside 1..9 is logged and reset by its reader
        number("DB_VideoIndex", -kInt - 1, kInt),
        flag("ToDayAutoSingnin"),
        flag("TDHadSend"),
        flag("TodayFirstShowMonthSub"),
        flag("iFlagbOpenHuaUI", Suffix::Any),
        flag("DB_AgreeServer"),
        flag("DB_FirstLanguage"),
        flag("DB_FirstLanguage2"),
        flag("DB_FirstLoginGame"),
        flag("DB_FirstLoginGameLoadCloud"),
        flag("DB_FirstLoginMap"),
        flag("DB_FirstInHuangchong"),
        flag("DB_FirstInHuangchong1"),
        flag("DB_InitFistLoginAd1"),
        flag("DB_NewTask1UIObjState"),
        flag("DB_NowHuangChong"),
        flag("DB_Google_Score"),
        flag("DB_boppoAd"),
        // switches and states
        flag("DB_MusicSwitch"),
        flag("DB_SoundSwitch"),
        flag("DBPushState"),
        flag("DB_HideSettingBtnUI"),
        flag("DB_FacebookLogin"),
        flag("DB_CFTC"),
        flag("DB_ThisLoginPlay"),
        // texts
        text("DB_MACCODE"),
        text("DB_FaceBookID"),
        text("DB_GoogleID"),
        flag("DB_DYCYQ"),
        flag("DB_FaceBookShareAward25"),
        text("DB_LoveList_", Suffix::Any),
        count("DB_CdKeyRequests"),
        text("DB_Language"),
        text("DB_InitFistLoginGameDayT"),
        text("DB_FistLoginSignRewardDay"),
        text("DB_RDaojuList"),
        text("sRandomUserID"),
    };
}
}  // namespace

// The local static is initialised once, even when several threads call first. Rows must not be
// added later: a growing vector would move them and break the pointers RangeOf has given out.
const std::vector<KeyRange>& Ranges() {
    static const std::vector<KeyRange> rows = makeRanges();
    return rows;
}

// For "168DB_LevelStar_12" the prefix goes first, then "DB_LevelStar_12" and "DB_LevelStar_1"
// miss, and "DB_LevelStar_" matches with "12" left over. The caller must handle null for a key
// without a row.
const KeyRange* RangeOf(std::string_view key) {
    // Index from stem to row, holding views and pointers into the static table. If a stem were
    // listed twice, emplace would keep the first row and ignore the second.
    static const std::unordered_map<std::string_view, const KeyRange*> byStem = [] {
        std::unordered_map<std::string_view, const KeyRange*> map;
        for (const KeyRange& row : Ranges()) map.emplace(row.stem, &row);
        return map;
    }();
    const auto find = [&](std::string_view name) -> const KeyRange* {
        // The longest stem that leaves a suffix of its family.
        for (std::size_t n = name.size(); n > 0; --n) {
            // The match is exact and case-sensitive, so "PayDay" and "PAY" are unrelated stems.
            const auto it = byStem.find(name.substr(0, n));
            if (it == byStem.end()) continue;
            // An empty rest passes both families, so a bare stem is a valid key. When the rest
            // does not fit, the loop goes on to shorter stems: "DB_LevelReward_x" fails at
            // "DB_LevelReward_" and again at "DB_Level", and ends without a row.
            const std::string_view rest = name.substr(n);
            if (it->second->suffix == Suffix::Any ||
                rest.find_first_not_of("0123456789_-") == std::string_view::npos)
                return it->second;
        }
        return nullptr;
    };
    // Reads repeat the same keys every frame: each full key is looked up once.
    thread_local std::unordered_map<std::string, const KeyRange*> seen;
    // The cache needs its own copy, because the caller's view may end before the entry does. The
    // cache belongs to the thread, so no lock is taken.
    const std::string full(key);
    // A stored null counts as a hit too, so an unknown key costs the full search only once.
    if (const auto it = seen.find(full); it != seen.end()) return it->second;
    // Days and ids keep producing new keys, so the cache is emptied once it has passed 65536
    // entries. Rows already returned are unaffected, as they live in the table and not in the
    // cache.
    if (seen.size() > 65536) seen.clear();
    const std::string_view prefix = DataManager::SDBNO;
    // substr shortens to what is there, so a key shorter than the prefix simply compares unequal.
    const KeyRange* row = key.substr(0, prefix.size()) == prefix ? find(key.substr(prefix.size())) : nullptr;
    // Serves keys stored without the prefix, and also a key that merely begins with the same
    // characters.
    if (!row) row = find(key);
    seen.emplace(full, row);
    return row;
}

}  // namespace Keys
