#pragma once
// The game's blackboard: every configuration table, the chapter tables, the
// run-time flags through which windows hand work to each other, the edition
// settings, and the prefixed player-value wrappers.
//
// Nothing here is persisted: each process starts from the defaults below, and
// the flags outlive scene changes, which is what lets a window of one scene hand
// work to a window of the next. A flag is cleared by the window that consumes it.
//
// The fields the game calls "static" live on the single instance too: there is
// one either way, and a fresh DataManager then starts from every default.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "core/ConfigTable.h"
#include "core/Edition.h"
#include "core/EnumSceneType.h"
#include "core/Singleton.h"
#include "core/EnumUIType.h"

namespace engine {
class Node;
}

class DataManager : public Singleton<DataManager> {
public:
    // ---- player values
    // Profile prefix of every player value.
    static inline const std::string SDBNO = "168";

    void SaveUserDate(std::string_view name, int value);
    void SaveUserDate(std::string_view name, std::string_view value);
    void SaveUserDate(std::string_view name, const char* value) { SaveUserDate(name, std::string_view(value)); }
    void SaveUserDate(std::string_view name, float value);
    // Every read goes by the key's row in core/Keys (range, flag or text).
    int GetUserDataI(std::string_view name) const;
    // A narrower range for one reader: out of range reads as missing (0), logged.
    int GetUserDataI(std::string_view name, int min, int max) const;
    // Adds to a counter or balance with saturation at its range; the new value.
    int AddUserData(std::string_view name, long long delta);
    // A Unix time in the stored 32-bit form; one that does not fit is a logged
    // error and stores nothing.
    void SaveUserStamp(std::string_view name, std::int64_t unixSeconds);
    float GetUserDataF(std::string_view name) const;
    std::string GetUserDataS(std::string_view name) const;

    // ---- configuration tables
    // A table from its resource "Data/" + name. A missing resource logs an error
    // naming the table and gives an empty table.
    ConfigTable LoadData(std::string_view name) const;
    // A table from text handed in (the web-data form).
    ConfigTable LoadData(std::string_view name, std::string_view text) const;

    // The chapter tables, every table of TableList in its order, then LevelRewardDataCache.
    void LocalStaticLoadData();
    // The title scene's texts, before the main tables.
    void LocalStaticLoadDataForLogin();
    // The sound table, when the effect player starts.
    void LocalStaticLoadDataAudio();
    // Builds the chapter tables and re-derives the stored chapter "DB_iNowMapID".
    void InitMapAndBtnData();
    // The style table of the web-data mode; the resource one is loaded with the rest.
    void LoadLanguageStyle() {}

    // What LocalStaticLoadData loads, in order: the field and its resource name.
    // The monthly sign-in table follows the device's month, the wheel tables the
    // payment edition.
    using TableField = ConfigTable DataManager::*;
    static std::vector<std::pair<TableField, std::string>> TableList(int month, const EditionFlags& edition);

    ConfigTable dDataLanguage;
    ConfigTable dDataLanguageStyle;
    ConfigTable dDataHua1, dDataHua2, dDataHua3, dDataHua4;
    ConfigTable dDataHua5;
    ConfigTable dDataHua6;
    ConfigTable dDatavideoReward;
    ConfigTable dDataPayGold;
    ConfigTable dBubble;
    ConfigTable dDataLevelTypeAndRemark;
    ConfigTable dDataUserLevel;
    ConfigTable dDataMapBtnConfig, dDataMapBtnConfig_min;
    ConfigTable dDataplayvideo;
    ConfigTable dDataSignin;
    ConfigTable dDataSigninCount;
    ConfigTable dDatashoplb;
    ConfigTable dDataBuyDaojuList;
    ConfigTable dDataSigninGG;
    ConfigTable dDataBuyDaojuRemark;
    ConfigTable dDatazhuanpan;
    ConfigTable dDatazhuanpanMoney;
    ConfigTable dDataLotteryNameTest;
    ConfigTable dDataMapReward;
    ConfigTable dDataTaskList;
    ConfigTable dDataTaskList1;
    ConfigTable dDataNewTaskList;
    ConfigTable dDataChinaPay;
    ConfigTable dDataSkillPriceChina;
    ConfigTable dDataSkillPrice;
    ConfigTable dDataLevelReward;
    ConfigTable dDataMapicon;
    ConfigTable dDataChinaBuyLive;
    ConfigTable dDataSystemConfig;
    ConfigTable dDataSignmap31Reward, dDataSignmap31;
    ConfigTable dDataSignmap7;
    ConfigTable dLoginDataLanguage;
    ConfigTable dDataAudio;

    // The level ids (as text) that carry a chest: the non-empty row keys of dDataMapicon.
    std::unordered_set<std::string> LevelRewardDataCache;

    // ---- chapter tables, built in code
    // Levels per chapter: 10, 10, 15, 15, then 25 (600 in all).
    std::vector<int> LMapBtnCount;
    // Entry j: the levels in the chapters before chapter j (0, 10, 20, 35, ...).
    // The first level of chapter j is LMapStarBtnID[j] + 1; LMapEndBtnID[j] is the
    // last level of chapter j - 1.
    std::vector<int> LMapStarBtnID;
    std::vector<int> LMapEndBtnID;
    // Level id (1 to 600) -> chapter, counted from 1.
    std::unordered_map<int, int> dDataLevel_Map;

    // ---- edition settings (fixed; see core/Edition.h)
    static constexpr bool bGooglePay = kEdition.bGooglePay;
    static constexpr bool bChinaIos = kEdition.bChinaIos;
    // Sales channel; shops compare it with "dianxin", "xiaowo", "andgame", "mi" and "oppo".
    static inline const std::string ChannelId = "App Store";
    bool bhanguoTestConfig = true;  // the map's test configuration (shows the redeem-code button)
    bool bLiuhai = false;           // notched screen layout; never set in this edition
    bool bisTestPack = false;       // developer test pack: the game counts as online
    bool bInitUnityConfig1 = false; // remote switch: device day for day keys, counts as online
    bool bInitUnityConfig2 = false; // remote switch: enables a developer command
    bool bInitUnityConfig3 = false; // set with bInitUnityConfig2; nothing reads it

    // ---- constants and counters
    int iLoveMaxAll = 5;   // most lives the refill reaches
    int iLoveUse = 1;      // lives one level start takes
    int ivo_role_save = 60;    // percent chance of the elf's "vo_role_save"
    int ivo_role_cheers = 90;  // percent chance of the cheering voice
    int iDareCount = 0;    // challenge runs started today ("DB_DareCount" + day)
    int iDareScore = 0;    // score of the running challenge
    int iDareBushu = 0;    // shots carried to the next challenge level
    int iFirstLoginGameLoadCloud = 0;  // copy of "DB_FirstLoginGameLoadCloud"
    std::string MACCODE;               // the device id of "DB_MACCODE"
    // Store price per product id, from the store's price message.
    std::unordered_map<std::string, std::string> CommodityPricesDic;
    // Where the music player's error report goes (setting "report.errorhttp").
    std::string errorhttp;
    // Base address of the web-data mode (setting "data.netAddress"); the mode is off.
    std::string Net_Address;

    // ---- scene and window state
    EnumSceneType ChangeSceneType = EnumSceneType::None;
    bool bPayState = true;       // cleared at every scene change
    bool bUiIsOpen = false;      // an older window, the pause menu or the map drawer is open
    bool bAdMask = false;        // the map's advert blocker is up: map taps and older windows wait
    int bForced_guidance = 0;    // above 0 while a forced map tutorial step runs
    bool StarGameFlage = false;  // a level start is under way: lives counters skip their refresh
    bool bGrilMoveing = false;   // the map avatar walks; buttons and windows wait
    bool bbeibaoFlay = true;     // a reward fly-in runs: reward windows refuse to close
    bool bShowHaopingLogin = true;  // rate-us entries allowed
    bool bPlayzhizhuOne = true;  // the board's spider turn
    bool byaping = false;        // board dimmed under a magic sword or elf
    bool isrewardad = false;     // a rewarded advert is showing
    bool bLogo_ = true;          // the loading overlay's first creation of the process
    bool bFirstLose = false;     // set when a level loads
    bool bdownloadgoogle = false;  // a cloud download completed

    // ---- hand-offs of the window close chain
    EnumUIType NextOpenUI = EnumUIType::None;
    EnumUIType OpenPlayForLive = EnumUIType::None;
    EnumUIType EBuyLiveSale = EnumUIType::None;
    bool bBuyLiveSale = false;
    bool bCloseSaleOpenPlayUI = false;
    bool bClosePlayUIOpenSale = false;
    bool bSaleAdPay2 = false;
    bool bNewTaskOpenPlay = false;
    bool bLevel3OpenPlay = false;
    bool bplayExitMap = false;
    bool bAutoPlayGame = false;
    bool bSigninUICloseOpen = false;
    bool bOpenplay1 = false;
    bool Openplay1 = false;
    bool bopenBuySkillUI = false;
    bool bopenBuySkillUI1 = false;
    bool bChinaShopUIopen1 = false;
    bool bexitGameScene = false;
    bool bcdkeyReward = false;
    int cdkeys_key = 0;  // the redeem reward window's tier, 1 to 8
    bool bBuyLB = false;         // nothing sets it in this edition
    bool bopenMaxGuide = false;
    bool bOpenReward7 = false;
    bool bRateUsUIOpen = false;
    bool SaleChangeMapWin = false;
    bool SaleChangeMapLose = false;
    bool PlayGameOpenSale = false;
    bool bOpenPlayforSign = false;  // nothing reads it
    bool bAutoOpen = false;         // the out-of-bubbles offer opened by itself
    bool bhaoping = false;
    bool isUpdateWinData = false;   // a win has been recorded

    // ---- shop and purchase hand-offs
    bool ChinaShopOpen = false;
    bool ChinaShopOpenZuanshi = false;
    bool ChinaShopOpendaoju = false;
    bool ChinaShopbGBBuy = false;
    std::string BuyDaojuID;
    int iSkillOpenType = 1;
    std::string sale_adKey;
    int SelectLevel = 0;
    bool bBuyLi1 = false;
    bool bBuyLi2 = false;

    // ---- map, rewards and adverts
    int iSelectMapRewardID = 1;
    int iLevelRewardID = 0;
    int iLevelRewardCount = 0;
    int iLevelRewardLevelID = 0;
    int iNoticePanelType = 0;
    bool bNoticePanelType = false;
    bool bzhengce = false;
    bool bclicktow = false;
    bool bclickkuaisudianji = false;
    bool bAdRewardPlay = false;
    bool bAdRewardLose = false;
    bool bAdRewardHome = false;
    bool bShowAdisVideo = false;
    bool bIELoadLanguageStyle = false;

    // ---- the seven-day VIP pass ("DB_Vip7": its last day, "yyyyMMdd")
    // Today's reward (4 hours of unlimited lives, 500 diamonds, 3,000 coins);
    // without `force` once a day. It marks the pass active.
    void RewardVip7(bool force);
    // The daily entry: an active pass pays today's reward once.
    void CheckVip7Reward();
    // The pass from the stored last day; asks the cloud for its date once a day.
    void CheckVip7();
    // The cloud's last day: a past one ends the pass, one more than six days
    // ahead is cut to today + 6. A text that is no real day changes nothing.
    void FacdBookCheckVip7(const std::string& endDay);
    // The purchase: today's reward, the pass until today + 6, the upload.
    void BuyVip7();
    // Where the reward shows: the open VIP, shop, level-start or sign-in window,
    // else the map; filled when those windows register.
    static inline engine::Node* (*Vip7RewardAnchor)() = nullptr;

    // ---- small methods
    // The rate-us prompt was answered: "DB_bHaoping" = 1 unless it already holds 2.
    void ClickHaoping();
    // With rating entries no longer allowed, closes the store-rating entry on the native side.
    void SendostrelCheck();

protected:
    void Init() override;
};
