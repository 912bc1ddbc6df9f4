#pragma once
// The wallet: diamonds "DB_GOLD", coins "DB_GB", boosters "DB_Skill_Count_" +
// id (and, on the domestic edition, timed copies), the lives purchase and the
// prize-wheel leaves. It is the only code that changes them, and it refreshes
// the balance displays that are open. No spend checks the balance: the
// selling windows check before they call, and a balance may go below 0.
//
// It is also the receiver of the store's native messages (object "PayManager"):
// purchase completion, store prices, the account id and rewarded-video results.
// A completed purchase is fulfilled at most once per purchase token (through
// the purchase ledger), and only when the message names this game's package
// and a product the pay tables know.
#include <cstdint>
#include <string>
#include <string_view>

#include "core/GDPType.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Routine.h"

class PayManager : public engine::Component {
public:
    static inline engine::Weak<PayManager> action;
    // The native object name the store addresses.
    static constexpr const char* kNativeObject = "PayManager";
    // The setting holding the game's own package name.
    static constexpr const char* kPackageSetting = "store.packageName";

    // The screens the wallet refreshes and the panels it opens, which live
    // above the game core: the presentation, the level, the map, the rewards
    // and the modes each fill theirs when they register. Until then the calls
    // are skipped and no panel counts as open.
    static inline void (*CheckGuang)() = nullptr;                   // the wheel's glow
    static inline void (*MapLoadGold)(int bType) = nullptr;         // the map's (and skill shop's) coins, lives
    static inline void (*RefreshGold)() = nullptr;                  // the event mode's coins
    static inline void (*ResSkillCount)(int iSkillType) = nullptr;  // the level's skill counts
    static inline void (*MapLoadLove)() = nullptr;                  // the map's lives
    static inline void (*OpenQiandao7Panel)() = nullptr;            // the seven-day sign-in panel
    static inline void (*OpenPlayPanel)() = nullptr;                // the level's start panel
    static inline int (*GetPanelCount)() = nullptr;                 // panels open

    bool OpenPay = true;
    bool InitOver = false;
    float Static_fPayGOLDCount = 0;  // lifetime money spent, as "DB_PayGOLDCount"
    bool Paying = false;

    void awake() override;
    void start() override;

    // ---- diamonds and coins
    void ExpendGDP(int iMoney, GDPType type, int iCount, int iSkillType, bool playmap3);
    void AwardAddGold(int iGold, std::string_view sRemark);
    void AddGB(int iGodl, int iGB);
    void UseGB(int GB);

    // ---- boosters
    void AddSkill(int iType, int iCount, std::string_view remark = {});
    void DeleteSkill(int iType);
    int GetSkillCount(int iType) const;
    int GetSkillTimeCount(int iType) const;

    // ---- purchases paid in the game's currencies
    void BuySkill(int iSkillType, int iMoney, int GB, int iNunb);
    void BuyDaoju(int iGodl);
    void PayZhuanpan(int iMoney, int GB, int iNunb);
    void BuyBuqian(int iMoney);
    void BuyLove(int iMoney, int iLove);
    void BuyBubble(int iMoney, int iBubble);
    void BuyGang(int iGangType, int iMoney, int iNunb);
    void DarePay(int iMoney);
    void Addlvye(int iCount);

    // ---- display refreshes
    void LoadGold(int bType);
    void LoadSkill(int iSkillType);
    void LoadLove();

    // ---- native messages
    void GoogleCallBack(const std::string& callback);
    void ResultPay(const std::string& key);
    void CommodityPricesSave(const std::string& str);
    void SaveGoogleID(const std::string& uid);
    void ResultVideo(const std::string& index);
    void sign(const std::string& /*sign*/) {}
    void Test() {}

    // ---- purchase buttons and the money total
    void Pay(const std::string& key);
    void AddPayCountMoney(float fmoney);
    bool CheckUserisBigMoney() const { return Static_fPayGOLDCount > 49.99f; }
    std::string SetVk_User_ltvData_props(int index, int num) const;

    // ---- the seven-day sign-in offer the map asks for
    bool CheckOpenSign();
    void OpenSignOrPlay();

    // The pay key of a store product id, from the product table's "googlekey"
    // column or else the pay table's keys; empty when neither knows it.
    static std::string PayKeyForProduct(std::string_view productId);
    // Whether a purchase token has been fulfilled already.
    static bool IsTokenFulfilled(std::string_view token);

private:
    engine::Routine DoPay(std::string payKey, std::string token);
};
